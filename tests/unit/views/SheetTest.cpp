// Where a sheet opens: over the window of the page that asks for it, centred on that window's content,
// never above its top (the window's title bar stays in sight) and, when it scrolls, no taller than it.

#include "views/style/Sheet.h"

#include "views/account/ForgotPasswordSheet.h"
#include "views/settings/AppDescriptionView.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace fw;

TEST(SheetPlacement, ASheetOpensCentredOverItsWindowAndNeverAboveIt)
{
    QWidget window;
    // Lower than a scrolling sheet is tall, away from the screen's edges.
    window.setGeometry(QRect(120, 150, 640, 400));
    auto* page = new QWidget(&window);
    page->setGeometry(160, 0, 480, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window.frameGeometry()));

    struct Case
    {
        const char* what;
        std::function<Sheet*()> make;
    };
    const Case cases[] = {
        {"a sheet of a fixed width", [page] { return new ForgotPasswordSheet(AccountRequests(), page); }},
        {"a scrolling sheet", [page] { return new AppDescriptionView(page); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twice: a sheet opened again comes back to the same place.
        std::unique_ptr<Sheet> sheet(c.make());
        for (int round = 0; round < 2; ++round) {
            sheet->open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
            const QRect frame = sheet->frameGeometry();
            const QRect content = window.geometry();
            EXPECT_GE(frame.top(), content.top());
            EXPECT_LE(frame.bottom(), content.bottom());
            EXPECT_LE(std::abs(frame.center().x() - content.center().x()), 1);
            if (sheet->height() < content.height()) {
                EXPECT_LE(std::abs(frame.center().y() - content.center().y()), 1);
            }
            sheet->reject();
            ASSERT_TRUE(QTest::qWaitFor([&sheet] { return !sheet->isVisible(); }));
            window.move(window.pos() + QPoint(20, 10));
        }
    }
}
