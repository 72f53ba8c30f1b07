#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

namespace fw {

class WebView;

// The page the settings window shows for a web document (terms of use, privacy policy): a WebView of the
// address filling the page, and a title for the window's heading. The title starts as the caller's key,
// shown in the interface language ("Loading..."), and becomes the page's own <title>, verbatim, once a
// page has loaded (empty for a page without one); a failed load keeps the title shown. The window's
// title follows it.
class WebViewContainer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebViewContainer)

public:
    // `titleKey`: a key of the translation tables, marked with fw::trNoop by the caller.
    WebViewContainer(const QString& titleKey, const QUrl& url, QWidget* parent = nullptr);
    ~WebViewContainer() override;

    WebView* webView() const { return m_webView; }
    // What the heading shows now.
    QString title() const;
    bool isLoading() const;

    void setUrl(const QUrl& url);

Q_SIGNALS:
    void titleChanged(const QString& title);
    void isLoadingChanged(bool isLoading);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QString m_titleKey;
    // Set once a page has given its own title.
    bool m_hasPageTitle = false;
    WebView* m_webView;
};

} // namespace fw
