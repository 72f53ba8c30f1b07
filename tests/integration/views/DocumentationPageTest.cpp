#include "BackendTestBed.h"
#include "base/Deployment.h"
#include "support/doubles/RecordingUrlOpener.h"
#include "support/TestEnvironment.h"
#include "support/WebViewDriver.h"
#include "views/style/WebView.h"
#include "views/style/WebViewContainer.h"

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QHttpServer>

using namespace fw;
using namespace fw::test;

namespace {

// The terms and privacy pages as the settings window shows them: from the deployment's documentation
// site (the stand-in backend over HTTPS, its certificate from the test authority that the deployment
// trusts).
class DocumentationPage : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        site = &standin(QStringLiteral("docs"));
        deployment.set(QStringLiteral("documentationHost"), QStringLiteral("127.0.0.1:%1").arg(site->port()))
            .install();
    }

    BackendStandin* site = nullptr;
};

} // namespace

TEST_F(DocumentationPage, TheTermsPageLoadsWithItsTitle)
{
    const QUrl terms = Deployment::current().documentationURL(QStringLiteral("/legal/terms-of-use"));
    ASSERT_EQ(terms.scheme(), "https");
    WebViewContainer container(QStringLiteral("Loading..."), terms);
    EXPECT_EQ(container.title(), "Loading...");
    ASSERT_TRUE(WebViewDriver::waitForLoad(*container.webView()));
    EXPECT_EQ(container.title(), "Terms of Use");
    EXPECT_TRUE(container.webView()->toPlainText().contains(QStringLiteral("The terms under which")));
}

TEST_F(DocumentationPage, ALinkToTheDocumentationSiteStaysInTheView)
{
    RecordingUrlOpener opener;
    // A page elsewhere that links to the privacy policy.
    QHttpServer elsewhere;
    const QString privacy =
        Deployment::current().documentationURL(QStringLiteral("/legal/privacy-policy")).toString();
    elsewhere.route(QStringLiteral("/links"), [privacy] {
        return QHttpServerResponse(QByteArrayLiteral("text/html"),
                                   "<html><head><title>Links</title></head><body><p><a href=\"" +
                                       privacy.toUtf8() + "\">our privacy policy</a></p></body></html>");
    });
    const quint16 port = elsewhere.listen(QHostAddress::LocalHost);

    WebView view;
    view.resize(500, 400);
    view.show();
    const QUrl links(QStringLiteral("http://127.0.0.1:%1/links").arg(port));
    view.setUrl(links);
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));
    ASSERT_EQ(view.title(), "Links");

    ASSERT_TRUE(WebViewDriver::clickLink(view, privacy));
    EXPECT_TRUE(view.isLoading());
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));
    EXPECT_EQ(view.title(), "Privacy Policy");
    EXPECT_EQ(view.currentUrl(), QUrl(privacy));
    // The address asked for stays; asking for it again does not pull the view back.
    EXPECT_EQ(view.url(), links);
    view.setUrl(links);
    EXPECT_FALSE(view.isLoading());
    EXPECT_EQ(view.title(), "Privacy Policy");
    EXPECT_TRUE(opener.opened().isEmpty());
}
