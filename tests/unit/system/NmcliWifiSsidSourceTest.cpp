#include "platform/NmcliWifiSsidSource.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(NmcliWifiSsidSource, ActiveNetworkFromTerseOutput)
{
    struct Case
    {
        const char* what;
        QByteArray output;
        std::optional<QString> name;
    };
    const QList<Case> cases = {
        {"the active line", "no:Neighbour\nyes:Home\nno:Other\n", QStringLiteral("Home")},
        {"escaped colons stay in the name", "yes:Lab\\:5G\\:guest\n", QStringLiteral("Lab:5G:guest")},
        {"escaped backslash", "yes:back\\\\slash\n", QStringLiteral("back\\slash")},
        {"blanks are part of the name", "yes: Cafe Wi-Fi \n", QStringLiteral(" Cafe Wi-Fi ")},
        {"hidden network", "yes:\n", std::nullopt},
        {"nothing active", "no:Home\nno:Other\n", std::nullopt},
        {"no output", "", std::nullopt},
        {"not UTF-8", "yes:\xff\xfe\n", std::nullopt},
        {"first active wins", "yes:One\nyes:Two\n", QStringLiteral("One")},
        {"unicode", "yes:Caf\xc3\xa9\n", QStringLiteral("Caf\u00e9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NmcliWifiSsidSource::activeSsid(c.output), c.name);
    }
}

TEST(NmcliWifiSsidSource, InterfaceOfAMonitorLine)
{
    EXPECT_EQ(NmcliWifiSsidSource::interfaceOf("wlp2s0: connected\n"), QStringLiteral("wlp2s0"));
    EXPECT_EQ(NmcliWifiSsidSource::interfaceOf("Connectivity is now 'full'\n"), QString());
    EXPECT_EQ(NmcliWifiSsidSource::interfaceOf("'Home' is now the primary connection\n"), QString());
}
