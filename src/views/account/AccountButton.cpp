/*
 * Paints a fixed-size button whose symbol, text and busy indicator are centred as one group.
 * Nothing is laid out ahead: paintEvent measures the parts, shortens the text to the room left and
 * moves the spinner child into place, so a change of state only has to ask for a repaint. Being
 * busy changes the look alone; clicks are not blocked here.
 */
#include "views/account/AccountButton.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/Theme.h"

#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QPainter>

namespace fw {

namespace {

// A solid button is filled with the scheme's text colour, so what stands on it takes the text
// colour of the other scheme to remain visible.
ColorScheme opposite(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? ColorScheme::light : ColorScheme::dark;
}

} // namespace

// The spinner's size is rounded to whole pixels, halves upwards: a height of 45 gives 22.5 and so
// 23.
AccountButton::AccountButton(Fill fill, const QSize& size, QWidget* parent)
    : QAbstractButton(parent)
    , m_fill(fill)
    , m_size(size)
    , m_spinner(new ProgressSpinner(
          int(std::lround(size.height() * kSpinnerScale)),
          [](ColorScheme scheme) { return Colors::textColor(opposite(scheme)); }, this))
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(size);
    QFont letterSpaced = font();
    letterSpaced.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
    setFont(letterSpaced);
    m_spinner->setObjectName(QStringLiteral("busyIndicator"));
    // A child is shown together with its parent unless it was hidden explicitly, so without this
    // the spinner would appear on an idle button.
    m_spinner->hide();
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

AccountButton::~AccountButton() = default;

void AccountButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

void AccountButton::setBusy(bool busy)
{
    if (busy == m_isBusy)
        return;
    m_isBusy = busy;
    m_spinner->setVisible(busy);
    update();
}

QSize AccountButton::sizeHint() const
{
    return m_size;
}

QSize AccountButton::minimumSizeHint() const
{
    return m_size;
}

bool AccountButton::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    return QAbstractButton::event(event);
}

void AccountButton::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = Theme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path. Moving the path in by half the pen width keeps the whole
    // outline inside the widget.
    const QRectF frame =
        QRectF(rect()).adjusted(kOutlineWidth / 2, kOutlineWidth / 2, -kOutlineWidth / 2, -kOutlineWidth / 2);
    QColor textColor;
    if (m_fill == Fill::solid) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_isBusy ? Colors::secondaryLabel(scheme) : Colors::textColor(scheme));
        painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
        textColor = Colors::textColor(opposite(scheme));
    } else {
        painter.setPen(QPen(Colors::outlineGray(), kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, kCornerRadius, kCornerRadius);
        textColor = Colors::textColor(scheme);
    }

    const QFontMetricsF metrics(font());
    const qreal textWidth = metrics.horizontalAdvance(text());
    const qreal symbolSize = m_symbol.isEmpty() ? 0 : metrics.height();
    const qreal spinnerSize = m_isBusy ? m_spinner->sizeHint().width() : 0;
    const qreal available = width() - 2 * kCornerRadius;
    // In a button 200 wide, a text of 100 and a symbol of 16 make 100 + 16 + 5 = 121. The content
    // then starts at 39.5 and the text at 60.5.
    qreal contentWidth = textWidth;
    if (symbolSize > 0)
        contentWidth += symbolSize + kSpacing;
    if (spinnerSize > 0)
        contentWidth += spinnerSize + kSpacing;
    contentWidth = std::min(contentWidth, available);

    // Laid out from the leading edge of the centred content, mirrored in right-to-left layouts.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    qreal x = (width() - contentWidth) / 2;
    // Hands out boxes in reading order, moving x past each one and its spacing. Mirrored in a
    // width of 200, a box of 20 at x = 10 begins at 170.
    const auto place = [&](qreal w) {
        const QRectF box(rightToLeft ? width() - x - w : x, 0, w, height());
        x += w + kSpacing;
        return box;
    };
    if (symbolSize > 0) {
        const QRectF box = place(symbolSize);
        const QRectF square(box.left(), (height() - symbolSize) / 2, symbolSize, symbolSize);
        Icons::icon(m_symbol, textColor).paint(&painter, square.toRect());
    }
    // When the content was capped, the text alone gives way: symbol and spinner keep their size.
    // The width is held at 0 if those two already fill the room.
    const qreal textRoom = contentWidth - (symbolSize > 0 ? symbolSize + kSpacing : 0) -
                           (spinnerSize > 0 ? spinnerSize + kSpacing : 0);
    const QRectF textBox = place(std::max<qreal>(textRoom, 0));
    painter.setPen(textColor);
    painter.setFont(font());
    painter.drawText(textBox, Qt::AlignCenter, metrics.elidedText(text(), Qt::ElideRight, textBox.width()));
    if (spinnerSize > 0) {
        const QRectF box = place(spinnerSize);
        // The indicator follows the text, whose width changes with it and the language.
        const QRect ring =
            QRectF(box.left(), (height() - spinnerSize) / 2, spinnerSize, spinnerSize).toRect();
        // Moving a child asks for another repaint, so it is done only when the place has changed;
        // the next paint then finds it settled.
        if (m_spinner->geometry() != ring)
            m_spinner->setGeometry(ring);
    }
}

} // namespace fw
