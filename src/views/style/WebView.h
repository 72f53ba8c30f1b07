#pragma once

#include "views/style/WebLinkPolicy.h"

#include <chrono>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace fw {

// A web document without scripts: the page at `url`, fetched over http(s) and laid out by QTextBrowser,
// with its <title> as `title` and `isLoading` true from the start of a load until it finished or failed.
// A page the server answers with an error status is shown as it comes, as browsers do; a load that gets
// no answer (no connection, time-out after 60 s, a refused redirect, more than 20 redirects) only ends
// `isLoading` and keeps the page and title shown before.
//
// Only a change of the requested address loads: following a link or a redirect shows another address
// without pulling the view back to `url`. Links and images obey the link policy: https pages of the
// documentation site are followed in the view and their images shown; other http(s) links open in the
// desktop's browser through UrlOpener; every other scheme goes nowhere. Redirects of a load stay on the
// address's own site or go to the documentation site.
class WebView final : public QTextBrowser
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebView)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    static constexpr std::chrono::seconds kLoadTimeout{60};
    // Redirects followed for one page or picture, as browsers allow.
    static constexpr int kMaxRedirects = 20;

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // The address the owner asked for.
    QUrl url() const { return m_url; }
    // Loads `url` when it differs from the address asked for before; an address that is not http(s)
    // loads nothing.
    void setUrl(const QUrl& url);
    // The page shown: `url`, or where a redirect or a followed link led; empty before the first page.
    QUrl currentUrl() const { return m_currentUrl; }

    QString title() const { return m_title; }
    bool isLoading() const { return m_isLoading; }

    // The documentation site of the installation unless replaced here.
    const WebLinkPolicy& linkPolicy() const { return m_policy; }
    void setLinkPolicy(const WebLinkPolicy& policy) { m_policy = policy; }

Q_SIGNALS:
    void titleChanged(const QString& title);
    void isLoadingChanged(bool isLoading);
    // After every load: `ok` when a page arrived (the title is set by then), false when none did.
    void loadFinished(bool ok);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;

private:
    void navigate(const QUrl& url);
    // Asks for `url` on the way from `start`, which the load began with.
    void requestPage(const QUrl& url, const QUrl& start, int redirectsLeft);
    void pageFinished(QNetworkReply* reply, const QUrl& start, int redirectsLeft);
    // Asks for the picture the page names `name` at `url`.
    void requestImage(const QUrl& url, const QUrl& name, int redirectsLeft);
    void imageFinished(QNetworkReply* reply, const QUrl& name, const QUrl& page, int redirectsLeft);
    // Lays the page out from its text, with the images that arrived.
    void showPage();
    void followLink(const QUrl& link);
    void setLoading(bool loading);
    void setTitle(const QString& title);
    // Whether a redirect of the load that began at `start` may go to `target`.
    bool redirectAllowed(const QUrl& start, const QUrl& target) const;

    WebLinkPolicy m_policy;
    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_page;
    QUrl m_url;
    QUrl m_currentUrl;
    QString m_title;
    bool m_isLoading = false;
    // The page shown, as it came: the document is made from it again when the palette changes, since
    // the HTML reader fixes the link colour when it reads.
    QString m_pageText;
    bool m_pageIsPlain = false;
    // Images of the page shown: those that arrived, and those asked for.
    QHash<QUrl, QImage> m_images;
    QSet<QUrl> m_requestedImages;
};

} // namespace fw
