/*
 * Dresses a QLineEdit with palette colours for its fill and text and a rounded edge painted on
 * top. The colours are set at construction and again on each scheme change, while the edge reads
 * scheme and focus at every paint. The size hints reserve height for the edge that paintEvent()
 * draws.
 */
#include "views/style/TextField.h"

#include "views/style/Colors.h"
#include "views/style/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace fw {

namespace {

constexpr qreal kEdgeWidth = 1;
constexpr qreal kFocusEdgeWidth = 2;

} // namespace

TextField::TextField(bool secure, QWidget* parent)
    : QLineEdit(parent)
    , m_secure(secure)
{
    // The edge is the kit's own; the style's frame would draw a second one.
    setFrame(false);
    setTextMargins(kHorizontalMargin, kVerticalMargin, kHorizontalMargin, kVerticalMargin);
    Qt::InputMethodHints hints = Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    // The echo mode hides the characters on screen; the hints ask input methods to hide them too
    // and not to store what is typed.
    if (secure) {
        setEchoMode(QLineEdit::Password);
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData;
        setContextMenuPolicy(Qt::NoContextMenu);
        setDragEnabled(false);
    }
    setInputMethodHints(hints);
    connect(&Theme::shared(), &Theme::schemeChanged, this, &TextField::applyScheme);
    applyScheme();
}

TextField::~TextField() = default;

void TextField::applyScheme()
{
    const ColorScheme scheme = Theme::current();
    // Starts from the current palette so that the roles not set here keep their values.
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Colors::fieldFill(scheme));
    colors.setColor(QPalette::Text, Colors::textColor(scheme));
    colors.setColor(QPalette::PlaceholderText, Colors::secondaryLabel(scheme));
    setPalette(colors);
    update();
}

QSize TextField::sizeHint() const
{
    // The frameless hint leaves no room for the edge.
    return QLineEdit::sizeHint() + QSize(0, 2 * int(kFocusEdgeWidth));
}

// Adds the focus width above and below, 4 pixels in all, even without focus, so that the field
// keeps its size when the focus comes or goes.
QSize TextField::minimumSizeHint() const
{
    return QLineEdit::minimumSizeHint() + QSize(0, 2 * int(kFocusEdgeWidth));
}

void TextField::paintEvent(QPaintEvent* event)
{
    // The base class paints fill and text first; the edge would otherwise be covered.
    QLineEdit::paintEvent(event);
    const ColorScheme scheme = Theme::current();
    const bool focused = hasFocus();
    const qreal width = focused ? kFocusEdgeWidth : kEdgeWidth;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focused ? Colors::accentBlue(scheme) : Colors::fieldEdge(scheme), width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the rect shrinks by half the width: a 2-pixel edge is inset
    // by 1 and stays wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2),
                            kCornerRadius, kCornerRadius);
}

} // namespace fw
