/*
 * Recolours a button whenever its enabled state, the pointer over it or the colour scheme changes.
 * The event filter on the button and the theme's signal both end in apply(), which reads the
 * enabled state and the scheme afresh and passes them through the two static colour functions.
 * Only the hover flag is remembered from one event to the next.
 */
#include "views/settings/ActionButtonFill.h"

#include "views/style/Colors.h"
#include "views/style/PrimaryButton.h"
#include "views/style/Theme.h"

#include <QEvent>

namespace fw {

ActionButtonFill::ActionButtonFill(PrimaryButton* button)
    : QObject(button)
    , m_button(button)
{
    // Disabled widgets still learn when the pointer comes and goes.
    button->installEventFilter(this);
    connect(&Theme::shared(), &Theme::schemeChanged, this, &ActionButtonFill::apply);
    apply();
}

ActionButtonFill::~ActionButtonFill() = default;

QColor ActionButtonFill::fill(bool enabled, bool hovered, ColorScheme scheme)
{
    if (!enabled)
        return hovered ? Colors::inactiveFillHovered(scheme) : Colors::inactiveFill(scheme);
    QColor accent = Colors::primary();
    // The accent keeps its hue and drops to 0.7 opacity; the enabled look takes nothing from the
    // scheme.
    if (hovered)
        accent.setAlphaF(float(kHoveredAccentOpacity));
    return accent;
}

QColor ActionButtonFill::text(bool enabled, ColorScheme scheme)
{
    return enabled ? Colors::white() : Colors::textColor(scheme);
}

bool ActionButtonFill::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_hovered = true;
        apply();
        break;
    case QEvent::Leave:
        m_hovered = false;
        apply();
        break;
    case QEvent::EnabledChange:
        apply();
        break;
    default:
        break;
    }
    // The filter only watches: the base returns false, so the button still gets the event.
    return QObject::eventFilter(watched, event);
}

void ActionButtonFill::apply()
{
    const ColorScheme scheme = Theme::current();
    const bool enabled = m_button->isEnabled();
    m_button->setBgColor(fill(enabled, m_hovered, scheme));
    m_button->setTextColor(text(enabled, scheme));
}

} // namespace fw
