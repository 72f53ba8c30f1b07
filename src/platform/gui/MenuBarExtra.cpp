/*
 * Ties a tray icon to a popup that this object owns. A click on the icon or setPresented() builds
 * the popup on first need, records an anchor, sizes and places it, then shows it. An event filter
 * on the popup reports showing and hiding, and calls place() again when the visible content
 * changes size, so the anchor stays stored after opening.
 */
#include "platform/gui/MenuBarExtra.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>
#include <utility>

namespace fw {

namespace {

// Keeps presentedChanged in step with the popup however it closes (a click elsewhere, Escape), and the
// popup at its anchor while its content grows or shrinks.
class VisibilityFilter final : public QObject
{
public:
    // Owned by the extra, because both callbacks use it.
    VisibilityFilter(MenuBarExtra* extra, std::function<void(bool)> changed, std::function<void()> resized)
        : QObject(extra)
        , m_changed(std::move(changed))
        , m_resized(std::move(resized))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Resizes while hidden are ignored: present() places the popup itself before showing it.
        // The event is passed on, so the popup still handles it.
        if (event->type() == QEvent::Show)
            m_changed(true);
        else if (event->type() == QEvent::Hide)
            m_changed(false);
        else if (event->type() == QEvent::Resize && static_cast<QWidget*>(watched)->isVisible())
            m_resized();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_changed;
    std::function<void()> m_resized;
};

} // namespace

MenuBarExtra::MenuBarExtra(const QIcon& icon, const QString& toolTip, QObject* parent)
    : QObject(parent)
    , m_tray(new QSystemTrayIcon(icon, this))
{
    m_tray->setToolTip(toolTip);
    // Other activations, such as a double or middle click, do not toggle the popup.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
            toggle();
    });
    connect(m_tray, &QSystemTrayIcon::messageClicked, this, &MenuBarExtra::messageClicked);
    // Shown whatever the desktop says now: a tray host that starts later picks the icon up.
    m_tray->show();
}

MenuBarExtra::~MenuBarExtra()
{
    // The popup has no Qt parent that would delete it.
    delete m_content;
}

// Takes ownership of `window` and deletes the previous popup. A factory still waiting is dropped,
// so it cannot replace this content later.
void MenuBarExtra::setContent(QWidget* window)
{
    m_makeContent = nullptr;
    delete m_content;
    m_content = window;
    if (!window)
        return;
    // Detached first, so that it is a top-level window; the flags then make it a frameless popup.
    window->setParent(nullptr);
    window->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    window->installEventFilter(new VisibilityFilter(
        this, [this](bool shown) { Q_EMIT presentedChanged(shown); }, [this] { place(); }));
}

void MenuBarExtra::setContentFactory(std::function<QWidget*()> make)
{
    // Must come before the assignment, since setContent() clears the stored factory.
    setContent(nullptr);
    m_makeContent = std::move(make);
}

void MenuBarExtra::makeContent()
{
    if (m_content || !m_makeContent)
        return;
    // The factory is taken out before it runs, so it is called at most once, even if it leads back
    // here. If it returns null, there is simply no popup.
    setContent(std::exchange(m_makeContent, nullptr)());
}

void MenuBarExtra::setToolTip(const QString& toolTip)
{
    m_tray->setToolTip(toolTip);
}

bool MenuBarExtra::isTrayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool MenuBarExtra::isPresented() const
{
    return m_content && m_content->isVisible();
}

void MenuBarExtra::setPresented(bool presented)
{
    // Hiding never builds content that was not needed yet.
    if (presented)
        makeContent();
    if (!m_content || presented == isPresented())
        return;
    if (presented)
        present(false);
    else
        m_content->hide();
}

void MenuBarExtra::toggle()
{
    if (isPresented()) {
        setPresented(false);
        return;
    }
    makeContent();
    if (m_content)
        present(true);
}

void MenuBarExtra::present(bool fromTray)
{
    // Some desktops do not tell where the icon is. After a click the cursor position stands in for
    // it; when opened from code the anchor is cleared and place() uses the screen's top right
    // corner.
    const QRect icon = m_tray->geometry();
    if (icon.isValid())
        m_anchor = icon;
    else if (fromTray)
        m_anchor = QRect(QCursor::pos(), QSize(1, 1));
    else
        m_anchor.reset();
    // Sized first, because place() computes the position from the current size.
    m_content->adjustSize();
    place();
    m_content->show();
    m_content->raise();
    m_content->activateWindow();
}

bool MenuBarExtra::showMessage(const QString& title, const QString& body)
{
    if (!isTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return false;
    // True means the message was handed to the tray, not that the user saw it.
    m_tray->showMessage(title, body);
    return true;
}

void MenuBarExtra::place()
{
    if (!m_content)
        return;
    QScreen* screen = m_anchor ? QGuiApplication::screenAt(m_anchor->center()) : nullptr;
    // Also covers an anchor whose center lies on no screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = m_content->size();
    // QRect::right() is the last pixel inside, hence the 1: in an area 1920 wide from 0, a popup
    // of 300 starts at 1620.
    QPoint topLeft(area.right() + 1 - size.width(), area.top());
    if (m_anchor) {
        // Below the anchor when it lies in the screen's upper half (a top panel), above it otherwise.
        const QPoint center = m_anchor->center();
        // Centered on the anchor. With a 1920x1080 area at 0,0, a 24x24 icon at 1800,0 and a popup
        // 300 wide, the center is 1811, so x is 1661 and y is 24; the bound below then pulls x
        // back to 1620.
        topLeft =
            QPoint(center.x() - size.width() / 2,
                   center.y() > area.center().y() ? m_anchor->top() - size.height() : m_anchor->bottom() + 1);
    }
    // Always inside the screen.
    topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - size.width())));
    // For a popup larger than the area, qMax keeps the upper bound from falling below the lower
    // one, so its top left corner stays visible.
    topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - size.height())));
    m_content->move(topLeft);
}

} // namespace fw
