#pragma once

#include <functional>
#include <optional>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QSystemTrayIcon;
class QWidget;

namespace fw {

// The menu-bar extra on Linux: a tray icon (QSystemTrayIcon) whose click shows the menu-bar window as a
// popup beside it. Where the tray host tells the icon's place, the popup drops from the icon; where it
// does not, a click on the icon shows the popup at the pointer. Desktops without a tray host still get
// the window: setPresented(true) shows it at the top-right corner of the screen's free area, so the
// application's other entry points (launching it again) can open it. The popup follows its content's
// size in place, and closes on a click outside it.
class MenuBarExtra final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBarExtra)

public:
    MenuBarExtra(const QIcon& icon, const QString& toolTip, QObject* parent = nullptr);
    ~MenuBarExtra() override;

    // The window shown as the popup; the extra takes ownership.
    void setContent(QWidget* window);
    // The popup made by `make` when it is first to be shown: a window that may never be opened costs
    // nothing until then. Replaces any content.
    void setContentFactory(std::function<QWidget*()> make);
    // The popup; none while a factory has not been asked for it yet.
    QWidget* content() const { return m_content; }

    void setToolTip(const QString& toolTip);

    // Whether the desktop shows tray icons right now.
    bool isTrayAvailable() const;
    bool isPresented() const;
    // Shows the popup beside the icon (at the top-right corner without a tray), or hides it.
    void setPresented(bool presented);
    // What a click on the tray icon does: shows the popup beside the icon (at the pointer when the tray
    // host does not tell where the icon is), or hides it.
    void toggle();

    // A message balloon from the tray icon; false when there is no tray to show it in.
    bool showMessage(const QString& title, const QString& body);

Q_SIGNALS:
    void presentedChanged(bool presented);
    void messageClicked();

private:
    // Makes the popup through the factory, once.
    void makeContent();
    void present(bool fromTray);
    // Moves the popup to its anchor: below (or above) the icon or the pointer, or the screen's corner.
    void place();

    QSystemTrayIcon* m_tray;
    QPointer<QWidget> m_content;
    std::function<QWidget*()> m_makeContent;
    // Where the popup was asked for: the icon's place or the pointer's; none for the screen's corner.
    std::optional<QRect> m_anchor;
};

} // namespace fw
