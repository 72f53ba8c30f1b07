#include "views/style/Colors.h"

#include <gtest/gtest.h>

using namespace fw;

// The palette's decimal greys keep their decimals: QColor holds 16 bits a channel, and the kit builds them
// from floating-point components, not from the nearest 1/255 step (0.11 would become 28/255 = 0.1098).
TEST(Colors, TheDecimalGreysAreNotRoundedToStepsOf255)
{
    const struct
    {
        const char* name;
        QColor color;
        double red, green, blue;
    } greys[] = {
        {"darkBackground", Colors::darkBackground(), 0.11, 0.11, 0.12},
        {"darkSecondaryBackground", Colors::darkSecondaryBackground(), 0.17, 0.17, 0.18},
        {"lightBackground", Colors::lightBackground(), 0.98, 0.98, 0.98},
        {"midGray", Colors::midGray().toRgb(), 0.499, 0.499, 0.499},
    };
    for (const auto& grey : greys) {
        const QRgba64 channels = grey.color.rgba64();
        EXPECT_EQ(channels.red(), quint16(qRound(grey.red * 65535))) << grey.name;
        EXPECT_EQ(channels.green(), quint16(qRound(grey.green * 65535))) << grey.name;
        EXPECT_EQ(channels.blue(), quint16(qRound(grey.blue * 65535))) << grey.name;
    }
}
