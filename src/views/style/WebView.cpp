/*
 * Fetches a page over http or https, decodes it and lays it out in a QTextBrowser. setUrl() and
 * clicked links meet in navigate(), which calls requestPage(); pageFinished() then either asks for
 * the next redirect or stores the page and calls showPage(). The layout asks loadResource() for
 * pictures, which answers from those stored or starts a request that imageFinished() completes
 * later. m_page holds the page reply in progress, and m_currentUrl tells a late picture whether
 * its page is still shown.
 */
#include "views/style/WebView.h"

#include "base/Clock.h"
#include "base/Deployment.h"
#include "base/StandardOutput.h"
#include "platform/UrlOpener.h"
#include "views/style/Sizes.h"

#include <algorithm>
#include <optional>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextDocument>

namespace fw {

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QNetworkRequest documentRequest(const QUrl& url, const WebLinkPolicy& policy)
{
    QNetworkRequest request(url);
    // The documentation site belongs to the service: it may chain to the deployment's own authorities.
    if (policy.followsInView(url))
        request.setSslConfiguration(Deployment::current().tlsConfiguration());
    // A timeout of zero would switch the limit off, so the scaled value is kept at one millisecond
    // or more.
    request.setTransferTimeout(std::max(1, Clock::scaledMs(WebView::kLoadTimeout)));
    // The view follows redirects itself, each one checked against the link rules.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

// Where a redirect answer points; none for any other answer.
std::optional<QUrl> redirectTarget(QNetworkReply* reply)
{
    switch (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) {
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
        // The Location header may be relative, so it is resolved against the address that
        // answered.
        return reply->url().resolved(reply->header(QNetworkRequest::LocationHeader).toUrl());
    default:
        return std::nullopt;
    }
}

// The text of `body` in the character set the server named, else the one the page declares (UTF-8 when
// it declares none).
QString decodedText(const QByteArray& body, const QString& contentType)
{
    // A header such as `text/html; charset="utf-8"` yields the name without its quotes. A name the
    // decoder does not know falls through to the page's own declaration.
    for (const QString& parameter : contentType.split(QLatin1Char(';'))) {
        const QString trimmed = parameter.trimmed();
        if (!trimmed.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
            continue;
        QString name = trimmed.mid(int(qstrlen("charset=")));
        name.remove(QLatin1Char('"'));
        QStringDecoder decoder(name.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    return decoder.isValid() ? QString(decoder.decode(body)) : QString::fromUtf8(body);
}

} // namespace

WebView::WebView(QWidget* parent)
    : QTextBrowser(parent)
    , m_policy(WebLinkPolicy::current())
    , m_network(new QNetworkAccessManager(this))
{
    // With its own navigation off, QTextBrowser only reports a click through anchorClicked, and
    // followLink() decides where it leads.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(Sizes::defaultPadding);
    connect(this, &QTextBrowser::anchorClicked, this, &WebView::followLink);
}

WebView::~WebView() = default;

void WebView::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    StandardOutput::printLine(QStringLiteral("updateUIView: Loading URL ") + url.toString());
    navigate(url);
}

void WebView::navigate(const QUrl& url)
{
    if (!isWebAddress(url))
        return;
    requestPage(url, url, kMaxRedirects);
    // A load that replaces a running one emits no second change: the replaced reply never reaches
    // pageFinished(), so the state stays true throughout.
    setLoading(true);
}

void WebView::requestPage(const QUrl& url, const QUrl& start, int redirectsLeft)
{
    // Disconnecting comes before abort(), because abort() emits finished() and the dropped reply
    // would otherwise be taken for a failed load.
    if (m_page) {
        m_page->disconnect(this);
        m_page->abort();
        m_page->deleteLater();
    }
    QNetworkReply* reply = m_network->get(documentRequest(url, m_policy));
    m_page = reply;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, start, redirectsLeft] { pageFinished(reply, start, redirectsLeft); });
}

// The site is scheme, host and port together, and it is compared with the first address of the
// load rather than the previous hop, so a chain of redirects cannot drift away step by step.
bool WebView::redirectAllowed(const QUrl& start, const QUrl& target) const
{
    const bool sameSite = target.scheme().compare(start.scheme(), Qt::CaseInsensitive) == 0 &&
                          target.host().compare(start.host(), Qt::CaseInsensitive) == 0 &&
                          target.port() == start.port();
    return (sameSite && isWebAddress(target)) || m_policy.followsInView(target);
}

void WebView::pageFinished(QNetworkReply* reply, const QUrl& start, int redirectsLeft)
{
    // deleteLater() keeps the reply usable for the rest of this method, which runs inside the
    // reply's own signal.
    reply->deleteLater();
    if (reply != m_page)
        return;
    // Cleared before a redirect is followed, so that requestPage() does not abort the reply being
    // read here.
    m_page = nullptr;

    const std::optional<QUrl> redirect = redirectTarget(reply);
    // With kMaxRedirects at 20, the twentieth redirect is still followed with none left after it;
    // a twenty-first falls through and fails below.
    if (redirect && redirectsLeft > 0 && redirectAllowed(start, *redirect)) {
        requestPage(*redirect, start, redirectsLeft - 1);
        return;
    }

    // An error status still brings a page to show. No status means no answer; a redirect arriving as the
    // answer is one refused, or one too many.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QString mimeType = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    const bool isPlain = mimeType == QLatin1String("text/plain");
    // An answer without a content type is read as HTML.
    const bool isHtml = mimeType.isEmpty() || mimeType == QLatin1String("text/html") ||
                        mimeType == QLatin1String("application/xhtml+xml");
    // A 404 also sets the reply's error, so statuses from 400 up are accepted whatever the error.
    // A 2xx answer must be free of errors, so a transfer that breaks off midway keeps the old
    // page.
    const bool answered =
        status >= 400 || (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300);
    if (!answered || (!isPlain && !isHtml)) {
        setLoading(false);
        Q_EMIT loadFinished(false);
        return;
    }

    m_pageText = decodedText(reply->readAll(), contentType);
    m_pageIsPlain = isPlain;
    // The address and the emptied image sets must be in place before showPage(), since
    // loadResource() resolves picture names against this address and records its requests in these
    // sets.
    m_currentUrl = reply->url();
    m_images.clear();
    m_requestedImages.clear();
    document()->clear();
    verticalScrollBar()->setValue(0);
    showPage();
    setLoading(false);
    // Read after showPage(), because setHtml() is what fills in the document's title.
    setTitle(isPlain ? QString() : document()->metaInformation(QTextDocument::DocumentTitle));
    Q_EMIT loadFinished(true);
}

void WebView::showPage()
{
    // Setting the text moves the view back to the top, so the position is put back afterwards. For
    // a new page pageFinished() has already set it to zero.
    const int scrolled = verticalScrollBar()->value();
    document()->setBaseUrl(m_currentUrl);
    if (m_pageIsPlain)
        setPlainText(m_pageText);
    else
        setHtml(m_pageText);
    for (auto image = m_images.constBegin(); image != m_images.constEnd(); ++image)
        document()->addResource(QTextDocument::ImageResource, image.key(), image.value());
    verticalScrollBar()->setValue(scrolled);
}

void WebView::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_pageText.isEmpty())
        showPage();
}

QVariant WebView::loadResource(int type, const QUrl& name)
{
    // A valid but empty answer: QTextDocument would otherwise read local files by itself.
    if (type != QTextDocument::ImageResource)
        return QVariant(QByteArray());
    const auto known = m_images.constFind(name);
    if (known != m_images.constEnd())
        return *known;
    const QUrl url = m_currentUrl.resolved(name);
    // Names stay in the set even when their request fails, so repeated layouts of one page ask for
    // a picture only once.
    if (m_policy.followsInView(url) && !m_requestedImages.contains(name)) {
        m_requestedImages.insert(name);
        requestImage(url, name, kMaxRedirects);
    }
    return QVariant(QImage());
}

void WebView::requestImage(const QUrl& url, const QUrl& name, int redirectsLeft)
{
    QNetworkReply* reply = m_network->get(documentRequest(url, m_policy));
    // The page's address travels with the request, so that imageFinished() can tell whether
    // another page has replaced it.
    const QUrl page = m_currentUrl;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, name, page, redirectsLeft] { imageFinished(reply, name, page, redirectsLeft); });
}

void WebView::imageFinished(QNetworkReply* reply, const QUrl& name, const QUrl& page, int redirectsLeft)
{
    reply->deleteLater();
    // An image of a page no longer shown.
    if (page != m_currentUrl || !m_requestedImages.contains(name))
        return;
    // Unlike a page, a picture may be redirected only to addresses followed in the view; after any
    // other redirect it stays empty.
    if (const std::optional<QUrl> redirect = redirectTarget(reply)) {
        if (redirectsLeft > 0 && m_policy.followsInView(*redirect))
            requestImage(*redirect, name, redirectsLeft - 1);
        return;
    }
    if (reply->error() != QNetworkReply::NoError)
        return;
    const QImage image = QImage::fromData(reply->readAll());
    if (image.isNull())
        return;
    // Stored under the name the page uses, not the address a redirect led to, because that name is
    // what the layout asks for. showPage() needs the stored copy when it builds the document
    // again.
    m_images.insert(name, image);
    document()->addResource(QTextDocument::ImageResource, name, image);
    // The laid-out page made room for an empty picture: lay it out again with the image's size.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

void WebView::followLink(const QUrl& link)
{
    const QUrl target = m_currentUrl.resolved(link);
    // A link such as "#terms" resolves to the page shown plus a fragment, so it only scrolls and
    // loads nothing.
    if (target.hasFragment() && target.matches(m_currentUrl, QUrl::RemoveFragment)) {
        scrollToAnchor(target.fragment());
        return;
    }
    switch (m_policy.actionFor(target)) {
    case WebLinkPolicy::Action::followInView:
        navigate(target);
        break;
    case WebLinkPolicy::Action::openInBrowser:
        UrlOpener::openUrl(target);
        break;
    case WebLinkPolicy::Action::ignore:
        break;
    }
}

void WebView::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    // Stored before the signal, so that a slot asking isLoading() gets the new state.
    m_isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
}

void WebView::setTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged(title);
}

} // namespace fw
