#include "platform/gui/MenuBarExtra.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

namespace fw {

namespace {

// Keeps presentedChanged in step with the popup however it closes (a click elsewhere, Escape).
class VisibilityFilter final : public QObject
{
public:
    VisibilityFilter(MenuBarExtra* extra, std::function<void(bool)> changed)
        : QObject(extra)
        , m_changed(std::move(changed))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_changed(true);
        else if (event->type() == QEvent::Hide)
            m_changed(false);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_changed;
};

} // namespace

MenuBarExtra::MenuBarExtra(const QIcon& icon, const QString& toolTip, QObject* parent)
    : QObject(parent)
    , m_tray(new QSystemTrayIcon(icon, this))
{
    m_tray->setToolTip(toolTip);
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
    delete m_content;
}

void MenuBarExtra::setContent(QWidget* window)
{
    delete m_content;
    m_content = window;
    if (!window)
        return;
    window->setParent(nullptr);
    window->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    window->installEventFilter(
        new VisibilityFilter(this, [this](bool shown) { Q_EMIT presentedChanged(shown); }));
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
    if (!m_content || presented == isPresented())
        return;
    if (!presented) {
        m_content->hide();
        return;
    }
    m_content->adjustSize();
    place();
    m_content->show();
    m_content->raise();
    m_content->activateWindow();
}

void MenuBarExtra::toggle()
{
    setPresented(!isPresented());
}

bool MenuBarExtra::showMessage(const QString& title, const QString& body)
{
    if (!isTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return false;
    m_tray->showMessage(title, body);
    return true;
}

void MenuBarExtra::place()
{
    const QRect icon = m_tray->geometry();
    const QPoint anchor = icon.isValid() ? icon.center() : QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = m_content->size();
    // Below the icon when it sits in a top panel, above it otherwise; always inside the screen.
    QPoint topLeft(anchor.x() - size.width() / 2, icon.isValid() && anchor.y() > area.center().y()
                                                      ? icon.top() - size.height()
                                                      : (icon.isValid() ? icon.bottom() : anchor.y()));
    topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() - size.width())));
    topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - size.height())));
    m_content->move(topLeft);
}

} // namespace fw
