/*
 * Checks the icons by drawing them into small images and counting or comparing pixels, so that an
 * empty, wrongly coloured or unmirrored drawing fails even though its file exists. render() gives
 * the image of an icon alone, contrastingPixels() tells how well it stands out on a panel colour.
 * The tests also hold the symbol table against the bundled files and look into the logo's
 * elements.
 */
#include "views/style/Icons.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

using namespace fw;

namespace {

// The pixel ratio is fixed at 1, so sizes do not depend on the screen, and ARGB32 keeps colours
// unmultiplied by alpha, so they can be compared directly.
QImage render(const QIcon& icon, int size = 24)
{
    return icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

int visiblePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    }
    return count;
}

// `icon` drawn on a square of `background`: the count of pixels that differ clearly from it.
int contrastingPixels(const QIcon& icon, const QColor& background)
{
    QImage canvas(22, 22, QImage::Format_ARGB32);
    canvas.fill(background);
    {
        // The painter lives in a block of its own, so it has finished before the canvas is read.
        QPainter painter(&canvas);
        icon.paint(&painter, canvas.rect());
    }
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        // Grey values run from 0 to 255. On white a pixel counts when its grey is below 127, on
        // black when it is above 128.
        for (int x = 0; x < canvas.width(); ++x)
            count += std::abs(qGray(canvas.pixel(x, y)) - qGray(background.rgb())) > 128;
    }
    return count;
}

} // namespace

TEST(Icons, EverySymbolHasADrawingOfItsOwn)
{
    QStringList symbols = Icons::symbols();
    // removeDuplicates returns how many entries it took out, so 0 means that no name is listed
    // twice.
    EXPECT_EQ(symbols.removeDuplicates(), 0);
    for (const QString& symbol : symbols) {
        SCOPED_TRACE(symbol.toStdString());
        ASSERT_TRUE(QFile::exists(Icons::bundledPath(symbol)));
        EXPECT_TRUE(QSvgRenderer(Icons::bundledPath(symbol)).isValid());
        // The offscreen platform has no icon theme: our drawing shows.
        EXPECT_GT(visiblePixels(render(Icons::icon(symbol))), 10);
        EXPECT_FALSE(Icons::icon(symbol).isNull());
    }
    EXPECT_TRUE(Icons::icon(QStringLiteral("no.such.symbol")).isNull());
    EXPECT_FALSE(Icons::contains(QStringLiteral("no.such.symbol")));
}

TEST(Icons, TintingKeepsTheShapeInTheGivenColour)
{
    const QColor tint(200, 30, 60);
    const QImage image = render(Icons::icon(QStringLiteral("xmark"), tint));
    const QImage plain = render(Icons::icon(QStringLiteral("xmark")));
    ASSERT_EQ(visiblePixels(image), visiblePixels(plain));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only fully opaque pixels are compared: on the soft edges the colour can be rounded
            // when it is multiplied by alpha and back.
            if (qAlpha(pixel) == 255) {
                EXPECT_EQ(QColor(pixel).rgb(), tint.rgb()) << x << "," << y;
            }
        }
    }
}

TEST(Icons, SymbolsAlongTheLineAreMirroredRightToLeft)
{
    EXPECT_TRUE(Icons::mirrorsInRightToLeft(QStringLiteral("chevron.right")));
    EXPECT_FALSE(Icons::mirrorsInRightToLeft(QStringLiteral("xmark")));
    const QIcon chevron = Icons::icon(QStringLiteral("chevron.right"));
    // The same QIcon is rendered in both directions, so the mirroring has to happen when it is
    // drawn, not when it is made.
    const QImage leftToRight = render(chevron);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage rightToLeft = render(chevron);
    // The direction belongs to the whole application and is put back before the checks, so later
    // tests start from left to right.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(rightToLeft, leftToRight.mirrored(true, false));
    // With a symmetrical drawing the check above would hold without any mirroring.
    EXPECT_NE(rightToLeft, leftToRight);
}

TEST(Icons, TheTrayIconReadsOnLightAndDarkPanelsAndTheLogoHasItsCat)
{
    const QIcon tray = Icons::icon(QLatin1String(Icons::kTrayIcon));
    // At least 41 of the 484 pixels must stand out on each colour. An opaque pixel can do so on
    // only one of them, so the drawing needs both dark and light parts.
    EXPECT_GT(contrastingPixels(tray, Qt::white), 40);
    EXPECT_GT(contrastingPixels(tray, Qt::black), 40);

    QSvgRenderer logo(Icons::bundledPath(QLatin1String(Icons::kLogo)));
    ASSERT_TRUE(logo.isValid());
    EXPECT_TRUE(logo.elementExists(QStringLiteral("cat")));
    // The cat can jump: it does not fill the picture up to its top.
    EXPECT_GT(logo.boundsOnElement(QStringLiteral("cat")).top(), 0);
}
