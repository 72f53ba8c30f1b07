/*
 * Asks for activation explicitly, then waits for it with QTest's default timeout.
 */
#include "support/ShowActive.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace fw::test {

bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

} // namespace fw::test
