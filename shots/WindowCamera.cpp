/*
 * Photographs real windows by polling the screen. The constructor records the top-level windows
 * that already exist, and the later steps work on those missing from that record, so the camera
 * has to be made before a scene opens anything. take() spins short event loops until the main
 * window is visible and the new ones are exposed and framed, then grabs the screen until two looks
 * agree or time runs out. clear() closes and deletes the new windows.
 */
#include "WindowCamera.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace fw::shots {

namespace {

// How long windows may take to be mapped and framed, and to stop changing on the screen.
constexpr int kSettleTimeoutMs = 10000;
constexpr int kStillTimeoutMs = 3000;
// Between two looks at the screen: the window manager draws frames and titles on its own time.
constexpr int kLookIntervalMs = 100;

// Waits inside a nested event loop: a plain sleep would stop the very events and repaints that the
// windows need to settle.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Windows the window manager frames: all but popups, tool tips and frameless ones.
bool isFramed(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

} // namespace

WindowCamera::WindowCamera()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        m_before.append(window);
}

QList<QWidget*> WindowCamera::shownWindows() const
{
    QList<QWidget*> shown;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // The record holds QPointers, which turn null when their window dies, so a new window at a
        // reused address does not pass for an old one.
        const bool old = std::any_of(m_before.cbegin(), m_before.cend(),
                                     [window](const QPointer<QWidget>& before) { return before == window; });
        if (!old && window->isVisible() && window->windowType() != Qt::ToolTip)
            shown.append(window);
    }
    return shown;
}

bool WindowCamera::isSettled(const QList<QWidget*>& windows) const
{
    return std::all_of(windows.cbegin(), windows.cend(), [](QWidget* window) {
        const QWindow* handle = window->windowHandle();
        // A framed window without margins has not been decorated yet; a picture now would lack its
        // title bar.
        return handle && handle->isExposed() && (!isFramed(window) || !handle->frameMargins().isNull());
    });
}

QRect WindowCamera::frames(const QList<QWidget*>& windows) const
{
    QRect area;
    for (QWidget* window : windows)
        area |= window->frameGeometry();
    return area;
}

QImage WindowCamera::take(QWidget* main)
{
    const QDeadlineTimer settling(kSettleTimeoutMs);
    // The list is read anew on each pass, as a scene's alerts may come up late. On expiry the
    // picture is taken of whatever is there.
    while (!(main && main->isVisible() && isSettled(shownWindows()))) {
        if (settling.hasExpired())
            break;
        runFor(kLookIntervalMs / 4);
    }
    if (!main || !main->isVisible())
        return {};
    QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    QImage last;
    const QDeadlineTimer still(kStillTimeoutMs);
    while (true) {
        runFor(kLookIntervalMs);
        const QRect area = frames(shownWindows()) & screen->geometry();
        const QImage look = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        // The first look is compared with a null image, so a filled one needs a second, 100 ms
        // later, to confirm it.
        if (look == last || still.hasExpired())
            return look;
        last = look;
    }
}

void WindowCamera::clear()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        const bool old = std::any_of(m_before.cbegin(), m_before.cend(),
                                     [window](const QPointer<QWidget>& before) { return before == window; });
        if (old)
            continue;
        window->close();
        // Deferred, because deleting a parent at once would also delete dialogs still ahead in the
        // list.
        window->deleteLater();
    }
    // Carries out the deletions now, before the caller destroys the scene's scope and store.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fw::shots
