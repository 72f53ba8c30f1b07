/*
 * Fills a rounded shape with one colour and draws the button's text over it. Padding, text
 * measuring and text drawing come from StyledButton; this class adds the font, the two colours and
 * a height limit. The limit applies both to the widget and to its size hint, so layouts are never
 * asked for more than the button can take.
 */
#include "views/style/PrimaryButton.h"

#include "views/style/Colors.h"
#include "views/style/Sizes.h"

#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace fw {

namespace {

constexpr qreal kPadding = Sizes::defaultPadding;

// Starts from the application's default font and changes only weight and spacing.
QFont headlineFont()
{
    QFont font;
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, PrimaryButton::kLetterSpacing);
    return font;
}

} // namespace

PrimaryButton::PrimaryButton(const QString& text, const QColor& bgColor, QWidget* parent)
    : StyledButton(text, QMarginsF(kPadding, kPadding, kPadding, kPadding), 0, parent)
    , m_bgColor(bgColor)
    , m_textColor(Colors::white())
{
    setFont(headlineFont());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMaximumHeight(int(kMaximumHeight));
}

PrimaryButton::~PrimaryButton() = default;

void PrimaryButton::setBgColor(const QColor& color)
{
    m_bgColor = color;
    // A colour does not affect the size, so a repaint is enough.
    update();
}

void PrimaryButton::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

QSize PrimaryButton::sizeHint() const
{
    const QSize padded = StyledButton::sizeHint();
    // Only the height is capped: a padded height of 62 becomes 50, one of 44 stays.
    return QSize(padded.width(), std::min(padded.height(), int(kMaximumHeight)));
}

QSize PrimaryButton::minimumSizeHint() const
{
    return sizeHint();
}

void PrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = shapeRect();
    QPainterPath clip;
    clip.addRoundedRect(shape, cornerRadius(shape, kCornerRadius), cornerRadius(shape, kCornerRadius));
    painter.setClipPath(clip);
    painter.fillRect(shape, m_bgColor);
    drawText(painter, shape, m_textColor);
}

} // namespace fw
