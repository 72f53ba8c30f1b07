/*
 * Decides which page the settings window shows and swaps it in beside the sidebar. The choice
 * rests on m_writtenPage, the page last written to the store since the window appeared, and
 * without one on the sign-in state. A click in the sidebar is not acted on directly: it goes to
 * the store, whose signal comes back to pageWritten(), the same path as a write from elsewhere.
 * showPage() then removes the old page, has the new one built and follows its title. While
 * m_isShown is false, changes in the store are ignored.
 */
#include "views/settings/ConfigureView.h"

#include "backend/LumoStore.h"
#include "views/settings/PageSidebar.h"
#include "views/settings/PageTable.h"
#include "views/style/Colors.h"
#include "views/style/Divider.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kTitleVerticalPadding = 10;
constexpr int kTitleHorizontalPadding = 16;

} // namespace

ConfigureView::ConfigureView(LumoStore& store, PageMaker makePage, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_makePage(std::move(makePage))
    , m_sidebar(new PageSidebar(this))
    , m_divider(new Divider(Qt::Vertical, this))
    , m_title(new QLabel(this))
    , m_detail(new QWidget(this))
{
    setObjectName(QStringLiteral("ConfigureView"));

    m_divider->setObjectName(QStringLiteral("divider"));
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setContentsMargins(kTitleHorizontalPadding, kTitleVerticalPadding, kTitleHorizontalPadding,
                                kTitleVerticalPadding);
    TextStyle::apply(m_title, TextStyle::BoldParagraph);
    applyDirection();
    m_detail->setObjectName(QStringLiteral("detail"));
    auto* detail = new QVBoxLayout(m_detail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    detail->addWidget(m_title);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sidebar);
    layout->addWidget(m_divider);
    layout->addWidget(m_detail, 1);

    connect(m_sidebar, &PageSidebar::pageChosen, &m_store, &LumoStore::setSelectPage);
    connect(&m_store, &LumoStore::selectPageWritten, this, &ConfigureView::pageWritten);
    connect(&m_store, &LumoStore::isLoginChanged, this, [this] {
        // Nothing is lost by skipping this while the window is closed: appear() applies the
        // sign-in state anew.
        if (!m_isShown)
            return;
        applyColumnRule();
        // A page written since the window appeared stays through a sign-in or sign-out; without
        // one the page changes with the state.
        showPage();
    });
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
    setColumnVisibility(ColumnVisibility::all);
}

ConfigureView::~ConfigureView() = default;

// `all` and `doubleColumn` have the same effect here; `detailOnly` alone hides the sidebar and its
// divider.
void ConfigureView::setColumnVisibility(ColumnVisibility visibility)
{
    m_columnVisibility = visibility;
    const bool sidebar = visibility != ColumnVisibility::detailOnly;
    m_sidebar->setVisible(sidebar);
    m_divider->setVisible(sidebar);
}

QSize ConfigureView::minimumSizeHint() const
{
    // Room for the largest page under its title and beside the sidebar, whichever page shows now: the
    // window keeps one size from page to page.
    const QSize page = PageTable::largestPageMinimum();
    // isHidden() tells whether the sidebar itself was hidden. isVisible() would also be false
    // before the window opens, and the minimum would then lack the sidebar's width.
    const int sidebar = m_sidebar->isHidden() ? 0 : m_sidebar->minimumWidth() + Divider::kThickness;
    const QSize largest(sidebar + page.width(), m_title->sizeHint().height() + page.height());
    // Width and height are raised separately: a need of 700 by 400 becomes 700 by 480.
    return QWidget::minimumSizeHint().expandedTo(largest).expandedTo(QSize(kMinimumWidth, kMinimumHeight));
}

QSize ConfigureView::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(minimumSizeHint());
}

std::optional<PageType> ConfigureView::shownPage() const
{
    // m_pageType keeps its value after leavePage(), so the widget decides whether a page is shown.
    return m_page ? m_pageType : std::nullopt;
}

QString ConfigureView::navigationTitle() const
{
    return m_title->text();
}

void ConfigureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window opening, not coming back from the task bar.
    if (!event->spontaneous())
        appear();
}

void ConfigureView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A window that is merely minimised keeps its page and whatever was typed in it.
    if (!event->spontaneous())
        disappear();
}

void ConfigureView::appear()
{
    m_isShown = true;
    m_writtenPage.reset();
    applyColumnRule();
    showPage();
}

void ConfigureView::disappear()
{
    m_isShown = false;
    m_writtenPage.reset();
    leavePage();
}

void ConfigureView::applyColumnRule()
{
    setColumnVisibility(m_store.isLogin() ? ColumnVisibility::doubleColumn : ColumnVisibility::detailOnly);
}

void ConfigureView::pageWritten(PageType page)
{
    if (!m_isShown)
        return;
    m_writtenPage = page;
    showPage();
}

PageType ConfigureView::pageToShow() const
{
    if (m_writtenPage)
        return *m_writtenPage;
    return m_store.isLogin() ? PageType::setting : PageType::account;
}

void ConfigureView::showPage()
{
    const PageType page = pageToShow();
    m_sidebar->setShownPage(page);
    // Asking for the page already on show leaves its widget and contents alone. The check of
    // m_page is needed because m_pageType still names the last page after the window closed.
    if (m_page && m_pageType == page)
        return;
    // Without this the old page would stay in the layout beside the new one, with m_page no longer
    // pointing at it.
    leavePage();
    m_pageType = page;
    // The page may call back after this view is gone; the guarded pointer is null by then.
    const QPointer<ConfigureView> self(this);
    m_page = m_makePage(page, [self] {
        if (!self)
            return;
        // Back to the page of the sign-in state, as when the window opened.
        self->m_writtenPage.reset();
        // Signed in this leads to PageType::setting, signed out to PageType::account. If the
        // calling page is that page already, it stays.
        self->showPage();
    });
    // A maker that returns null gets an empty page, so the lines below can count on a widget.
    if (!m_page)
        m_page = new QWidget;
    m_page->setObjectName(m_page->objectName().isEmpty() ? QStringLiteral("page") : m_page->objectName());
    m_page->installEventFilter(this);
    // The layout makes the page a child of m_detail, which then owns it. The stretch gives it the
    // height left under the title.
    static_cast<QVBoxLayout*>(m_detail->layout())->addWidget(m_page, 1);
    showTitle();
}

void ConfigureView::leavePage()
{
    if (!m_page)
        return;
    QWidget* page = m_page;
    // Cleared before hide(), so that anything the hiding sets off already finds no page shown, and
    // the leaving page can no longer change the title.
    m_page = nullptr;
    page->hide();
    // A page may be leaving from inside one of its own handlers (the feedback page's "Done").
    page->deleteLater();
}

void ConfigureView::showTitle()
{
    QString title = m_page ? m_page->windowTitle() : QString();
    // The page's own window title wins; the table's title fills in for a page that sets none.
    if (title.isEmpty() && m_pageType)
        title = fw::tr(PageTable::row(*m_pageType).title);
    m_title->setText(title);
}

bool ConfigureView::eventFilter(QObject* watched, QEvent* event)
{
    // A page may rename itself while it shows, as FeedbackView does when it sets its title again
    // in a new language.
    if (watched == m_page && event->type() == QEvent::WindowTitleChange)
        showTitle();
    return QWidget::eventFilter(watched, event);
}

void ConfigureView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        showTitle();
    else if (event->type() == QEvent::LayoutDirectionChange)
        applyDirection();
}

void ConfigureView::applyDirection()
{
    // A label aligns a text by the text's own direction: a web page's English title would stand at the
    // left of a right-to-left window. The title keeps to the window's leading edge.
    m_title->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                          (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
}

void ConfigureView::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = Theme::current();
    QPainter painter(this);
    painter.fillRect(rect(), Colors::windowBackground(scheme));
}

} // namespace fw
