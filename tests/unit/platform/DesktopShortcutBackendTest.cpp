#include "platform/gui/DesktopShortcutBackend.h"

#include "platform/gui/ApplicationShortcutBackend.h"
#include "platform/gui/X11ShortcutBackend.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace fw;

namespace {

const QKeyCombination kCtrlComma(Qt::ControlModifier, Qt::Key_Comma);

// A shown window with a text field that has the keyboard.
struct Window
{
    Window()
    {
        field.show();
        field.activateWindow();
        field.setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&field));
    }
    QWindow* handle() { return field.windowHandle(); }
    QLineEdit field;
};

} // namespace

TEST(ApplicationShortcutBackend, AGrabbedCombinationIsTakenBeforeTheWidgetAndReleasedOnce)
{
    ApplicationShortcutBackend backend;
    QSignalSpy pressed(&backend, &GlobalShortcutBackend::pressed);
    QSignalSpy released(&backend, &GlobalShortcutBackend::released);
    ASSERT_TRUE(backend.grab(kCtrlComma));
    Window window;

    QTest::keyPress(window.handle(), Qt::Key_Comma, Qt::ControlModifier);
    // Held down: the repeats are swallowed and announce nothing.
    QTest::simulateEvent(window.handle(), true, Qt::Key_Comma, Qt::ControlModifier, ",", true);
    // Control let go first: the comma's release still ends the press.
    QTest::keyRelease(window.handle(), Qt::Key_Comma, Qt::NoModifier);
    EXPECT_EQ(pressed.size(), 1);
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released.first().first().value<QKeyCombination>(), kCtrlComma);
    EXPECT_TRUE(window.field.text().isEmpty());

    // Other keys reach the widget, and so does the combination once released.
    QTest::keyClick(window.handle(), Qt::Key_A);
    backend.release(kCtrlComma);
    QTest::keyClick(window.handle(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(pressed.size(), 1);
    EXPECT_EQ(window.field.text(), "a");
}

TEST(DesktopShortcutBackend, WithoutAnX11DisplayShortcutsWorkInsideTheApplication)
{
    ASSERT_FALSE(X11ShortcutBackend::isAvailable());
    DesktopShortcutBackend backend;
    QSignalSpy released(&backend, &GlobalShortcutBackend::released);
    ASSERT_TRUE(backend.grab(kCtrlComma));
    EXPECT_FALSE(backend.isSystemWide(kCtrlComma));
    Window window;
    QTest::keyClick(window.handle(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(released.size(), 1);
    backend.release(kCtrlComma);
    QTest::keyClick(window.handle(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(released.size(), 1);
}
