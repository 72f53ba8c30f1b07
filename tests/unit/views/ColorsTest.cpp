#include "views/style/Colors.h"

#include "views/style/Sizes.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// QColor keeps 16 bits a channel.
constexpr double kTolerance = 1.0 / 65535 + 1e-9;

struct Expected
{
    const char* name;
    QColor color;
    double red, green, blue, alpha;
};

void expectColor(const QColor& actual, double red, double green, double blue, double alpha, const char* name)
{
    EXPECT_NEAR(actual.redF(), red, kTolerance) << name;
    EXPECT_NEAR(actual.greenF(), green, kTolerance) << name;
    EXPECT_NEAR(actual.blueF(), blue, kTolerance) << name;
    EXPECT_NEAR(actual.alphaF(), alpha, kTolerance) << name;
    EXPECT_EQ(actual.spec(), QColor::Rgb) << name;
}

} // namespace

TEST(Colors, EveryPaletteColourHasItsExactValue)
{
    const double d = 255.0;
    const Expected palette[] = {
        {"paleBackground", Colors::paleBackground(), 246 / d, 249 / d, 252 / d, 1},
        {"outlineGray", Colors::outlineGray(), 94 / d, 94 / d, 96 / d, 1},
        {"darkBackground", Colors::darkBackground(), 0.11, 0.11, 0.12, 1},
        {"darkSecondaryBackground", Colors::darkSecondaryBackground(), 0.17, 0.17, 0.18, 1},
        {"lightBackground", Colors::lightBackground(), 0.98, 0.98, 0.98, 1},
        {"secondaryTextColor", Colors::secondaryTextColor(), 108 / d, 125 / d, 146 / d, 1},
        {"successText", Colors::successText(), 5 / d, 117 / d, 84 / d, 1},
        {"successBackground", Colors::successBackground(), 191 / d, 244 / d, 194 / d, 1},
        {"warningText", Colors::warningText(), 140 / d, 98 / d, 0, 1},
        {"warningBackground", Colors::warningBackground(), 253 / d, 238 / d, 193 / d, 1},
        {"errorText", Colors::errorText(), 169 / d, 62 / d, 44 / d, 1},
        {"errorBackground", Colors::errorBackground(), 1, 224 / d, 227 / d, 1},
        {"success", Colors::success(), 47 / d, 179 / d, 128 / d, 1},
        {"warning", Colors::warning(), 226 / d, 159 / d, 80 / d, 1},
        {"error", Colors::error(), 224 / d, 90 / d, 84 / d, 1},
        {"navy", Colors::navy(), 50 / d, 51 / d, 92 / d, 1},
        {"slate", Colors::slate(), 83 / d, 96 / d, 126 / d, 1},
        {"primaryTint", Colors::primaryTint(), 86 / d, 93 / d, 189 / d, 0.08},
        {"primaryTranslucent", Colors::primaryTranslucent(), 86 / d, 93 / d, 189 / d, 0.3},
        {"white", Colors::white(), 1, 1, 1, 1},
        {"shadow", Colors::shadow(), 50 / d, 51 / d, 92 / d, 0.075},
        {"border", Colors::border(), 216 / d, 218 / d, 232 / d, 1},
        {"primary", Colors::primary(), 86 / d, 93 / d, 189 / d, 1},
        {"midGray", Colors::midGray(), 0.499, 0.499, 0.499, 1},
    };
    for (const Expected& e : palette) {
        const QColor rgb = e.color.toRgb();
        expectColor(rgb, e.red, e.green, e.blue, e.alpha, e.name);
    }
    // The decimal greys are not rounded to 1/255 steps.
    EXPECT_EQ(Colors::darkBackground().rgba64().red(), quint16(qRound(0.11 * 65535)));
}

TEST(Colors, SchemeFunctionsPickTheDarkValueOnlyForDark)
{
    struct Case
    {
        const char* name;
        QColor (*function)(ColorScheme);
        double dark[4];
        double light[4];
    };
    const Case cases[] = {
        {"textColor", &Colors::textColor, {1, 1, 1, 1}, {0, 0, 0, 1}},
        {"secondButtonBackground", &Colors::secondButtonBackground, {0, 0, 0, 0.5}, {1, 1, 1, 0.3}},
        {"secondaryBackground", &Colors::secondaryBackground, {0.17, 0.17, 0.18, 1}, {0.98, 0.98, 0.98, 1}},
        {"windowBackground", &Colors::windowBackground, {0.11, 0.11, 0.12, 1}, {0.98, 0.98, 0.98, 1}},
        {"cardBackground", &Colors::cardBackground, {0.2, 0.2, 0.2, 1}, {1, 1, 1, 1}},
        {"inactiveFill", &Colors::inactiveFill, {0.17, 0.17, 0.18, 1}, {0.95, 0.95, 0.95, 1}},
        {"inactiveFillHovered", &Colors::inactiveFillHovered, {0.25, 0.25, 0.26, 1}, {0.9, 0.9, 0.9, 1}},
    };
    for (const Case& c : cases) {
        const QColor dark = c.function(ColorScheme::dark);
        const QColor light = c.function(ColorScheme::light);
        expectColor(dark, c.dark[0], c.dark[1], c.dark[2], c.dark[3], c.name);
        expectColor(light, c.light[0], c.light[1], c.light[2], c.light[3], c.name);
    }
}

TEST(Sizes, EveryMeasureHasItsValue)
{
    const std::pair<const char*, double> sizes[] = {
        {"cornerRadius", Sizes::cornerRadius},
        {"h1", Sizes::h1},
        {"h2", Sizes::h2},
        {"h3", Sizes::h3},
        {"h4", Sizes::h4},
        {"paragraph", Sizes::paragraph},
        {"buttonVerticalPadding", Sizes::buttonVerticalPadding},
        {"buttonHorizontalPadding", Sizes::buttonHorizontalPadding},
        {"caption", Sizes::caption},
    };
    const double expected[] = {20, 48, 40, 32, 19, 16, 9, 16, 13.5};
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(sizes[i].second, expected[i]) << sizes[i].first;
}
