// The helper against GNOME's real settings (gsettings and dconf on a private session bus): what a restore
// puts back when another program set the proxy in between.

#include "HelperDaemon.h"
#include "support/PrivateDesktopBus.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperRequest.h"

#include <gtest/gtest.h>
#include <QStringList>

using namespace fw;
using namespace fw::test;

namespace {

const QString kSchema = QStringLiteral("org.gnome.system.proxy");
const QString kHttp = kSchema + QStringLiteral(".http");

} // namespace

TEST(HelperDesktopTakeover, ARestorePutsBackWhatAnotherProgramSetSinceNotTheOlderSavedCopy)
{
    struct Row
    {
        const char* name;
        bool otherProgramSetsItsProxy;
        QString mode;
        QString host;
        QString port;
    };
    const Row rows[] = {
        // GNOME's own defaults.
        {"nobody else changed anything", false, "'none'", "''", "8080"},
        {"another program set its proxy in between", true, "'manual'", "'proxy.corp'", "3128"},
    };
    for (const Row& row : rows) {
        PrivateDesktopBus bus;
        if (!bus.start())
            GTEST_SKIP() << "no dbus-daemon, gsettings, dconf or proxy schema on this machine";
        HelperDaemon daemon(
            HelperDaemon::Options{.tools = {},
                                  .realTools = {"gsettings"},
                                  .environment = {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}}});
        ASSERT_TRUE(daemon.start());
        const auto enable = [&daemon] {
            return daemon.request(HelperRequest::enableProxy(7890, 7890, std::nullopt, true, {}))
                .reply.isNull();
        };

        // The desktop had no proxy when the application first pointed it at the core.
        ASSERT_TRUE(enable()) << row.name;
        ASSERT_EQ(bus.get(kHttp, "host"), "'127.0.0.1'") << row.name;
        if (row.otherProgramSetsItsProxy) {
            for (const char* protocol : {".http", ".https", ".socks"}) {
                ASSERT_TRUE(bus.set(kSchema + protocol, "host", "'proxy.corp'"));
                ASSERT_TRUE(bus.set(kSchema + protocol, "port", "3128"));
            }
            ASSERT_TRUE(bus.set(kSchema, "mode", "'manual'"));
        }
        // The application points the proxy at the core again (a reconnect), then puts it back (a quit).
        ASSERT_TRUE(enable()) << row.name;
        ASSERT_EQ(bus.get(kHttp, "host"), "'127.0.0.1'") << row.name;
        ASSERT_TRUE(daemon.request(HelperRequest::restoreProxy(7890, 7890, {}, true)).reply.isNull())
            << row.name;

        EXPECT_EQ(bus.get(kSchema, "mode"), row.mode) << row.name;
        EXPECT_EQ(bus.get(kHttp, "host"), row.host) << row.name;
        EXPECT_EQ(bus.get(kHttp, "port"), row.port) << row.name;
    }
}
