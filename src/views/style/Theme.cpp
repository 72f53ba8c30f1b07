/*
 * Settles on one colour scheme from three sources and makes the application's palette agree with
 * it. Changes in the desktop's preference or the followed store all lead to update(), which works
 * out the scheme anew and, only if it differs, swaps the palette and then emits schemeChanged. The
 * palette found at construction is kept throughout, both as the last source for the scheme and as
 * the one to put back.
 */
#include "views/style/Theme.h"

#include "platform/DesktopAppearance.h"
#include "views/style/Colors.h"

#include <QApplication>
#include <QStyle>

namespace fw {

namespace {

// A window colour at or above this HSL lightness reads as a light desktop.
constexpr float kLightWindowLightness = 0.5f;

// A desktop without a preference gives no value, which lets update() fall through to the palette.
std::optional<ColorScheme> preferredScheme(DesktopAppearance::Preference preference)
{
    switch (preference) {
    case DesktopAppearance::Preference::dark:
        return ColorScheme::dark;
    case DesktopAppearance::Preference::light:
        return ColorScheme::light;
    case DesktopAppearance::Preference::none:
        break;
    }
    return std::nullopt;
}

QColor gray(qreal level, qreal opacity = 1.0)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(opacity));
}

QPalette darkPalette()
{
    QPalette palette;
    const QColor text = Colors::white();
    const QColor disabledText = gray(0.5);
    palette.setColor(QPalette::Window, Colors::darkSecondaryBackground());
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Colors::darkBackground());
    palette.setColor(QPalette::AlternateBase, gray(0.2));
    palette.setColor(QPalette::ToolTipBase, gray(0.23));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, gray(0.55));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, gray(0.25));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Colors::error());
    palette.setColor(QPalette::Light, gray(0.35));
    palette.setColor(QPalette::Midlight, gray(0.3));
    palette.setColor(QPalette::Mid, gray(0.2));
    palette.setColor(QPalette::Dark, gray(0.08));
    palette.setColor(QPalette::Shadow, gray(0.0));
    palette.setColor(QPalette::Highlight, Colors::primary());
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xa8, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xb0, 0x8c, 0xf0));
    // Setting a role without a group covers the disabled group too, so the dimmer text must come
    // after the colours above.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace

Theme& Theme::shared()
{
    // Never destroyed: views may ask for colours until the very end.
    static Theme* const instance = new Theme(DesktopAppearance::shared());
    return *instance;
}

// The scheme starts as that of the palette in use, so update() replaces the palette only when the
// desktop's preference disagrees with it. The palette member is declared before the scheme, which
// is computed from it.
Theme::Theme(DesktopAppearance& desktop, QObject* parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_desktopPalette(QGuiApplication::palette())
    , m_scheme(schemeOf(m_desktopPalette))
{
    connect(&m_desktop, &DesktopAppearance::preferenceChanged, this, &Theme::update);
    update();
}

Theme::~Theme()
{
    // Does nothing when the palette was left alone or the application object is already gone.
    if (m_paletteReplaced && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setPalette(m_desktopPalette);
}

// Drops the connections to an earlier store first, so that only the latest one counts. When the
// store is destroyed, the choice it supplied reads as none and update() goes back to the desktop.
// The caller connects the change signal and calls update() itself.
void Theme::followChoice(QObject* store, std::function<std::optional<ColorScheme>()> choice)
{
    disconnect(m_storeConnection);
    disconnect(m_storeGone);
    m_choice = std::move(choice);
    m_storeGone = connect(store, &QObject::destroyed, this, &Theme::update);
}

QPalette Theme::palette(ColorScheme scheme)
{
    if (scheme == ColorScheme::dark)
        return darkPalette();
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return application->style()->standardPalette();
    // Without a QApplication there is no style to ask, so the palette is derived from one light
    // colour.
    return QPalette(Colors::lightBackground());
}

ColorScheme Theme::schemeOf(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Window).lightnessF() < kLightWindowLightness
               ? ColorScheme::dark
               : ColorScheme::light;
}

void Theme::update()
{
    const std::optional<ColorScheme> chosen = m_choice ? m_choice() : std::nullopt;
    // The user's choice wins, then the desktop's stated preference, then the starting palette: a
    // chosen light scheme holds on a dark desktop.
    const ColorScheme scheme =
        chosen.value_or(preferredScheme(m_desktop.preference()).value_or(schemeOf(m_desktopPalette)));
    if (scheme == m_scheme)
        return;
    // Scheme and palette are both in place before the signal, so slots that read either one see
    // the new state.
    m_scheme = scheme;
    applyPalette();
    Q_EMIT schemeChanged(m_scheme);
}

void Theme::applyPalette()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // On a light desktop, going dark replaces the palette and going back to light restores the
    // desktop's. When neither applies, the palette is not touched, which spares every widget a
    // palette change.
    const bool replace = schemeOf(m_desktopPalette) != m_scheme;
    if (!replace && !m_paletteReplaced)
        return;
    m_paletteReplaced = replace;
    QApplication::setPalette(replace ? palette(m_scheme) : m_desktopPalette);
}

} // namespace fw
