/*
 * Fills a widget with a WebView and draws one title from two sources: the translated key until a
 * page has loaded, then the page's own title. Finished loads and language changes both end in
 * retranslate(), which updates the window title and reports the change.
 */
#include "views/style/WebViewContainer.h"

#include "views/style/Tr.h"
#include "views/style/WebView.h"

#include <QEvent>
#include <QVBoxLayout>

namespace fw {

WebViewContainer::WebViewContainer(const QString& titleKey, const QUrl& url, QWidget* parent)
    : QWidget(parent)
    , m_titleKey(titleKey)
    , m_webView(new WebView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);

    connect(m_webView, &WebView::isLoadingChanged, this, &WebViewContainer::isLoadingChanged);
    connect(m_webView, &WebView::loadFinished, this, [this](bool ok) {
        // A page brings its own title, also an empty one; a failed load keeps the one shown.
        if (!ok)
            return;
        m_hasPageTitle = true;
        retranslate();
    });

    retranslate();
    // Comes after the connections, because setUrl() can change the loading state before it
    // returns.
    m_webView->setUrl(url);
}

WebViewContainer::~WebViewContainer() = default;

QString WebViewContainer::title() const
{
    return m_hasPageTitle ? m_webView->title() : fw::tr(m_titleKey);
}

bool WebViewContainer::isLoading() const
{
    return m_webView->isLoading();
}

void WebViewContainer::setUrl(const QUrl& url)
{
    m_webView->setUrl(url);
}

void WebViewContainer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void WebViewContainer::retranslate()
{
    // Once a page has given its title, a language change finds the same text here and emits
    // nothing.
    const QString shown = title();
    if (shown == windowTitle())
        return;
    setWindowTitle(shown);
    Q_EMIT titleChanged(shown);
}

} // namespace fw
