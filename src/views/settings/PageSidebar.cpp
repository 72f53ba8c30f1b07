/*
 * Lists the pages of PageTable with a header before each group and draws both kinds of row with
 * its own delegate. An item keeps its untranslated key, and a page row its page as well; having a
 * page is what tells it from a header when it is measured, painted or looked up. retranslate()
 * turns the keys into text and then fits the list's width to the delegate's size hints. A choice
 * by the user leaves through reportSelection() as pageChosen(), while setShownPage() raises
 * m_marking so that its own change of selection is not reported.
 */
#include "views/settings/PageSidebar.h"

#include "views/settings/PageTable.h"
#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <cmath>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace fw {

namespace {

// The item data that tell rows apart: the key the text is translated from, and a page row's page.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPageRole = Qt::UserRole + 1;

// The whole list stands this far in from its leading edge; the headers stand out of it again.
constexpr int kListLeadingPadding = 10;
// Cancels the list's padding for headers: their text starts at 10 - 10 + 8 = 8 pixels, a page
// row's symbol at 10 + 8 = 18.
constexpr int kHeaderOutset = 10;
constexpr int kEdgePadding = 8;
constexpr int kRowHeight = 30;
constexpr int kHeaderHeight = 28;
constexpr int kSymbolSize = 16;
constexpr int kSymbolSpacing = 8;
constexpr int kTextPadding = 8;
constexpr qreal kMarkCornerRadius = 6;
// A page row's width beside its title: the list's padding, the mark's, the symbol and its spacing.
constexpr int kRowWidthAroundTitle =
    kListLeadingPadding + kTextPadding + kSymbolSize + kSymbolSpacing + kTextPadding + kEdgePadding;

class PageRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Must add up the same paddings as paint(), or titles are elided in a list that was made wide
    // enough for them. A header needs its text plus 16 pixels, a page row its title plus 58.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool header = !index.data(kPageRole).isValid();
        // Rounded up: a title drawn in its exact room is never elided for a fraction of a pixel.
        const QFontMetricsF metrics(header ? headerFont(option.font) : option.font);
        const int text = int(std::ceil(metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString())));
        const int width = header ? kListLeadingPadding - kHeaderOutset + kTextPadding + text + kEdgePadding
                                 : text + kRowWidthAroundTitle;
        return QSize(width, header ? kHeaderHeight : kRowHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ColorScheme scheme = Theme::current();
        const Qt::LayoutDirection direction = option.direction;
        // Everything is laid out left to right here and mirrored for right-to-left at the end.
        const auto visual = [&](const QRect& rect) {
            // Leaves the rectangle alone for left to right; otherwise flips it within the row, so
            // a symbol 18 pixels from the left edge lands 18 from the right.
            return QStyle::visualRect(direction, option.rect, rect);
        };
        const QString text = index.data(Qt::DisplayRole).toString();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);

        if (!index.data(kPageRole).isValid()) {
            const QRect area =
                option.rect.adjusted(kListLeadingPadding - kHeaderOutset + kTextPadding, 0, -kEdgePadding, 0);
            painter->setFont(headerFont(option.font));
            painter->setPen(Colors::secondaryLabel(scheme));
            painter->drawText(visual(area), Qt::AlignBottom | Qt::AlignLeading | Qt::TextSingleLine,
                              painter->fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
            painter->restore();
            return;
        }

        const bool marked = option.state & QStyle::State_Selected;
        // One pixel is left free above and below: a 30-pixel row holds a 28-pixel mark, and the
        // marks of neighbouring rows would stand two pixels apart.
        const QRect mark = option.rect.adjusted(kListLeadingPadding, 1, -kEdgePadding, -1);
        if (marked) {
            QPainterPath path;
            path.addRoundedRect(QRectF(visual(mark)), kMarkCornerRadius, kMarkCornerRadius);
            painter->fillPath(path, Colors::primary());
        }
        const QColor foreground = marked ? Colors::white() : Colors::textColor(scheme);
        const QColor symbolColor = marked ? Colors::white() : Colors::primary();

        // The centre of an even height rounds down, hence the + 1. In a row starting at 0 the mark
        // covers 1 to 28 with its centre at 14, so the symbol starts at 14 - 8 + 1 = 7 and has 7
        // pixels free on both sides.
        const QRect symbol(mark.left() + kTextPadding, mark.center().y() - kSymbolSize / 2 + 1, kSymbolSize,
                           kSymbolSize);
        const QString symbolName =
            QLatin1String(PageTable::row(PageType(index.data(kPageRole).toInt())).symbol);
        Icons::icon(symbolName, symbolColor).paint(painter, visual(symbol));

        // QRect::right() is the last pixel inside, so + 1 steps past the symbol: it covers 18 to
        // 33, and the title starts at 34 + 8 = 42.
        const QRect textArea(symbol.right() + 1 + kSymbolSpacing, mark.top(),
                             PageSidebar::titleRoom(option.rect.width()), mark.height());
        painter->setFont(option.font);
        painter->setPen(foreground);
        painter->drawText(visual(textArea), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, textArea.width()));
        painter->restore();
    }

    static QFont headerFont(QFont font)
    {
        font.setPixelSize(int(Sizes::caption));
        return font;
    }
};

} // namespace

PageSidebar::PageSidebar(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("sidebar"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new PageRowDelegate(this));
    // paintEvent() fills the background itself.
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    // A header is added wherever the group differs from the row before, so the rows of a group
    // must be neighbours in PageTable; a group split in two would get two headers. The text is
    // compared, not the pointer.
    const char* group = nullptr;
    for (const PageTable::Row& row : PageTable::rows()) {
        if (!group || qstrcmp(group, row.group) != 0) {
            group = row.group;
            auto* header = new QListWidgetItem(this);
            header->setData(kKeyRole, QLatin1String(row.group));
            // Enabled but not selectable, so a header keeps its normal look and cannot become the
            // chosen row.
            header->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QListWidgetItem(this);
        item->setData(kKeyRole, QLatin1String(row.title));
        item->setData(kPageRole, int(row.page));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }

    connect(this, &QListWidget::itemSelectionChanged, this, &PageSidebar::reportSelection);
    // The colours are read while painting, so a new scheme needs no more than a repaint.
    connect(&Theme::shared(), &Theme::schemeChanged, viewport(), qOverload<>(&QWidget::update));
    // Must follow the loop: it gives the rows their first text and measures them for the width.
    retranslate();
}

PageSidebar::~PageSidebar() = default;

int PageSidebar::titleRoom(int rowWidth)
{
    // With 58 pixels taken by paddings and symbol, a row 200 wide leaves 142 for the title.
    return rowWidth - kRowWidthAroundTitle;
}

QListWidgetItem* PageSidebar::itemOf(PageType page) const
{
    for (int i = 0; i < count(); ++i) {
        // A header yields no page, and an empty optional never equals a page, so headers are
        // passed over.
        if (pageOf(item(i)) == page)
            return item(i);
    }
    return nullptr;
}

// Empty for a header and for a null item alike.
std::optional<PageType> PageSidebar::pageOf(const QListWidgetItem* item)
{
    const QVariant page = item ? item->data(kPageRole) : QVariant();
    if (!page.isValid())
        return std::nullopt;
    return PageType(page.toInt());
}

void PageSidebar::setShownPage(std::optional<PageType> page)
{
    // Selecting a row emits itemSelectionChanged before the call returns, so the flag has to be up
    // around both branches. Without it, marking a page would be reported as if the user had chosen
    // it.
    m_marking = true;
    QListWidgetItem* row = page ? itemOf(*page) : nullptr;
    if (row)
        setCurrentItem(row);
    else
        clearSelection();
    m_marking = false;
}

std::optional<PageType> PageSidebar::shownPage() const
{
    const QList<QListWidgetItem*> marked = selectedItems();
    return marked.isEmpty() ? std::nullopt : pageOf(marked.first());
}

void PageSidebar::reportSelection()
{
    if (m_marking)
        return;
    // A selection that became empty is not reported.
    if (const std::optional<PageType> page = shownPage())
        Q_EMIT pageChosen(*page);
}

void PageSidebar::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // The platform's font for item views reaches the list only when it is polished, after it measured
    // its titles once; the width follows every font that comes.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        retranslate();
}

void PageSidebar::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class opens its own on the same
        // viewport; two painters may not be active on one widget. The fill comes first so that the
        // rows are drawn over it.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), Colors::secondaryBackground(Theme::current()));
    }
    QListWidget::paintEvent(event);
}

void PageSidebar::retranslate()
{
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* row = item(i);
        // The text is set before the row is measured, because the delegate's size hint reads it
        // back from the item.
        row->setText(fw::tr(row->data(kKeyRole).toString()));
        widest = qMax(widest, sizeHintForIndex(indexFromItem(row)).width());
    }
    // As wide as its longest title in the language shown.
    setFixedWidth(widest + frameWidth() * 2);
}

} // namespace fw
