/*
 * Draws a translated text as a link and sizes the widget to fit it. The key is kept and the text
 * derived from it, so a language change only has to run retranslate() again. Colour and underline
 * are chosen at paint time, so scheme and hover changes need just a repaint.
 */
#include "views/style/LinkButton.h"

#include "views/style/Colors.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <algorithm>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace fw {

// The pointer is stored, not the characters, so `key` must outlive the button; a string literal
// does.
LinkButton::LinkButton(const char* key, QWidget* parent)
    : QAbstractButton(parent)
    , m_key(key)
{
    setCursor(Qt::PointingHandCursor);
    // Focus comes by keyboard only, so a mouse click does not leave a focus frame behind.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
    retranslate();
}

LinkButton::~LinkButton() = default;

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // As tall as the text's own glyphs where a fallback script reaches beyond the font's lines.
    const int height = std::max(metrics.height(), metrics.boundingRect(text()).height());
    return QSize(metrics.horizontalAdvance(text()) + 2, height);
}

QSize LinkButton::minimumSizeHint() const
{
    return sizeHint();
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The underline goes on a copy: changing the widget's own font would send a FontChange and a
    // new layout at each hover.
    QFont shown = font();
    shown.setUnderline(m_isHovering);
    painter.setFont(shown);
    painter.setPen(Colors::linkText(Theme::current()));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void LinkButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_isHovering = true;
    update();
}

void LinkButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_isHovering = false;
    update();
}

void LinkButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The text stays the same here, but its measured size does not.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void LinkButton::retranslate()
{
    setText(fw::tr(m_key));
    updateGeometry();
}

} // namespace fw
