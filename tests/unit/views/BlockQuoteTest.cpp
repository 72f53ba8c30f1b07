/*
 * Checks the quote's bar in two ways: first the geometry and colour helpers on bare numbers, then
 * the pixels of a shown widget. Both ways cover left-to-right and right-to-left layout, because
 * the bar and the content swap sides.
 */
#include "views/style/BlockQuote.h"

#include "views/style/Colors.h"
#include "views/style/LeftBorder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>

using namespace fw;

TEST(BlockQuote, TheBarRunsTheFullHeightTwoToSixPixelsInsideTheLeadingEdge)
{
    // The bar starts 2 px inside the rectangle and keeps its height: 10 + 2 = 12.
    EXPECT_EQ(LeftBorder(4).path(QRectF(10, 20, 100, 37)), QRectF(12, 20, 4, 37));
    EXPECT_EQ(BlockQuote::barRect(QSizeF(200, 50), Qt::LeftToRight), QRectF(2, 0, 4, 50));
    // Mirrored, the 2 px inset counts from the right edge: 200 - 2 - 4 = 194.
    EXPECT_EQ(BlockQuote::barRect(QSizeF(200, 50), Qt::RightToLeft), QRectF(194, 0, 4, 50));

    const std::pair<BlockQuote::BorderStyle, QColor> colours[] = {
        {BlockQuote::Primary, Colors::primary()},
        {BlockQuote::Success, Colors::success()},
        {BlockQuote::Warning, Colors::warning()},
        {BlockQuote::Error, Colors::error()},
    };
    for (const auto& [style, colour] : colours)
        EXPECT_EQ(BlockQuote::borderColor(style), colour) << style;
}

TEST(BlockQuote, ContentStartsTwelvePixelsInAndTheBarIsPaintedBesideIt)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        auto* content = new QLabel(QStringLiteral("Quoted"));
        content->setFixedHeight(40);
        BlockQuote quote(BlockQuote::Warning, content);
        quote.setLayoutDirection(direction);
        quote.resize(200, 40);
        quote.show();
        QCoreApplication::processEvents();

        // QRect::right() is left + width - 1, so content 188 px wide ends at 199 or at 187.
        const QRect area = content->geometry();
        if (direction == Qt::LeftToRight) {
            EXPECT_EQ(area.left(), 12);
            EXPECT_EQ(area.right(), 199);
        } else {
            EXPECT_EQ(area.left(), 0);
            EXPECT_EQ(area.right(), 187);
        }
        EXPECT_EQ(area.height(), 40);

        const QImage image = quote.grab().toImage();
        // Columns 4 and 195 lie within the bar (2 to 5, or 194 to 197), while 8 and 191 fall in
        // the gap between bar and content.
        const int barX = direction == Qt::LeftToRight ? 4 : 195;
        const int outsideX = direction == Qt::LeftToRight ? 8 : 191;
        for (const int y : {0, 20, 39})
            EXPECT_EQ(image.pixelColor(barX, y), Colors::warning()) << direction << " " << y;
        EXPECT_NE(image.pixelColor(outsideX, 20), Colors::warning()) << direction;
    }
}
