#pragma once

#include <optional>
#include <QPoint>
#include <QString>

namespace fw {
class WebView;
}

namespace fw::test {

// Drives a WebView the way a user does: waits for its page and clicks its links.
class WebViewDriver final
{
public:
    // Spins the event loop until `view` loads nothing (see waitUntil).
    static bool waitForLoad(const WebView& view);
    // Where the middle of the link to `href` lies in the view's viewport; none when the page has no such
    // link.
    static std::optional<QPoint> linkPoint(const WebView& view, const QString& href);
    // Clicks the link to `href` with the mouse; false when the page has no such link.
    static bool clickLink(WebView& view, const QString& href);
};

} // namespace fw::test
