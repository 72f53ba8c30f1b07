#pragma once

#include "models/PageType.h"

#include <optional>
#include <QListWidget>

namespace fw {

// The settings window's sidebar: the pages of PageTable under their grey group headers ("General",
// "Account", "Other"). Only the page rows can be chosen; a header is a plain row. The row of the page
// the window shows is marked; choosing another row (a click, or the keyboard) only reports it, the window
// decides what it shows and marks that page.
class PageSidebar final : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageSidebar)

public:
    explicit PageSidebar(QWidget* parent = nullptr);
    ~PageSidebar() override;

    // Marks the row of `page`, or none, without reporting it.
    void setShownPage(std::optional<PageType> page);
    std::optional<PageType> shownPage() const;

    // The row of `page`.
    QListWidgetItem* itemOf(PageType page) const;
    static std::optional<PageType> pageOf(const QListWidgetItem* item);
    // The width a page row's title has in a row `rowWidth` wide.
    static int titleRoom(int rowWidth);

Q_SIGNALS:
    void pageChosen(fw::PageType page);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    void reportSelection();

    bool m_marking = false;
};

} // namespace fw
