#include "views/main/RoundToggleButton.h"

#include "views/main/MenuStyle.h"
#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Theme.h"

#include <QPainter>

namespace fw {

RoundToggleButton::RoundToggleButton(QString symbol, std::function<QColor(ColorScheme)> onColor,
                                     QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
    , m_onColor(std::move(onColor))
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

RoundToggleButton::~RoundToggleButton() = default;

void RoundToggleButton::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

QSize RoundToggleButton::sizeHint() const
{
    return QSize(std::max(MenuStyle::toggleDiameter, MenuStyle::textWidth(font(), text())),
                 MenuStyle::toggleDiameter + MenuStyle::toggleCaptionGap + fontMetrics().height());
}

QSize RoundToggleButton::minimumSizeHint() const
{
    return sizeHint();
}

void RoundToggleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = Theme::current();

    const QRectF circle((width() - MenuStyle::toggleDiameter) / 2.0, 0, MenuStyle::toggleDiameter,
                        MenuStyle::toggleDiameter);
    painter.setPen(Qt::NoPen);
    QColor fill = m_on ? m_onColor(scheme) : MenuStyle::control(scheme);
    if (isDown())
        fill = fill.darker();
    painter.setBrush(fill);
    painter.drawEllipse(circle);

    const QColor symbolColor = m_on ? Colors::white() : Colors::textColor(scheme);
    const QRectF symbol(circle.center().x() - MenuStyle::toggleSymbolSize / 2.0,
                        circle.center().y() - MenuStyle::toggleSymbolSize / 2.0, MenuStyle::toggleSymbolSize,
                        MenuStyle::toggleSymbolSize);
    Icons::icon(m_symbol, symbolColor).paint(&painter, symbol.toRect());

    const QRect caption(0, MenuStyle::toggleDiameter + MenuStyle::toggleCaptionGap, width(),
                        height() - MenuStyle::toggleDiameter - MenuStyle::toggleCaptionGap);
    painter.setPen(Colors::textColor(scheme));
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop,
                     fontMetrics().elidedText(text(), Qt::ElideRight, caption.width()));
}

} // namespace fw
