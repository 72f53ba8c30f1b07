#pragma once

#include "views/main/MenuEntry.h"

#include <functional>
#include <optional>
#include <QAbstractScrollArea>
#include <QList>

namespace fw {

// A selectable list of a menu: one row per entry, the entry whose name is the selection marked with a
// check image, scrolling once the rows reach the maximum height. Each row shows a text taken from its
// entry (by default the name) and, where the list has a dot source, a small dot at the trailing edge.
// A click on a row reports its entry; the list never changes the selection itself, its owner does.
//
// The rows are painted, not widgets: a list of a thousand nodes costs a thousand entries and paints
// only the rows in view.
class MenuCheckList final : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuCheckList)

public:
    using TextOf = std::function<QString(const MenuEntry& entry)>;
    // None: the row has no dot. A transparent colour keeps the dot's place without showing it.
    using DotOf = std::function<std::optional<QColor>(const MenuEntry& entry)>;

    explicit MenuCheckList(QWidget* parent = nullptr);
    ~MenuCheckList() override;

    // The check image of the selected row and, when not empty, of the others.
    void setCheckSymbols(const QString& selected, const QString& unselected);
    void setTextOf(TextOf textOf);
    void setDotOf(DotOf dotOf);
    void setMaximumVisibleHeight(int height);

    const QList<MenuEntry>& entries() const { return m_entries; }
    void setEntries(QList<MenuEntry> entries);
    const std::optional<QString>& selectedName() const { return m_selected; }
    void setSelectedName(const std::optional<QString>& name);
    // Paints the rows again, after what the text or dot sources read has changed.
    void refresh();

    // What the rows show, by row.
    int rowCount() const { return int(m_entries.size()); }
    int indexOf(const QString& name) const;
    QString rowText(int row) const;
    std::optional<QColor> rowDot(int row) const;
    bool isRowSelected(int row) const;
    // The row's place in the viewport, after scrolling it into view.
    QRect rowRect(int row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void entryClicked(const fw::MenuEntry& entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight() const;
    int rowAt(int y) const;
    QRect rowGeometry(int row) const;
    void updateScrollRange();
    void setHovered(int row);

    QList<MenuEntry> m_entries;
    std::optional<QString> m_selected;
    QString m_selectedSymbol;
    QString m_unselectedSymbol;
    TextOf m_textOf;
    DotOf m_dotOf;
    int m_maximumVisibleHeight;
    int m_hovered = -1;
    int m_pressed = -1;
};

} // namespace fw
