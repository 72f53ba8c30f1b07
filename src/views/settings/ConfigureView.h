#pragma once

#include "models/PageType.h"

#include <functional>
#include <optional>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace fw {

class LumoStore;
class PageSidebar;

// The content of the settings window: the page sidebar and, beside it, the page shown with its title
// above it. Signed in, both columns show; signed out, the page alone (the account page's landing screen
// to begin with), and the columns follow every sign-in and sign-out while the window is open.
//
// Which page: every write of the store's `selectPage` shows that page, also a write of the page the store
// held already (the menu-bar window opens the window and then writes the page it wants). Until one comes
// after the window appeared, the page of the sign-in state shows: the General page signed in, the account
// page signed out. A click in the sidebar writes `selectPage`. Every showing builds its page afresh; the
// page goes away with the next one, and when the window closes.
//
// The store's colour scheme and language reach the window through the application's theme and interface
// language; the window and its pages follow both at once.
class ConfigureView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfigureView)

public:
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 480;

    // Which columns of the split view show.
    enum class ColumnVisibility
    {
        all,
        doubleColumn,
        detailOnly,
    };

    // Builds the page of `page`; a page that wants to be left calls `dismiss`.
    using PageMaker = std::function<QWidget*(PageType page, std::function<void()> dismiss)>;

    ConfigureView(LumoStore& store, PageMaker makePage, QWidget* parent = nullptr);
    ~ConfigureView() override;

    ColumnVisibility columnVisibility() const { return m_columnVisibility; }
    void setColumnVisibility(ColumnVisibility visibility);

    // The page shown now, and its widget (none while the window is closed).
    std::optional<PageType> shownPage() const;
    QWidget* page() const { return m_page; }
    // The title over the page: the page's own.
    QString navigationTitle() const;
    PageSidebar* sidebar() const { return m_sidebar; }

    // At least kMinimumWidth by kMinimumHeight, and what the largest page needs beside the sidebar, so
    // that every page fits without the window growing.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window appeared: the columns of the sign-in state and the page of the sign-in state.
    void appear();
    void disappear();
    void applyColumnRule();
    void pageWritten(PageType page);
    // The page written after the window appeared, else the page of the sign-in state.
    PageType pageToShow() const;
    void showPage();
    void leavePage();
    void showTitle();
    void applyDirection();

    LumoStore& m_store;
    PageMaker m_makePage;
    ColumnVisibility m_columnVisibility = ColumnVisibility::all;
    bool m_isShown = false;
    std::optional<PageType> m_writtenPage;
    PageSidebar* m_sidebar;
    QWidget* m_divider;
    QLabel* m_title;
    QWidget* m_detail;
    QPointer<QWidget> m_page;
    std::optional<PageType> m_pageType;
};

} // namespace fw
