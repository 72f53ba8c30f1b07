/*
 * Finds a link by walking the document's text fragments and clicks the spot where it is laid out,
 * so a test needs only the link's address. When several links share an address, the first in
 * document order is taken.
 */
#include "support/WebViewDriver.h"

#include "support/TestEnvironment.h"
#include "views/style/WebView.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace fw::test {

bool WebViewDriver::waitForLoad(const WebView& view)
{
    return waitUntil([&] { return !view.isLoading(); });
}

std::optional<QPoint> WebViewDriver::linkPoint(const WebView& view, const QString& href)
{
    QTextDocument* document = view.document();
    for (QTextBlock block = document->begin(); block != document->end(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(document);
            // The middle character keeps the point off the link's edges: a fragment at position 10
            // with length 6 gives position 13.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            return view.cursorRect(cursor).center();
        }
    return std::nullopt;
}

bool WebViewDriver::clickLink(WebView& view, const QString& href)
{
    const std::optional<QPoint> point = linkPoint(view, href);
    if (!point)
        return false;
    // cursorRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the view around it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, *point);
    return true;
}

} // namespace fw::test
