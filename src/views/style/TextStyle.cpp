/*
 * Maps each text style to a font and a scheme-dependent colour and puts both on a widget. apply()
 * sets them once, then hangs a small child object on the widget whose connection sets the colour
 * again at each scheme change. The font does not depend on the scheme and is not touched again.
 */
#include "views/style/TextStyle.h"

#include "views/style/Colors.h"
#include "views/style/Sizes.h"
#include "views/style/Theme.h"

#include <optional>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace fw {

namespace {

// The helper object that keeps a styled widget's colour current; a second apply() replaces it.
constexpr auto kBindingName = "fw-text-style";

// No size means that the style leaves the font alone; font() and apply() both go by this.
std::optional<double> pixelSize(TextStyle::Kind kind)
{
    switch (kind) {
    case TextStyle::H1:
        return Sizes::h1;
    case TextStyle::H2:
        return Sizes::h2;
    case TextStyle::H3:
        return Sizes::h3;
    case TextStyle::H4:
        return Sizes::h4;
    case TextStyle::BoldParagraph:
        return Sizes::paragraph;
    case TextStyle::Paragraph:
    case TextStyle::SecondaryText:
    case TextStyle::SecondaryLabel:
        break;
    }
    return std::nullopt;
}

// Labels, input fields and buttons take their text colour from different roles, so all three are
// set, and for disabled widgets as well.
void setForeground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

QFont TextStyle::font(Kind kind)
{
    QFont font;
    // A default QFont claims no member: resolve(0) makes it set only what follows.
    font.setResolveMask(0);
    if (const auto size = pixelSize(kind)) {
        font.setPixelSize(int(*size));
        font.setWeight(QFont::Bold);
    }
    return font;
}

QColor TextStyle::foreground(Kind kind, ColorScheme scheme)
{
    switch (kind) {
    case Paragraph:
        return scheme == ColorScheme::dark ? QColor::fromRgbF(0.98f, 0.98f, 0.98f) : Colors::midGray();
    case SecondaryText:
        return Colors::secondaryTextColor();
    case SecondaryLabel:
        return Colors::secondaryLabel(scheme);
    default:
        return Colors::textColor(scheme);
    }
}

void TextStyle::apply(QWidget* widget, Kind kind)
{
    if (!widget)
        return;
    if (pixelSize(kind))
        widget->setFont(font(kind));
    setForeground(widget, foreground(kind, Theme::current()));

    // Without this, the connection of an earlier style would still run and set its own colour at
    // each scheme change. Deleting null when there is none does nothing.
    delete widget->findChild<QObject*>(QLatin1String(kBindingName), Qt::FindDirectChildrenOnly);
    // The widget owns the binding, and the connection ends with it, so the lambda's plain pointer
    // is not used after the widget is gone.
    auto* binding = new QObject(widget);
    binding->setObjectName(QLatin1String(kBindingName));
    QObject::connect(&Theme::shared(), &Theme::schemeChanged, binding,
                     [widget, kind](ColorScheme scheme) { setForeground(widget, foreground(kind, scheme)); });
}

} // namespace fw
