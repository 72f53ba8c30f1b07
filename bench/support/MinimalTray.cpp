// The yardstick of the application's start: the least a Qt tray program does, an application object, a
// tray icon and a menu of 200 actions, then the event loop.
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    constexpr int kActions = 200;
    constexpr int kIconPixels = 22;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap pixmap(kIconPixels, kIconPixels);
    pixmap.fill(Qt::darkGreen);
    QSystemTrayIcon tray{QIcon(pixmap)};
    QMenu menu;
    for (int i = 0; i < kActions; ++i)
        menu.addAction(QStringLiteral("Action %1").arg(i));
    tray.setContextMenu(&menu);
    tray.show();
    return QApplication::exec();
}
