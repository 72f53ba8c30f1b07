/*
 * Paints a clickable header line and reports the size it needs. The setters store what is shown
 * and request a repaint, and also a new layout where the width may change. Size hint and painting
 * use the same measures and fonts, so a header given its hinted width shows its texts whole.
 * Painting works inwards from the edges: chevron first, then symbol, and title and value share
 * what remains.
 */
#include "views/main/MenuSectionHeader.h"

#include "views/main/MenuStyle.h"
#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Theme.h"

#include <QPainter>
#include <QStyle>

namespace fw {

namespace {

// In degrees, as QPainter::rotate() takes them; positive turns clockwise on screen.
constexpr qreal kQuarterTurn = 90;

} // namespace

MenuSectionHeader::MenuSectionHeader(QWidget* parent)
    : QAbstractButton(parent)
    , m_inset(MenuStyle::horizontalPadding)
{
    // Makes Qt repaint the header when the pointer enters or leaves, which paintEvent() needs as
    // it reads underMouse() for the highlight.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

MenuSectionHeader::~MenuSectionHeader() = default;

void MenuSectionHeader::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

void MenuSectionHeader::setBold(bool bold)
{
    m_bold = bold;
    updateGeometry();
    update();
}

void MenuSectionHeader::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    updateGeometry();
    update();
}

void MenuSectionHeader::setExpanded(bool expanded)
{
    // Only a repaint is needed, because the chevron takes the same square in both states. The
    // owning section is not told: the call comes from there.
    m_expanded = expanded;
    update();
}

void MenuSectionHeader::setHorizontalInset(int inset)
{
    m_inset = inset;
    updateGeometry();
    update();
}

QFont MenuSectionHeader::titleFont() const
{
    return m_bold ? MenuStyle::boldFont(font()) : font();
}

int MenuSectionHeader::leadingWidth() const
{
    return m_symbol.isEmpty() ? 0 : MenuStyle::headerIconSize + MenuStyle::rowSpacing;
}

QSize MenuSectionHeader::sizeHint() const
{
    // With an inset of 14, no symbol and a title 60 wide this gives 28 + 0 + 60 + 6 + 10 = 104; a
    // value 40 wide adds 6 + 40, making 150.
    int width = 2 * m_inset + leadingWidth() + MenuStyle::textWidth(titleFont(), text()) +
                MenuStyle::rowSpacing + MenuStyle::chevronSize;
    if (!m_value.isEmpty())
        width += MenuStyle::rowSpacing + MenuStyle::textWidth(font(), m_value);
    return QSize(width, MenuStyle::rowHeight);
}

QSize MenuSectionHeader::minimumSizeHint() const
{
    // Title and value are left out since both can be elided; the inset and the chevron are what
    // must fit.
    return QSize(2 * m_inset + MenuStyle::chevronSize, MenuStyle::rowHeight);
}

void MenuSectionHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ColorScheme scheme = Theme::current();
    if (underMouse() || isDown())
        MenuStyle::paintHighlight(painter, rect(), scheme);

    const Qt::LayoutDirection direction = layoutDirection();
    // All rectangles below are computed as for left-to-right and mirrored only when drawn, so the
    // arithmetic on `content` must stay in logical coordinates.
    const auto visual = [&](const QRect& logical) { return QStyle::visualRect(direction, rect(), logical); };
    QRect content = rect().adjusted(m_inset, 0, -m_inset, 0);
    const int middle = content.center().y();

    // The chevron at the trailing edge; turned a quarter towards the bottom while open (the other way
    // round when the symbol is mirrored for right-to-left).
    const QRect chevron(content.right() - MenuStyle::chevronSize + 1, middle - MenuStyle::chevronSize / 2,
                        MenuStyle::chevronSize, MenuStyle::chevronSize);
    painter.save();
    const QRect shown = visual(chevron);
    // Moving the origin to the chevron's centre makes the rotation turn it in place. The save and
    // restore around this keep the turn away from the symbol and texts drawn later.
    painter.translate(shown.center());
    if (m_expanded)
        painter.rotate(direction == Qt::RightToLeft ? -kQuarterTurn : kQuarterTurn);
    Icons::icon(QStringLiteral("chevron.right"), MenuStyle::gray())
        .paint(&painter, QRect(-shown.width() / 2, -shown.height() / 2, shown.width(), shown.height()));
    painter.restore();
    // QRect::right() is the last pixel inside, hence the extra 1. In a row 270 wide with inset 14
    // the chevron covers 246 to 255 and the content now ends at 239, a gap of 6.
    content.setRight(chevron.left() - MenuStyle::rowSpacing - 1);

    if (!m_symbol.isEmpty()) {
        const QRect symbol(content.left(), middle - MenuStyle::headerIconSize / 2, MenuStyle::headerIconSize,
                           MenuStyle::headerIconSize);
        Icons::icon(m_symbol, MenuStyle::gray()).paint(&painter, visual(symbol));
        content.setLeft(symbol.right() + 1 + MenuStyle::rowSpacing);
    }

    const QFontMetrics titleMetrics(titleFont());
    // The title has priority: it gets its full width up to all the remaining space, and the value
    // is elided into what is left after it.
    const int titleWidth = std::min(MenuStyle::textWidth(titleFont(), text()), content.width());
    if (!m_value.isEmpty()) {
        const QRect value = content.adjusted(titleWidth + MenuStyle::rowSpacing, 0, 0, 0);
        painter.setPen(MenuStyle::gray());
        painter.drawText(visual(value),
                         int(QStyle::visualAlignment(direction, Qt::AlignRight | Qt::AlignVCenter)),
                         fontMetrics().elidedText(m_value, Qt::ElideRight, value.width()));
    }
    // Set only after the value is drawn, so that the value keeps the widget's own font, with which
    // it was measured.
    painter.setFont(titleFont());
    painter.setPen(Colors::textColor(scheme));
    painter.drawText(visual(QRect(content.left(), content.top(), titleWidth, content.height())),
                     int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)),
                     titleMetrics.elidedText(text(), Qt::ElideRight, titleWidth));
}

} // namespace fw
