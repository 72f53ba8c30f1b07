#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace fw::shots {

// Takes pictures of real windows from the screen of an X display, as its window manager shows them:
// what is on the screen inside the frames (title bars included) of the windows that came up since the
// camera was made. Made before a scene opens its windows; clear() closes them again.
class WindowCamera final
{
public:
    WindowCamera();

    // Waits until `main` and every other new window are on the screen, framed by the window manager
    // and still; then the screen inside their frames. A null image when `main` never showed.
    QImage take(QWidget* main);

    // Closes and deletes every window that came up since the camera was made, `main` included.
    void clear();

private:
    // The new top-level windows that are on the screen.
    QList<QWidget*> shownWindows() const;
    bool isSettled(const QList<QWidget*>& windows) const;
    QRect frames(const QList<QWidget*>& windows) const;

    QList<QPointer<QWidget>> m_before;
};

} // namespace fw::shots
