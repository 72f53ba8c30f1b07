/*
 * Checks the text styles on labels: the font each kind sets, the colour each kind has in either
 * scheme, and the repainting of a styled widget when the scheme changes. The first two tests are
 * tables that need no store. The last lets the shared theme follow a local store and flips the
 * scheme there.
 */
#include "views/style/TextStyle.h"

#include "backend/LumoStore.h"
#include "PinnedFont.h"
#include "views/style/Colors.h"
#include "views/style/Theme.h"

#include <gtest/gtest.h>
#include <QLabel>

using namespace fw;

TEST(TextStyle, HeadingsAreBoldPixelSizesAndParagraphsKeepTheirFont)
{
    QWidget parent;
    // 11 px is none of the heading sizes, so a paragraph that reports 11 can only have taken it
    // from the parent.
    const QFont parentFont = test::pinnedFont(11);
    parent.setFont(parentFont);

    struct Case
    {
        TextStyle::Kind kind;
        int pixelSize;
        bool bold;
    };
    const Case cases[] = {
        {TextStyle::H1, 48, true},
        {TextStyle::H2, 40, true},
        {TextStyle::H3, 32, true},
        {TextStyle::H4, 19, true},
        {TextStyle::BoldParagraph, 16, true},
        {TextStyle::Paragraph, 11, false},
        {TextStyle::SecondaryText, 11, false},
    };
    for (const Case& c : cases) {
        auto* label = new QLabel(&parent);
        TextStyle::apply(label, c.kind);
        EXPECT_EQ(label->font().pixelSize(), c.pixelSize) << c.kind;
        EXPECT_EQ(label->font().bold(), c.bold) << c.kind;
        // The family is the surrounding one.
        EXPECT_EQ(label->font().family(), parentFont.family()) << c.kind;
    }
}

TEST(TextStyle, ForegroundsFollowTheScheme)
{
    struct Case
    {
        TextStyle::Kind kind;
        QColor dark;
        QColor light;
    };
    const Case cases[] = {
        {TextStyle::H1, Qt::white, Qt::black},
        {TextStyle::H4, Qt::white, Qt::black},
        {TextStyle::BoldParagraph, Qt::white, Qt::black},
        {TextStyle::Paragraph, QColor::fromRgbF(0.98f, 0.98f, 0.98f), Colors::midGray()},
        {TextStyle::SecondaryText, Colors::secondaryTextColor(), Colors::secondaryTextColor()},
    };
    for (const Case& c : cases) {
        // rgba64() compares 16 bits a channel and leaves out how the colour was specified, which
        // == on QColor would also take into account.
        EXPECT_EQ(TextStyle::foreground(c.kind, ColorScheme::dark).rgba64(), c.dark.rgba64()) << c.kind;
        EXPECT_EQ(TextStyle::foreground(c.kind, ColorScheme::light).rgba64(), c.light.rgba64()) << c.kind;
    }
}

TEST(TextStyle, AStyledWidgetTakesTheNewColourWhenTheSchemeFlips)
{
    LumoStore store;
    store.setColorScheme(ColorScheme::light);
    Theme::shared().follow(store);
    QLabel heading;
    TextStyle::apply(&heading, TextStyle::H2);
    // Applied a second time on purpose: the later kind has to win, 32 px and not 40, and the count
    // at the end shows that no second binding was added.
    TextStyle::apply(&heading, TextStyle::H3);
    EXPECT_EQ(heading.palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(heading.font().pixelSize(), 32);

    store.setColorScheme(ColorScheme::dark);
    // Read without running any events, so the new colour has to be in place by the time
    // setColorScheme() returns.
    EXPECT_EQ(heading.palette().color(QPalette::WindowText), QColor(Qt::white));
    // The disabled group is checked by itself, because a palette holds its colours separately for
    // each group.
    EXPECT_EQ(heading.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
    // One binding a widget, however often the style was applied.
    EXPECT_EQ(heading.findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}
