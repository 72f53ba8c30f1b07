/*
 * Checks the dictionary that describes a system proxy, both as it is written and as it is read
 * back. The enabled and disabled forms fix which keys appear, the accessors accept entries that
 * are incomplete, and pointsAtApplication decides whether such an entry leads to given local
 * ports. isWellFormed is the strict counterpart of the lenient accessors: it looks at the types
 * and ranges of the values that are present.
 */
#include "system/proxy/ProxyDictionary.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

using namespace fw;

TEST(ProxyDictionary, EnabledAndDisabledForms)
{
    const QJsonObject on =
        ProxyDictionary::enabled(7890, 7891, std::nullopt, {"localhost", "*.local"}).toJson();
    EXPECT_EQ(on.value("HTTPProxy"), "127.0.0.1");
    EXPECT_EQ(on.value("HTTPSProxy"), "127.0.0.1");
    EXPECT_EQ(on.value("SOCKSProxy"), "127.0.0.1");
    // The switches are written as the numbers 1 and 0, whereas ExcludeSimpleHostnames is a true
    // boolean.
    EXPECT_EQ(on.value("HTTPEnable"), 1);
    EXPECT_EQ(on.value("HTTPSEnable"), 1);
    EXPECT_EQ(on.value("SOCKSEnable"), 1);
    EXPECT_EQ(on.value("HTTPPort"), 7890);
    EXPECT_EQ(on.value("HTTPSPort"), 7890);
    EXPECT_EQ(on.value("SOCKSPort"), 7891);
    EXPECT_EQ(on.value("ExcludeSimpleHostnames"), true);
    EXPECT_EQ(on.value("ProxyAutoConfigEnable"), 0);
    // Without a PAC address the switch is still written as 0, but the address key is left out.
    EXPECT_FALSE(on.contains("ProxyAutoConfigURLString"));
    EXPECT_EQ(on.value("ExceptionsList"), QJsonArray({"localhost", "*.local"}));

    const QJsonObject pac = ProxyDictionary::enabled(1, 2, QString("http://x/pac"), {}).toJson();
    EXPECT_EQ(pac.value("ProxyAutoConfigEnable"), 1);
    EXPECT_EQ(pac.value("ProxyAutoConfigURLString"), "http://x/pac");
    // An empty address counts as none, so it does not switch automatic configuration on.
    EXPECT_EQ(ProxyDictionary::enabled(1, 2, QString(""), {}).toJson().value("ProxyAutoConfigEnable"), 0);

    const ProxyDictionary off = ProxyDictionary::disabled();
    // Switching off leaves these keys out instead of setting them to 0 or false. The proxy hosts
    // and the exceptions list stay, but empty.
    for (const char* key :
         {"HTTPPort", "HTTPSPort", "SOCKSPort", "ExcludeSimpleHostnames", "ProxyAutoConfigURLString"})
        EXPECT_FALSE(off.toJson().contains(key)) << key;
    EXPECT_EQ(off.toJson().value("HTTPProxy"), "");
    EXPECT_EQ(off.toJson().value("ExceptionsList"), QJsonArray());
    EXPECT_FALSE(off.isActive());
    EXPECT_TRUE(ProxyDictionary::enabled(7890, 7891, std::nullopt, {}).isActive());
}

TEST(ProxyDictionary, LenientReading)
{
    // The switch is a boolean here, not the 1 that enabled writes, and both are read as on.
    // Protocols without keys come back as a default Proxy.
    const ProxyDictionary entry(
        QJsonObject{{"HTTPEnable", true}, {"HTTPProxy", "10.0.0.1"}, {"HTTPPort", 3128}});
    EXPECT_EQ(entry.http(), (ProxyDictionary::Proxy{true, "10.0.0.1", 3128}));
    EXPECT_EQ(entry.https(), (ProxyDictionary::Proxy{}));
    EXPECT_EQ(entry.socks(), (ProxyDictionary::Proxy{}));
    EXPECT_EQ(entry.pacUrl(), std::nullopt);
    EXPECT_TRUE(entry.isActive());
}

TEST(ProxyDictionary, PointsAtApplication)
{
    struct Row
    {
        const char* name;
        QJsonObject entry;
        bool pointsAt;
    };
    const Row rows[] = {
        {"the application's own settings", ProxyDictionary::enabled(7890, 7891, std::nullopt, {}).toJson(),
         true},
        {"HTTP only, no SOCKS port",
         QJsonObject{{"HTTPEnable", 1}, {"HTTPProxy", "127.0.0.1"}, {"HTTPPort", 7890}}, true},
        {"SOCKS only", QJsonObject{{"SOCKSEnable", 1}, {"SOCKSProxy", "localhost"}, {"SOCKSPort", 7891}},
         true},
        {"IPv6 loopback", QJsonObject{{"HTTPSEnable", 1}, {"HTTPSProxy", "::1"}, {"HTTPSPort", 7890}}, true},
        {"another program on this machine",
         QJsonObject{{"HTTPEnable", 1}, {"HTTPProxy", "127.0.0.1"}, {"HTTPPort", 8080}}, false},
        {"a company proxy on the same port",
         QJsonObject{{"HTTPEnable", 1}, {"HTTPProxy", "10.1.1.1"}, {"HTTPPort", 7890}}, false},
        {"switched off", QJsonObject{{"HTTPEnable", 0}, {"HTTPProxy", "127.0.0.1"}, {"HTTPPort", 7890}},
         false},
        {"empty", QJsonObject{}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ProxyDictionary(row.entry).pointsAtApplication(7890, 7891), row.pointsAt) << row.name;
    // A port of 0 matches every unset entry and so counts for nothing.
    EXPECT_FALSE(ProxyDictionary(QJsonObject{{"HTTPEnable", 1}, {"HTTPProxy", "127.0.0.1"}})
                     .pointsAtApplication(0, 0));
}

TEST(ProxyDictionary, WellFormed)
{
    EXPECT_TRUE(ProxyDictionary::enabled(7890, 7891, std::nullopt, {"a"}).isWellFormed());
    EXPECT_TRUE(ProxyDictionary::disabled().isWellFormed());
    // Missing keys are no fault, so even an empty object passes.
    EXPECT_TRUE(ProxyDictionary(QJsonObject{}).isWellFormed());
    // Each entry has a single fault, so a check that is dropped cannot hide behind another one.
    // 70000 lies above the highest port, 65535, and 80.5 is a number but not a whole one. Line
    // breaks and tabs are refused inside texts, and one wrong element spoils the whole exceptions
    // list.
    const QJsonObject bad[] = {
        {{"HTTPProxy", 5}},
        {{"HTTPProxy", "host\nname"}},
        {{"HTTPPort", 70000}},
        {{"HTTPPort", -1}},
        {{"HTTPPort", 80.5}},
        {{"HTTPPort", "80"}},
        {{"HTTPEnable", "yes"}},
        {{"ExceptionsList", "a,b"}},
        {{"ExceptionsList", QJsonArray{"a", 1}}},
        {{"ExceptionsList", QJsonArray{"a\tb"}}},
        {{"ProxyAutoConfigURLString", "http://x/\r\n"}},
    };
    for (const QJsonObject& entry : bad)
        EXPECT_FALSE(ProxyDictionary(entry).isWellFormed()) << QJsonDocument(entry).toJson().constData();
}
