#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

class QSystemTrayIcon;
class QWidget;

namespace fw {

// The menu-bar extra on Linux: a tray icon (QSystemTrayIcon) whose click shows the menu-bar window as a
// popup beside it. Desktops without a tray host still get the window: setPresented(true) shows it
// under the mouse pointer, so the application's other entry points (launching it again, its URL
// scheme) can open it.
class MenuBarExtra final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBarExtra)

public:
    MenuBarExtra(const QIcon& icon, const QString& toolTip, QObject* parent = nullptr);
    ~MenuBarExtra() override;

    // The window shown as the popup; the extra takes ownership.
    void setContent(QWidget* window);
    QWidget* content() const { return m_content; }

    // Whether the desktop shows tray icons right now.
    bool isTrayAvailable() const;
    bool isPresented() const;
    // Shows the popup beside the icon (or under the pointer without one), or hides it.
    void setPresented(bool presented);
    void toggle();

    // A message balloon from the tray icon; false when there is no tray to show it in.
    bool showMessage(const QString& title, const QString& body);

Q_SIGNALS:
    void presentedChanged(bool presented);
    void messageClicked();

private:
    void place();

    QSystemTrayIcon* m_tray;
    QPointer<QWidget> m_content;
};

} // namespace fw
