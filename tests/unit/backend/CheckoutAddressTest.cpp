/*
 * Runs addresses through CheckoutAddress::openable under two deployments, one that accepts https
 * only and one that accepts http too. An https address needs a host, and an http address needs
 * both the http scheme to be accepted and a loopback IP address as its host. The rows with other
 * schemes or relative addresses are refused in both.
 */
#include "backend/CheckoutAddress.h"

#include "support/TestDeployment.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

void acceptSchemes(const QStringList& schemes)
{
    test::TestDeployment().set(QStringLiteral("acceptedSchemes"), schemes).install();
}

} // namespace

TEST(CheckoutAddress, OnlyWebPagesOnANamedHostOpen)
{
    struct Case
    {
        const char* address;
        bool deployment; // opens where the deployment accepts https only
        bool standIn;    // opens where it accepts plain http as well (a stand-in on plain HTTP)
    };
    const Case cases[] = {
        {"https://shop.fernwick.example/checkout/2?plan=2", true, true},
        {"HTTPS://shop.fernwick.example/checkout", true, true},
        {"https://203.0.113.7:8443/pay", true, true},
        {"http://127.0.0.1:41234/checkout/2", false, true},
        {"http://[::1]:41234/checkout/2", false, true},
        {"http://shop.fernwick.example/checkout/2", false, false},
        {"http://localhost/checkout", false, false},
        {"https:///checkout/2", false, false},
        {"https:checkout", false, false},
        {"javascript:alert(document.cookie)", false, false},
        {"JavaScript://shop.fernwick.example/%0Aalert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"file://localhost/etc/passwd", false, false},
        {"clash://install-config?url=https://evil.example/a.yaml&name=a", false, false},
        {"data:text/html,<script>alert(1)</script>", false, false},
        {"ftp://shop.fernwick.example/checkout", false, false},
        {"/checkout/2", false, false},
        {"", false, false},
        {"not a url at all", false, false},
    };
    for (const bool standIn : {false, true}) {
        // Installed before the addresses are judged, because openable takes its schemes from the
        // deployment and not from an argument.
        acceptSchemes(standIn ? QStringList{QStringLiteral("https"), QStringLiteral("http")}
                              : QStringList{QStringLiteral("https")});
        for (const Case& c : cases) {
            const auto url = CheckoutAddress::openable(QString::fromUtf8(c.address));
            EXPECT_EQ(url.has_value(), standIn ? c.standIn : c.deployment)
                << c.address << " stand-in " << standIn;
            if (url) {
                // Compared as QUrl since parsing lowers the scheme, so the HTTPS row needn't match
                // letter by letter.
                EXPECT_EQ(*url, QUrl(QString::fromUtf8(c.address))) << c.address;
            }
        }
    }
}
