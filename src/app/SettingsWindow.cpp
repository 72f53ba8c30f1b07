#include "app/SettingsWindow.h"

#include "base/Localization.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

SettingsWindow::SettingsWindow(QWidget* content, QWidget* parent)
    : QWidget(parent, kWindowFlags)
    , m_content(content)
{
    setObjectName(QLatin1String(kIdentifier));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_content)
        layout->addWidget(m_content);
    resize(kDefaultSize);
    setLanguage(QString());
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::setLanguage(const QString& language)
{
    m_language = language;
    const QString effective = language.isEmpty() ? Localization::systemLanguage() : language;
    setLocale(QLocale(effective));
    setWindowTitle(Localization::localized(QLatin1String(kTitleKey), effective));
}

void SettingsWindow::present()
{
    const bool opening = !isVisible();
    show();
    // Centred each time it opens, once its content has built the page it shows and the window has the
    // size that page needs; brought forward as it is while open.
    if (opening) {
        layout()->activate();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    raise();
    activateWindow();
}

void SettingsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The window manager's own shortcuts can still ask for these states; the window stays as it is.
    const Qt::WindowStates refused = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & refused)
        setWindowState(windowState() & ~refused);
}

} // namespace fw
