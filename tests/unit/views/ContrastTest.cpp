// Every pair of the style kit's colours that the views put together reads as WCAG 2.1 AA asks, in both
// schemes: text at 4.5:1 at least against its surface, an input's edge at 3:1 against the window.

#include "views/style/ColorPairs.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace fw;

namespace {

// WCAG's relative luminance of an opaque sRGB colour.
double luminance(const QColor& color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace

TEST(Contrast, TheRatioIsWcags)
{
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrast(Qt::white, Qt::white), 1.0, 1e-9);
    // #767676 on white is the well-known smallest grey that passes 4.5:1.
    EXPECT_NEAR(contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(ColorPairs::over(QColor::fromRgbF(0, 0, 0, 0.5), Qt::white).redF(), 0.5, 1e-3);
}

TEST(Contrast, EveryPairTheViewsDrawReadsInBothSchemes)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const QList<ColorPair> pairs = ColorPairs::of(scheme);
        ASSERT_FALSE(pairs.isEmpty());
        for (const ColorPair& pair : pairs) {
            SCOPED_TRACE(std::string(pair.what) + (scheme == ColorScheme::dark ? ", dark" : ", light"));
            EXPECT_EQ(pair.background.alpha(), 255) << "a surface is opaque as it shows";
            const QColor shown = ColorPairs::over(pair.foreground, pair.background);
            const double minimum = pair.kind == ColorPair::Kind::text ? 4.5 : 3.0;
            EXPECT_GE(contrast(shown, pair.background), minimum)
                << shown.name().toStdString() << " on " << pair.background.name().toStdString();
        }
    }
}
