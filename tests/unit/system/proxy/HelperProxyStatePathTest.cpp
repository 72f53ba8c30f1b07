/*
 * Checks how the place of the helper's proxy state file follows from three environment variables.
 * An absolute state folder comes first. Failing that, a socket path that is not empty means a
 * helper run by the user, with its state below the XDG state folder, and otherwise the installed
 * helper's folder below /var/lib is used.
 */
#include "support/TestEnvironment.h"
#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"
#include "system/proxy/HelperProxyState.h"

#include <gtest/gtest.h>
#include <optional>

using namespace fw;

namespace {

// A missing value and an empty one are kept apart: nullopt removes the variable, while "" leaves
// it set but empty, which one of the rows needs.
void setOrUnset(const char* name, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

TEST(HelperProxyStatePath, FoundWhereTheSocketIs)
{
    const QString label = QLatin1String(HelperProtocol::kHelperLabel);
    // Read before the loop overwrites it, because it is the base of several expected paths and the
    // value put back at the end.
    const QString xdgState = qEnvironmentVariable("XDG_STATE_HOME");
    const QString home = test::TestEnvironment::home();
    struct Row
    {
        const char* what;
        std::optional<QByteArray> stateFolder;
        std::optional<QByteArray> socket;
        std::optional<QByteArray> xdgState;
        QString expected;
    };
    // The folder with a trailing slash must not give a double slash. The relative folder
    // "helper-state" is passed over, and the socket variable then decides as if no folder were
    // set.
    const Row rows[] = {
        {"the installed helper", std::nullopt, std::nullopt, xdgState.toUtf8(),
         QStringLiteral("/var/lib/") + label + QStringLiteral("/proxy_state.json")},
        {"a helper the user runs", std::nullopt, "/tmp/h/helper.sock", xdgState.toUtf8(),
         xdgState + QLatin1Char('/') + label + QStringLiteral("/proxy_state.json")},
        {"a user's helper without XDG_STATE_HOME", std::nullopt, "/tmp/h/helper.sock", std::nullopt,
         home + QStringLiteral("/.local/state/") + label + QStringLiteral("/proxy_state.json")},
        {"a relative XDG_STATE_HOME is no base", std::nullopt, "/tmp/h/helper.sock", "state",
         home + QStringLiteral("/.local/state/") + label + QStringLiteral("/proxy_state.json")},
        {"a helper run with --state-dir", "/tmp/run/helper-state/", "/tmp/h/helper.sock", xdgState.toUtf8(),
         QStringLiteral("/tmp/run/helper-state/proxy_state.json")},
        {"the folder alone", "/tmp/run/helper-state", std::nullopt, xdgState.toUtf8(),
         QStringLiteral("/tmp/run/helper-state/proxy_state.json")},
        {"an empty socket variable", std::nullopt, "", xdgState.toUtf8(),
         QStringLiteral("/var/lib/") + label + QStringLiteral("/proxy_state.json")},
        {"a relative folder is ignored", "helper-state", "/tmp/h/helper.sock", xdgState.toUtf8(),
         xdgState + QLatin1Char('/') + label + QStringLiteral("/proxy_state.json")},
    };
    for (const Row& row : rows) {
        // The three variables are set or removed in each round, so nothing from the row before can
        // affect the result.
        setOrUnset(HelperProxyState::kStateFolderEnv, row.stateFolder);
        setOrUnset(HelperProtocol::kSocketPathEnv, row.socket);
        setOrUnset("XDG_STATE_HOME", row.xdgState);
        EXPECT_EQ(HelperProxyState::stateFilePath(), row.expected) << row.what;
    }
    qunsetenv(HelperProxyState::kStateFolderEnv);
    qunsetenv(HelperProtocol::kSocketPathEnv);
    qputenv("XDG_STATE_HOME", xdgState.toUtf8());
    // This must agree with the first row, or the file would be sought outside the installed
    // helper's folder.
    EXPECT_EQ(HelperInstallLayout::stateFolderPath(), QStringLiteral("/var/lib/") + label);
}
