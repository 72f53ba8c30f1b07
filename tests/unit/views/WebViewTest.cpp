/*
 * Checks a web view, the container that shows its title and the policy for its links, mostly
 * against small HTTP servers running inside the test on the loopback address. A test serves pages
 * by path, sets an address, waits for the load to end and then reads the title, the text, the
 * addresses and the server's hit counts. The counts also prove which requests were not made, so
 * some tests run a few more rounds of events before reading them. The last test needs no server
 * and puts addresses straight to the policy.
 */
#include "views/style/WebView.h"

#include "support/doubles/RecordingUrlOpener.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "support/WebViewDriver.h"
#include "views/style/WebLinkPolicy.h"
#include "views/style/WebViewContainer.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QHostAddress>
#include <QHttpServer>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>

using namespace fw;
using fw::test::StdoutCapture;
using fw::test::TestEnvironment;
using fw::test::WebViewDriver;

namespace {

// A web site on 127.0.0.1 with a port of its own: pages by path, and how often each path was asked for.
class PageServer final
{
public:
    // The tests fill this by position, so the order of the fields matters: {{}, 302, "text/html",
    // target} is a redirect with an empty body.
    struct Page
    {
        QByteArray body;
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        // Sent as the Location header. While it is empty, no such header goes out.
        QByteArray location;
    };

    // No routes are registered, so the missing handler gets every request and looks the path up in
    // m_pages. Pages can therefore be added after the server has begun to listen. It answers from
    // the test's own event loop, so nothing is served while the test doesn't run events.
    PageServer()
    {
        m_server.setMissingHandler([this](const QHttpServerRequest& request,
                                          QHttpServerResponder&& responder) {
            const QString path = request.url().path();
            // Counted before the lookup, so requests for unknown paths are seen too. The first one
            // starts from 0.
            ++m_hits[path];
            const auto page = m_pages.constFind(path);
            if (page == m_pages.constEnd()) {
                responder.write(QHttpServerResponder::StatusCode::NotFound);
                return;
            }
            const auto status = QHttpServerResponder::StatusCode(page->status);
            if (page->location.isEmpty())
                responder.write(page->body, {{"Content-Type", page->contentType}}, status);
            else
                responder.write(page->body,
                                {{"Content-Type", page->contentType}, {"Location", page->location}}, status);
        });
        // Without a port given, the system picks a free one, so servers running side by side don't
        // collide.
        m_port = m_server.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return m_port; }
    // The path has to begin with a slash, as it follows the port directly.
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    // Serving a path again replaces its page but keeps its hit count.
    void serve(const QString& path, const Page& page) { m_pages.insert(path, page); }
    // A path that was never asked for gives 0.
    int hits(const QString& path) const { return m_hits.value(path); }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Page> m_pages;
    QHash<QString, int> m_hits;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    // Listens just long enough to be given a free port, then lets go of it, so that a connection
    // to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Nothing is escaped, so the body can carry markup. The default body holds the word "Text", which
// some tests look for.
QByteArray titled(const char* title, const char* body = "<p>Text</p>")
{
    return QByteArray("<html><head><title>") + title + "</title></head><body>" + body + "</body></html>";
}

// Each test gets a server of its own, so its hit counts start from zero.
class WebViewTest : public testing::Test
{
protected:
    PageServer site;
};

} // namespace

TEST_F(WebViewTest, ATitledPageSetsTheTitleOnceItHasLoaded)
{
    site.serve(QStringLiteral("/legal/terms-of-use"), {titled("Terms of Use")});
    // Started before the container is built, because building it begins the load and the printed
    // line would be missed otherwise.
    StdoutCapture capture;
    WebViewContainer container(QStringLiteral("Loading..."), site.url(QStringLiteral("/legal/terms-of-use")));
    // Attached after the load has begun, so the change to loading is not in it. The single entry
    // expected below is the change back to false.
    QSignalSpy loading(&container, &WebViewContainer::isLoadingChanged);
    QSignalSpy titles(&container, &WebViewContainer::titleChanged);
    EXPECT_TRUE(container.isLoading());
    EXPECT_EQ(container.title(), "Loading...");
    EXPECT_EQ(container.windowTitle(), "Loading...");

    ASSERT_TRUE(WebViewDriver::waitForLoad(*container.webView()));
    const QString printed = capture.finish();
    EXPECT_EQ(container.title(), "Terms of Use");
    EXPECT_EQ(container.windowTitle(), "Terms of Use");
    // One change only: from the placeholder straight to the page's title, with nothing in between.
    EXPECT_EQ(titles.size(), 1);
    ASSERT_EQ(loading.size(), 1);
    EXPECT_EQ(loading.at(0).at(0).toBool(), false);
    EXPECT_TRUE(container.webView()->toPlainText().contains(QStringLiteral("Text")));
    EXPECT_EQ(printed.toStdString(),
              "updateUIView: Loading URL " +
                  site.url(QStringLiteral("/legal/terms-of-use")).toString().toStdString() + "\n");

    // The same address again loads nothing.
    container.setUrl(site.url(QStringLiteral("/legal/terms-of-use")));
    EXPECT_FALSE(container.isLoading());
    QCoreApplication::processEvents();
    EXPECT_EQ(site.hits(QStringLiteral("/legal/terms-of-use")), 1);
}

TEST_F(WebViewTest, APageWithoutATitleEmptiesTheTitle)
{
    site.serve(QStringLiteral("/plain"), {QByteArray("<html><body><p>No title here</p></body></html>")});
    WebViewContainer container(QStringLiteral("Loading..."), site.url(QStringLiteral("/plain")));
    // The load is under way already, but it needs the event loop to finish, so the spy is still in
    // time.
    QSignalSpy finished(container.webView(), &WebView::loadFinished);
    ASSERT_TRUE(WebViewDriver::waitForLoad(*container.webView()));
    // An empty title replaces the placeholder too; it is not taken as a title still to come.
    EXPECT_EQ(container.title(), QString());
    EXPECT_EQ(container.windowTitle(), QString());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
}

TEST_F(WebViewTest, AFailedLoadKeepsTheTitleAndThePage)
{
    site.serve(QStringLiteral("/terms"), {titled("Terms", "<p>Kept</p>")});
    WebViewContainer container(QStringLiteral("Loading..."), site.url(QStringLiteral("/terms")));
    ASSERT_TRUE(WebViewDriver::waitForLoad(*container.webView()));
    // That the title was kept proves something only if this page had set it before.
    ASSERT_EQ(container.title(), "Terms");

    QSignalSpy finished(container.webView(), &WebView::loadFinished);
    // The same path on a port that refuses the connection, so the load fails without any answer
    // from a server.
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/terms").arg(closedPort()));
    container.setUrl(nowhere);
    // The new load counts as running while the earlier page is still on show.
    EXPECT_TRUE(container.isLoading());
    ASSERT_TRUE(WebViewDriver::waitForLoad(*container.webView()));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(container.title(), "Terms");
    // The current address belongs to the page on show, not to the one that failed.
    EXPECT_EQ(container.webView()->currentUrl(), site.url(QStringLiteral("/terms")));
    EXPECT_TRUE(container.webView()->toPlainText().contains(QStringLiteral("Kept")));
}

TEST_F(WebViewTest, AnErrorStatusShowsTheServersPage)
{
    site.serve(QStringLiteral("/broken"), {titled("Something Went Wrong", "<p>Try later</p>"), 500});
    WebView view;
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.setUrl(site.url(QStringLiteral("/broken")));
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));
    ASSERT_EQ(finished.size(), 1);
    // A 500 with a page still counts as a finished load. Only a load that brings no page, like the
    // refused connection in the test before, reports false.
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_EQ(view.title(), "Something Went Wrong");
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Try later")));
}

TEST_F(WebViewTest, ARedirectIsFollowedOnceAndNeverPullsTheViewBack)
{
    site.serve(QStringLiteral("/start"),
               {{}, 302, "text/html", site.url(QStringLiteral("/final")).toEncoded()});
    site.serve(QStringLiteral("/final"), {titled("Final")});
    WebView view;
    view.setUrl(site.url(QStringLiteral("/start")));
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));
    EXPECT_EQ(view.title(), "Final");
    // url() keeps the address that was asked for, while currentUrl() is where the redirect ended.
    EXPECT_EQ(view.url(), site.url(QStringLiteral("/start")));
    EXPECT_EQ(view.currentUrl(), site.url(QStringLiteral("/final")));

    // The view shows another address than the one asked for; asking again changes nothing.
    view.setUrl(site.url(QStringLiteral("/start")));
    EXPECT_FALSE(view.isLoading());
    // Gives a stray request a few rounds of events to reach the server and be counted.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(site.hits(QStringLiteral("/start")), 1);
    EXPECT_EQ(site.hits(QStringLiteral("/final")), 1);
}

TEST_F(WebViewTest, ARedirectLoopEnds)
{
    // The two pages point at each other, once with a full address and 302 and once with a bare
    // path and 307, so both forms have to be followed.
    site.serve(QStringLiteral("/loop"),
               {"moved", 302, "text/html", site.url(QStringLiteral("/loop2")).toEncoded()});
    site.serve(QStringLiteral("/loop2"), {{}, 307, "text/html", QByteArray("/loop")});
    WebView view;
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.setUrl(site.url(QStringLiteral("/loop")));
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    const auto hits = [this] {
        return site.hits(QStringLiteral("/loop")) + site.hits(QStringLiteral("/loop2"));
    };
    // The first request and one for each redirect that is followed. With a limit of 2 the view
    // would ask for /loop, /loop2 and /loop, which makes 3.
    EXPECT_EQ(hits(), WebView::kMaxRedirects + 1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Still the same after more events, so the chain has ended and is not just slow.
    EXPECT_EQ(hits(), WebView::kMaxRedirects + 1);
}

TEST_F(WebViewTest, ARedirectLeavesNeitherTheSiteNorTheDocumentationSite)
{
    // The same host on another port, which is enough to make it another site.
    PageServer elsewhere;
    elsewhere.serve(QStringLiteral("/landing"), {titled("Elsewhere")});
    site.serve(QStringLiteral("/away"),
               {{}, 302, "text/html", elsewhere.url(QStringLiteral("/landing")).toEncoded()});
    WebView view;
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.setUrl(site.url(QStringLiteral("/away")));
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    // The redirect is turned down before anything is sent, not after the answer has come in.
    EXPECT_EQ(elsewhere.hits(QStringLiteral("/landing")), 0);
    EXPECT_EQ(view.title(), QString());
}

TEST_F(WebViewTest, OnlyWebAddressesLoad)
{
    const QString file = TestEnvironment::root() + QStringLiteral("/page.html");
    // The file really exists and can be read, so an empty view means that it was refused and not
    // that it was missing.
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(titled("Local"));
    page.close();
    for (const QUrl& url : {QUrl::fromLocalFile(file), QUrl(QStringLiteral("clash://install-config?url=x")),
                            QUrl(QStringLiteral("qrc:/page.html"))}) {
        WebView view;
        QSignalSpy loading(&view, &WebView::isLoadingChanged);
        view.setUrl(url);
        QCoreApplication::processEvents();
        // No change at all, so the address is turned away before a load begins.
        EXPECT_EQ(loading.size(), 0) << url.toString().toStdString();
        EXPECT_EQ(view.title(), QString());
        // "Text" is in the body that titled() writes by default, so finding it would mean that the
        // local page was shown.
        EXPECT_FALSE(view.toPlainText().contains(QStringLiteral("Text")));
    }
}

TEST_F(WebViewTest, LinksStayInsideOnlyForTheDocumentationSite)
{
    // Not handed to the view: its list receives the addresses that go to the browser simply
    // because it exists.
    RecordingUrlOpener opener;
    // The host and port of the test server, but over https, since the policy follows nothing else
    // inside the view.
    const QString documentation =
        QStringLiteral("https://127.0.0.1:%1/legal/privacy-policy").arg(site.port());
    const QString external = QStringLiteral("https://www.example.org/news");
    const QString plainWeb = site.url(QStringLiteral("/other")).toString();
    const QString file = QStringLiteral("file:///etc/passwd");
    const QString ownScheme = QStringLiteral("clash://install-config?url=https://x.example/c.yaml");
    // Each link has a paragraph of its own, so each one has a place that can be clicked.
    const QByteArray links = "<p><a href=\"" + documentation.toUtf8() +
                             "\">privacy policy</a></p>"
                             "<p><a href=\"" +
                             external.toUtf8() +
                             "\">news of the day</a></p>"
                             "<p><a href=\"" +
                             plainWeb.toUtf8() +
                             "\">another page</a></p>"
                             "<p><a href=\"" +
                             file.toUtf8() +
                             "\">local file</a></p>"
                             "<p><a href=\"" +
                             ownScheme.toUtf8() + "\">install this</a></p>";
    site.serve(QStringLiteral("/links"), {titled("Links", links.constData())});

    WebView view;
    // The port is part of the setting, because the test server is not on the default one for
    // https.
    view.setLinkPolicy(WebLinkPolicy(QStringLiteral("127.0.0.1:%1").arg(site.port())));
    view.resize(500, 400);
    view.show();
    view.setUrl(site.url(QStringLiteral("/links")));
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));

    enum Outcome
    {
        inView,
        browser,
        nowhere
    };
    // The documentation link comes last because it alone starts a load. The others leave the page
    // and its links as they are for the next click.
    const std::pair<QString, Outcome> cases[] = {
        {external, browser},  {plainWeb, browser},     {file, nowhere},
        {ownScheme, nowhere}, {documentation, inView},
    };
    for (const auto& [href, outcome] : cases) {
        // The opener's list grows from case to case, so each case is measured against its length
        // before the click.
        const qsizetype opened = opener.opened().size();
        // Made anew for each case, so it sees the changes of this click only.
        QSignalSpy loading(&view, &WebView::isLoadingChanged);
        ASSERT_TRUE(WebViewDriver::clickLink(view, href)) << href.toStdString();
        QCoreApplication::processEvents();

        EXPECT_EQ(!loading.isEmpty(), outcome == inView) << href.toStdString();
        if (outcome == browser) {
            ASSERT_EQ(opener.opened().size(), opened + 1) << href.toStdString();
            EXPECT_EQ(opener.opened().last(), QUrl(href));
        } else {
            EXPECT_EQ(opener.opened().size(), opened) << href.toStdString();
        }
    }
    // The documentation page was asked for over https, which this plain server cannot answer: the page
    // shown stays.
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));
    EXPECT_EQ(view.currentUrl(), site.url(QStringLiteral("/links")));
    EXPECT_EQ(view.title(), "Links");
    // The plain http link went to the browser, so the view itself never asked the server for it.
    EXPECT_EQ(site.hits(QStringLiteral("/other")), 0);
}

TEST_F(WebViewTest, ImagesComeOnlyFromTheDocumentationSite)
{
    const QString redFile = TestEnvironment::root() + QStringLiteral("/red.png");
    QImage red(40, 40, QImage::Format_RGB32);
    // A colour that nothing else on the page uses: drawn at 40 by 40, the picture would leave 1600
    // red pixels.
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(redFile));
    // The body can stay empty, as only the number of requests for it matters.
    site.serve(QStringLiteral("/pic.png"), {QByteArray(), 200, "image/png"});
    // The first source is relative and so becomes a plain http address on the page's own site; the
    // second points at the red file on disk.
    const QByteArray body = "<p><img src=\"/pic.png\" width=\"40\" height=\"40\"></p><p><img src=\"" +
                            QUrl::fromLocalFile(redFile).toEncoded() + "\" width=\"40\" height=\"40\"></p>";
    site.serve(QStringLiteral("/pictures"), {titled("Pictures", body.constData())});

    WebView view;
    view.resize(300, 300);
    view.show();
    view.setUrl(site.url(QStringLiteral("/pictures")));
    ASSERT_TRUE(WebViewDriver::waitForLoad(view));
    // A picture may be asked for only after the page has loaded, so a late request gets time to be
    // counted.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    // Neither the plain http picture of the page's own site nor the local file was read.
    EXPECT_EQ(site.hits(QStringLiteral("/pic.png")), 0);
    const QImage shown = view.grab().toImage();
    int redPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            redPixels += shown.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    EXPECT_EQ(redPixels, 0);
}

TEST(WebLinkPolicy, FollowsHttpsOfTheDocumentationSiteOnly)
{
    using Action = WebLinkPolicy::Action;
    // Without a port this stands for the default one of https, so ":443" matches it and ":8443"
    // does not.
    const WebLinkPolicy site(QStringLiteral("docs.fernwick.example"));
    const WebLinkPolicy withPort(QStringLiteral("127.0.0.1:8443"));
    // The expected rules: only https with the same host and port stays in the view, other http and
    // https addresses go to the browser, and every other scheme is ignored. The case of the host
    // makes no difference. The host is compared as a whole, so a longer name that merely begins
    // with it counts as foreign.
    const struct
    {
        const WebLinkPolicy& policy;
        const char* url;
        Action action;
    } cases[] = {
        {site, "https://docs.fernwick.example/legal/terms-of-use", Action::followInView},
        {site, "https://DOCS.fernwick.example/help-center/faq", Action::followInView},
        {site, "https://docs.fernwick.example:443/", Action::followInView},
        {site, "https://docs.fernwick.example:8443/", Action::openInBrowser},
        {site, "http://docs.fernwick.example/legal/terms-of-use", Action::openInBrowser},
        {site, "https://fernwick.example/", Action::openInBrowser},
        {site, "https://docs.fernwick.example.evil.example/", Action::openInBrowser},
        {site, "https://www.example.org/", Action::openInBrowser},
        {site, "file:///etc/passwd", Action::ignore},
        {site, "clash://install-config?url=https://docs.fernwick.example/c.yaml", Action::ignore},
        {site, "javascript:alert(1)", Action::ignore},
        {site, "data:text/html,<p>x</p>", Action::ignore},
        {site, "mailto:help@fernwick.example", Action::ignore},
        {site, "ftp://docs.fernwick.example/", Action::ignore},
        {withPort, "https://127.0.0.1:8443/legal/privacy-policy", Action::followInView},
        {withPort, "https://127.0.0.1/legal/privacy-policy", Action::openInBrowser},
        {withPort, "http://127.0.0.1:8443/", Action::openInBrowser},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.policy.actionFor(QUrl(QString::fromLatin1(c.url))), c.action) << c.url;

    // A setting that is not a plain host follows nothing in the view.
    for (const char* host :
         {"", "docs.fernwick.example/legal", "user@docs.fernwick.example", "https://docs.example"})
        EXPECT_EQ(WebLinkPolicy(QString::fromLatin1(host))
                      .actionFor(QUrl(QStringLiteral("https://docs.fernwick.example/"))),
                  Action::openInBrowser)
            << host;
}
