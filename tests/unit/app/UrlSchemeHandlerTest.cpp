/*
 * Runs a table of URLs through UrlSchemeHandler::parse and compares the whole command, kind and
 * info together, with the expected one. A URL becomes a command by its scheme, its host and, for
 * install-config, its query, and a URL that doesn't fit gives no command.
 */
#include "app/UrlSchemeHandler.h"

#include <gtest/gtest.h>

using namespace fw;
using Kind = UrlSchemeHandler::Command::Kind;

TEST(UrlSchemeHandler, CommandTable)
{
    struct Row
    {
        const char* url;
        std::optional<UrlSchemeHandler::Command> expected;
    };
    const auto install = [](QVariantMap info) {
        return UrlSchemeHandler::Command{Kind::installConfig, info};
    };
    // The url parameter of the first two rows after percent-decoding. %26 has to stay encoded
    // until the query is split at "&", or y=2 would become a parameter of its own and the address
    // would end at x=1.
    const QString address = QStringLiteral("https://sub.example/a b?x=1&y=2");
    // "url=" still installs, with an empty address, while "url" without "=" counts as absent and
    // gives no command.
    const Row rows[] = {
        {"clash://install-config?url=https%3A%2F%2Fsub.example%2Fa%20b%3Fx%3D1%26y%3D2&name=My%20Sub",
         install({{"url", address}, {"name", QStringLiteral("My Sub")}})},
        {"clash://install-config?url=https%3A%2F%2Fsub.example%2Fa%20b%3Fx%3D1%26y%3D2",
         install({{"url", address}})},
        // The first "url" wins; a "name" without "=" is left out.
        {"clash://install-config?url=first&url=second&name", install({{"url", QStringLiteral("first")}})},
        {"clash://install-config?url=", install({{"url", QString()}})},
        {"clash://install-config?url", std::nullopt},
        {"clash://install-config?name=x", std::nullopt},
        {"clash://install-config", std::nullopt},
        {"clash-extra://install-config?url=a", install({{"url", QStringLiteral("a")}})},
        {"clash-meta://update-config", UrlSchemeHandler::Command{Kind::updateConfig, {}}},
        {"clash://update-config", UrlSchemeHandler::Command{Kind::updateConfig, {}}},
        {"clash://update-config/?x=1", UrlSchemeHandler::Command{Kind::updateConfig, {}}},
        // Scheme and host are compared case-sensitively.
        {"Clash://update-config", std::nullopt},
        {"clash://Update-Config", std::nullopt},
        {"clash://other", std::nullopt},
        {"clash:update-config", std::nullopt},
        {"clash://", std::nullopt},
        {"https://install-config?url=a", std::nullopt},
        {"not a url at all", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UrlSchemeHandler::parse(QString::fromUtf8(row.url)), row.expected) << row.url;
}
