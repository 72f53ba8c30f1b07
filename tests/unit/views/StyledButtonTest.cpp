/*
 * Checks the three styled buttons by measuring them and by reading pixels of what they paint.
 * Expected sizes start from the button's own font metrics, so they hold for whatever font is in
 * effect. Expected colours are looked for in images grabbed from shown windows. The tests that
 * switch colours let the shared theme follow a local store first, then change the scheme in that
 * store, run the pending events and grab again.
 */
#include "backend/LumoStore.h"
#include "PinnedFont.h"
#include "views/style/BorderButton.h"
#include "views/style/Colors.h"
#include "views/style/PrimaryButton.h"
#include "views/style/SecondButton.h"
#include "views/style/Theme.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace fw;
using test::pinnedFont;

namespace {

QSize textSize(const QAbstractButton& button)
{
    // Both measures are rounded up to whole pixels, which is why the size checks below allow a
    // difference of 1.
    const QFontMetricsF metrics(button.font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(button.text()))), int(std::ceil(metrics.height())));
}

} // namespace

TEST(StyledButton, PaddingsStrokesAndShadowsAsSpecified)
{
    QWidget parent;
    parent.setFont(pinnedFont());

    BorderButton border(QStringLiteral("Learn more"), &parent);
    const QSize borderText = textSize(border);
    // 9/16 padding plus the half of the 2 px stroke that lies outside the padded shape.
    EXPECT_NEAR(border.sizeHint().width(), borderText.width() + 32 + 2, 1);
    // 9 px above and below make 18, and 1 px of stroke on each side makes 2, so text 17 px high
    // gives a button of 37.
    EXPECT_NEAR(border.sizeHint().height(), borderText.height() + 18 + 2, 1);
    auto* borderShadow = qobject_cast<QGraphicsDropShadowEffect*>(border.graphicsEffect());
    // Has to stop the test here, because the pointer is used in the lines that follow.
    ASSERT_NE(borderShadow, nullptr);
    EXPECT_EQ(borderShadow->blurRadius(), 4);
    EXPECT_EQ(borderShadow->offset(), QPointF(0, 4));
    EXPECT_EQ(borderShadow->color(), Colors::shadow());

    SecondButton second(QStringLiteral("Not now"), &parent);
    const QSize secondText = textSize(second);
    // No stroke is added for this button, only the padding: 2 * 16 across and 2 * 9 down.
    EXPECT_NEAR(second.sizeHint().width(), secondText.width() + 32, 1);
    EXPECT_NEAR(second.sizeHint().height(), secondText.height() + 18, 1);
    auto* secondShadow = qobject_cast<QGraphicsDropShadowEffect*>(second.graphicsEffect());
    ASSERT_NE(secondShadow, nullptr);
    EXPECT_EQ(secondShadow->blurRadius(), 12);
    EXPECT_EQ(secondShadow->offset(), QPointF(0, 0));

    PrimaryButton primary(QStringLiteral("Subscribe"), Colors::primary(), &parent);
    EXPECT_EQ(primary.font().weight(), QFont::DemiBold);
    // Kept in 1/64 px steps.
    EXPECT_NEAR(primary.font().letterSpacing(), 0.2, 1.0 / 64);
    EXPECT_EQ(primary.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

TEST(StyledButton, APrimaryButtonFillsTheWidthButIsNeverTallerThanFifty)
{
    // The small font shows the usual case; the large one takes up most of the 50 px by itself and
    // so puts the limit to the test.
    for (const int pixelSize : {13, 40}) {
        QWidget window;
        window.setFont(pinnedFont(pixelSize));
        auto* layout = new QHBoxLayout(&window);
        // Without margins the button gets the whole window width, so the 400 below is exact.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new PrimaryButton(QStringLiteral("Go"), QColor(Qt::darkGreen), &window);
        layout->addWidget(button);
        window.resize(400, 200);
        window.show();
        QCoreApplication::processEvents();

        EXPECT_EQ(button->width(), 400) << pixelSize;
        EXPECT_LE(button->height(), 50) << pixelSize;
        // The fill reaches the middle of both ends, inside the rounded corners.
        const QImage image = button->grab().toImage();
        EXPECT_EQ(image.pixelColor(20, button->height() / 2), QColor(Qt::darkGreen)) << pixelSize;
        // 379 mirrors the 20 above: the last column is 399, and 399 - 20 = 379.
        EXPECT_EQ(image.pixelColor(379, button->height() / 2), QColor(Qt::darkGreen)) << pixelSize;
    }
}

TEST(StyledButton, ABorderButtonWritesInNavyInBothSchemes)
{
    LumoStore store;
    Theme::shared().follow(store);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* button = new BorderButton(QStringLiteral("Learn more"), &window);
    layout->addWidget(button);
    window.show();
    const QColor navy = Colors::navy();
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        store.setColorScheme(scheme);
        QCoreApplication::processEvents();
        const QImage image = button->grab().toImage();
        int navyPixels = 0;
        int whitePixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // The condition adds 0 or 1. Only fully opaque pixels of the exact colour count,
                // so the blended edges of the letters are left out.
                navyPixels += pixel.alpha() == 255 && pixel.rgb() == navy.rgb();
                whitePixels += pixel.alpha() == 255 && pixel.rgb() == QColor(Qt::white).rgb();
            }
        }
        // How many navy pixels the text has depends on the font, so any number above zero will do,
        // while a single opaque white one fails.
        EXPECT_GT(navyPixels, 0) << int(scheme);
        EXPECT_EQ(whitePixels, 0) << int(scheme);
    }
}

TEST(StyledButton, ASecondButtonRepaintsInTheNewSchemeAndLooksTheSameInEveryState)
{
    LumoStore store;
    store.setColorScheme(ColorScheme::light);
    Theme::shared().follow(store);

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* button = new SecondButton(QStringLiteral("Not now"), &window);
    layout->addWidget(button);
    window.show();
    QCoreApplication::processEvents();

    // Grabs anew on every call. Row 3 lies within the 9 px of padding above the text, so no letter
    // can colour the sample.
    const auto fillAt = [&] {
        const QImage image = button->grab().toImage();
        return image.pixelColor(button->width() / 2, 3);
    };
    // White at 0.3, then black at 0.5 (a trace of the navy shadow lies under both).
    const QColor light = fillAt();
    EXPECT_GT(light.red(), 200);
    // 0.3 * 255 is 76.5, hence 77, and for the dark fill 0.5 * 255 is 127.5, hence 128. The 8
    // leaves room for the shadow.
    EXPECT_NEAR(light.alpha(), 77, 8);
    store.setColorScheme(ColorScheme::dark);
    QCoreApplication::processEvents();
    const QColor dark = fillAt();
    EXPECT_LT(dark.red(), 60);
    EXPECT_NEAR(dark.alpha(), 128, 8);

    const QImage normal = button->grab().toImage();
    button->setDown(true);
    const QImage pressed = button->grab().toImage();
    // Released before it is disabled, so the last image shows the disabled state alone.
    button->setDown(false);
    button->setEnabled(false);
    const QImage disabled = button->grab().toImage();
    EXPECT_EQ(normal, pressed);
    EXPECT_EQ(normal, disabled);

    // A disabled button takes no clicks, so it has to be enabled before the mouse is tried.
    button->setEnabled(true);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
}
