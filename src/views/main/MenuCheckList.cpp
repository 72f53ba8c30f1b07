/*
 * Paints a scrolling list of rows of one fixed height and turns mouse positions into row indexes.
 * No widget exists per row: rowAt and rowGeometry convert between viewport coordinates and rows
 * from the row height and the scroll bar's value, and painting, hovering and clicking rest on
 * them. Hover and press are kept as indexes and fall with a new set of entries, while the
 * selection is kept as a name and outlives it. Setters only store their value and ask for a
 * repaint or a new layout.
 */
#include "views/main/MenuCheckList.h"

#include "views/main/MenuStyle.h"
#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Theme.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace fw {

namespace {

constexpr auto kDotSymbol = "record.circle.fill";

} // namespace

MenuCheckList::MenuCheckList(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_maximumVisibleHeight(MenuStyle::nodeListMaxHeight)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The fixed vertical policy makes sizeHint the list's height, so whatever changes that hint
    // has to call updateGeometry.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(MenuStyle::rowHeight);
    setFont(MenuStyle::rowFont(font()));
}

MenuCheckList::~MenuCheckList() = default;

void MenuCheckList::setCheckSymbols(const QString& selected, const QString& unselected)
{
    m_selectedSymbol = selected;
    m_unselectedSymbol = unselected;
    viewport()->update();
}

void MenuCheckList::setTextOf(TextOf textOf)
{
    m_textOf = std::move(textOf);
    viewport()->update();
}

void MenuCheckList::setDotOf(DotOf dotOf)
{
    m_dotOf = std::move(dotOf);
    viewport()->update();
}

void MenuCheckList::setMaximumVisibleHeight(int height)
{
    m_maximumVisibleHeight = height;
    updateGeometry();
}

void MenuCheckList::setEntries(QList<MenuEntry> entries)
{
    // The height hint depends on the number of entries, not on their content, so the same count
    // needs a repaint but no new layout.
    const bool sameHeight = entries.size() == m_entries.size();
    m_entries = std::move(entries);
    // Both indexes refer to the old rows; kept, they could point at another entry or past the end
    // of a shorter list.
    m_hovered = -1;
    m_pressed = -1;
    updateScrollRange();
    if (!sameHeight)
        updateGeometry();
    viewport()->update();
}

void MenuCheckList::setSelectedName(const std::optional<QString>& name)
{
    if (name == m_selected)
        return;
    // The name need not belong to an entry: then no row is marked, until entries that contain it
    // are set.
    m_selected = name;
    viewport()->update();
}

void MenuCheckList::refresh()
{
    viewport()->update();
}

// Gives the first match, or -1 when no entry has the name.
int MenuCheckList::indexOf(const QString& name) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (m_entries.at(row).name == name)
            return row;
    }
    return -1;
}

QString MenuCheckList::rowText(int row) const
{
    const MenuEntry& entry = m_entries.at(row);
    return m_textOf ? m_textOf(entry) : entry.name;
}

std::optional<QColor> MenuCheckList::rowDot(int row) const
{
    return m_dotOf ? m_dotOf(m_entries.at(row)) : std::nullopt;
}

bool MenuCheckList::isRowSelected(int row) const
{
    return m_selected && m_entries.at(row).name == *m_selected;
}

// Scrolls no further than needed. With rows 24 high, a viewport of 100 and no scrolling, row 7
// starts at 168 and ends at 192, so the bar goes to 92 and the row lies at 76 to 100. The row must
// be a valid index.
QRect MenuCheckList::rowRect(int row)
{
    QScrollBar* bar = verticalScrollBar();
    const int top = row * MenuStyle::rowHeight;
    if (top < bar->value())
        bar->setValue(top);
    else if (top + MenuStyle::rowHeight > bar->value() + viewport()->height())
        bar->setValue(top + MenuStyle::rowHeight - viewport()->height());
    return rowGeometry(row);
}

QRect MenuCheckList::rowGeometry(int row) const
{
    return QRect(0, row * MenuStyle::rowHeight - verticalScrollBar()->value(), viewport()->width(),
                 MenuStyle::rowHeight);
}

int MenuCheckList::contentHeight() const
{
    return rowCount() * MenuStyle::rowHeight;
}

int MenuCheckList::rowAt(int y) const
{
    // Division rounds towards zero, so without this check a position just above the viewport, such
    // as -5 in an unscrolled list, would count as row 0.
    if (y < 0)
        return -1;
    const int row = (y + verticalScrollBar()->value()) / MenuStyle::rowHeight;
    return row < rowCount() ? row : -1;
}

QSize MenuCheckList::sizeHint() const
{
    // An empty list asks for no height at all. Beyond the maximum the list stops growing and
    // scrolls instead.
    return QSize(MenuStyle::minimumWidth, std::min(contentHeight(), m_maximumVisibleHeight));
}

QSize MenuCheckList::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

// The range ends where the last row touches the viewport's bottom: ten rows of 24 in a viewport of
// 100 give 0 to 140. It depends on the row count and the viewport's height, so setEntries and
// resizeEvent both call it. QScrollBar pulls a value beyond the new range back into it.
void MenuCheckList::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
}

void MenuCheckList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void MenuCheckList::setHovered(int row)
{
    if (row == m_hovered)
        return;
    m_hovered = row;
    viewport()->update();
}

// Handles the mouse for the viewport. A click is a left press and a left release on the same row,
// so dragging to another row before letting go cancels it.
bool MenuCheckList::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        setHovered(rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
        return true;
    case QEvent::Leave:
        setHovered(-1);
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            m_pressed = rowAt(mouse->position().toPoint().y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = rowAt(mouse->position().toPoint().y());
        const bool clicked = mouse->button() == Qt::LeftButton && row >= 0 && row == m_pressed;
        // The press is over with any button's release, and it is forgotten before the signal
        // reaches the owner.
        m_pressed = -1;
        if (clicked)
            Q_EMIT entryClicked(m_entries.at(row));
        return true;
    }
    // Painting, resizing and the wheel reach their handlers through the base class. A double click
    // is an event type of its own and also goes there, so m_pressed stays -1 for its second
    // release and entryClicked is emitted once.
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void MenuCheckList::paintEvent(QPaintEvent* event)
{
    if (m_entries.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = Theme::current();
    const QColor text = Colors::textColor(scheme);
    const QIcon selectedIcon = Icons::icon(m_selectedSymbol, text);
    const QIcon unselectedIcon =
        m_unselectedSymbol.isEmpty() ? QIcon() : Icons::icon(m_unselectedSymbol, MenuStyle::gray());
    // Rows with the same dot colour share one icon during this paint.
    QHash<QRgb, QIcon> dots;
    const QFontMetrics metrics = fontMetrics();
    const Qt::LayoutDirection direction = layoutDirection();
    const QRect area = viewport()->rect();
    const auto visual = [&](const QRect& logical) { return QStyle::visualRect(direction, area, logical); };

    const QRect exposed = event->rect();
    // An exposed strip below the last row gives -1, which must not be used as an index.
    const int first = std::max(0, rowAt(exposed.top()));
    for (int row = first; row < rowCount(); ++row) {
        const QRect bounds = rowGeometry(row);
        if (bounds.top() > exposed.bottom())
            break;
        if (row == m_hovered || row == m_pressed)
            MenuStyle::paintHighlight(painter, bounds, scheme);

        // Laid out left to right, then mirrored for right-to-left languages.
        const int middle = bounds.center().y();
        const QRect image(MenuStyle::highlightInset + MenuStyle::rowImagePadding,
                          middle - MenuStyle::rowImageSize / 2, MenuStyle::rowImageSize,
                          MenuStyle::rowImageSize);
        const QIcon& check = isRowSelected(row) ? selectedIcon : unselectedIcon;
        if (!check.isNull())
            check.paint(&painter, visual(image));

        int trailing = bounds.right() - MenuStyle::horizontalPadding;
        // QRect::right() is the last pixel inside, hence the ones added and subtracted. With
        // trailing at 189, a padding of 4 and a dot of 8, the dot covers 178 to 185; a spacing of
        // 6 then ends the label at 171.
        if (const std::optional<QColor> dot = rowDot(row)) {
            const QRect place(trailing - MenuStyle::dotTrailingPadding - MenuStyle::dotSize + 1,
                              middle - MenuStyle::dotSize / 2, MenuStyle::dotSize, MenuStyle::dotSize);
            // A transparent dot is not painted, but the label is still shortened below, so texts
            // keep the same trailing edge whether or not their dot shows.
            if (dot->alpha() > 0) {
                auto found = dots.find(dot->rgba());
                if (found == dots.end())
                    found = dots.insert(dot->rgba(), Icons::icon(QLatin1String(kDotSymbol), *dot));
                found->paint(&painter, visual(place));
            }
            trailing = place.left() - MenuStyle::rowSpacing - 1;
        }

        const int left = image.right() + 1 + MenuStyle::rowImagePadding;
        // In a very narrow list the image and the dot can leave no room; the width then stays at 0
        // instead of going negative.
        const QRect label(left, bounds.top(), std::max(0, trailing - left + 1), bounds.height());
        painter.setPen(text);
        painter.drawText(visual(label),
                         int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)),
                         metrics.elidedText(rowText(row), Qt::ElideRight, label.width()));
    }
}

} // namespace fw
