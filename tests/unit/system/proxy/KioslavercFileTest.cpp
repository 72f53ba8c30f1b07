/*
 * Follows KDE's proxy settings from the text of kioslaverc to a proxy dictionary. proxyGroup takes
 * the raw entries of one group, values turns them into a mode, endpoints and a list of hosts, and
 * toDictionary keeps only what that mode puts into effect.
 */
#include "system/proxy/KioslavercFile.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(KioslavercFile, ReadsTheProxyGroupOnly)
{
    // The other two groups hold decoys: ProxyType=9 and httpProxy=x must not replace the group's
    // own values. The [$e] mark is not part of the key, and \s stands for a leading space.
    const QByteArray text = "[General]\nProxyType=9\n\n[Proxy Settings]\n# a comment\nProxyType=1\n"
                            "httpProxy=http://127.0.0.1 7890\nhttpsProxy[$e]=http://h:8080\n"
                            "NoProxyFor=a, b,\nProxy Config Script=\\shttp://pac\n[Other]\nhttpProxy=x\n";
    const auto entries = KioslavercFile::proxyGroup(text);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->value("ProxyType"), "1");
    EXPECT_EQ(entries->value("httpsProxy"), "http://h:8080");
    EXPECT_EQ(entries->value("Proxy Config Script"), " http://pac");
    EXPECT_EQ(entries->value("httpProxy"), "http://127.0.0.1 7890");
    // Without the group there is no result at all, rather than an empty set of entries.
    EXPECT_FALSE(KioslavercFile::proxyGroup("[General]\nx=1\n"));

    const DesktopProxyValues values = KioslavercFile::values(*entries);
    EXPECT_EQ(values.mode, DesktopProxyValues::Mode::manual);
    // Host and port may be separated by a space, as here, or by a colon, as in the HTTPS entry.
    EXPECT_EQ(values.http, (DesktopProxyValues::Endpoint{"127.0.0.1", 7890}));
    EXPECT_EQ(values.https, (DesktopProxyValues::Endpoint{"h", 8080}));
    // The comma at the end of "a, b," adds no empty host.
    EXPECT_EQ(values.ignoreHosts, (QStringList{"a", "b"}));
}

TEST(KioslavercFile, OnlyWhatIsInEffectPointsAnywhere)
{
    struct Row
    {
        const char* name;
        DesktopProxyValues values;
        qint64 httpPort;
        bool pac;
    };
    DesktopProxyValues manual;
    manual.mode = DesktopProxyValues::Mode::manual;
    manual.http = {"127.0.0.1", 7890};
    DesktopProxyValues off = manual;
    off.mode = DesktopProxyValues::Mode::none;
    DesktopProxyValues automatic = manual;
    automatic.mode = DesktopProxyValues::Mode::automatic;
    automatic.autoconfigUrl = "http://pac";
    const Row rows[] = {{"manual", manual, 7890, false},
                        {"off keeps no port", off, 0, false},
                        {"automatic", automatic, 0, true}};
    for (const Row& row : rows) {
        const ProxyDictionary dictionary = row.values.toDictionary();
        EXPECT_EQ(dictionary.http().port, row.httpPort) << row.name;
        EXPECT_EQ(dictionary.pacUrl().has_value(), row.pac) << row.name;
        // Only the manual row has port 7890 in effect, so only there may the dictionary point at
        // the application.
        EXPECT_EQ(dictionary.pointsAtApplication(7890, 7890), row.httpPort == 7890) << row.name;
    }
}

TEST(KioslavercFile, PathFollowsTheConfigurationFolder)
{
    QProcessEnvironment environment;
    environment.insert("HOME", "/home/u");
    EXPECT_EQ(KioslavercFile::path(environment), "/home/u/.config/kioslaverc");
    // The variable wins over HOME and gets no .config added. Its trailing slash is not doubled.
    environment.insert("XDG_CONFIG_HOME", "/x/cfg/");
    EXPECT_EQ(KioslavercFile::path(environment), "/x/cfg/kioslaverc");
}
