#include "views/main/SeverListView.h"

#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "base/Clock.h"
#include "base/MainQueue.h"
#include "base/StandardOutput.h"
#include "base/Utils.h"
#include "core/ApiRequest.h"
#include "core/ClashCommand.h"
#include "views/main/LoadingView.h"
#include "views/main/ServerView.h"
#include "views/style/Colors.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kRowSpacing = 1;

} // namespace

SeverListView::SeverListView(LumoStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_lastUpdateTimestamp(Clock::nowSeconds())
    , m_scroll(new QScrollArea(this))
    , m_list(new QWidget)
    , m_rows(new QVBoxLayout(m_list))
    , m_emptyMessage(new QLabel(m_list))
    , m_loading(new LoadingView(LoadingType::Process, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_list);
    // The list lies on the view's own background; setWidget() gives it a filled one.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);

    const int padding = int(Sizes::defaultPadding);
    m_rows->setContentsMargins(padding, padding, padding, padding);
    m_rows->setSpacing(kRowSpacing);

    m_emptyMessage->setObjectName(QStringLiteral("emptyMessage"));
    m_emptyMessage->setAlignment(Qt::AlignCenter);
    m_emptyMessage->setWordWrap(true);
    TextStyle::apply(m_emptyMessage, TextStyle::H4);

    m_loading->hide();

    connect(&store, &LumoStore::serversChanged, this, &SeverListView::rebuild);
    connect(&store, &LumoStore::outboundTagsChanged, this, &SeverListView::rebuild);
    connect(&store, &LumoStore::nodeNameDictChanged, this, &SeverListView::rebuild);
    connect(&store, &LumoStore::accountChanged, this, &SeverListView::retranslate);
    rebuild();
}

SeverListView::~SeverListView() = default;

QList<ServerItem> SeverListView::rows() const
{
    const ServerRows servers = m_store.servers();
    QList<ServerItem> rows;
    for (const QString& tag : m_store.outboundTags()) {
        const auto row = servers.constFind(tag);
        if (row != servers.constEnd())
            rows.append(*row);
    }
    return rows;
}

void SeverListView::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (item->widget() != m_emptyMessage)
            delete item->widget();
        delete item;
    }

    const bool empty = m_store.servers().isEmpty();
    m_emptyMessage->setVisible(empty);
    if (empty) {
        m_rows->addStretch();
        m_rows->addWidget(m_emptyMessage);
        m_rows->addStretch();
        retranslate();
        return;
    }

    const NodeNameDict names = m_store.nodeNameDict();
    QPointer<LumoStore> store(&m_store);
    for (const ServerItem& row : rows()) {
        auto* view =
            new ServerView(row, names.value(row.name, row.name), [this, store](const ServerItem& item) {
                MainQueue::async([store, item] { selectServer(store, item); });
                Q_EMIT dismissRequested();
                if (isWindow())
                    close();
            });
        m_rows->addWidget(view);
    }
    m_rows->addStretch();
}

void SeverListView::retranslate()
{
    m_emptyMessage->setText(m_store.account().is_vip
                                ? fw::tr("Your server list is empty, please refresh and try again...")
                                : fw::tr("You are not a VIP yet, please recharge and try again..."));
}

void SeverListView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SeverListView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::current() == ColorScheme::dark ? Colors::darkBackground()
                                                                   : Colors::lightBackground());
}

void SeverListView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is not a new showing.
    if (!event->spontaneous())
        refreshIfNeeded(QPointer<SeverListView>(this));
}

void SeverListView::setProcessing(bool processing)
{
    m_processing += processing ? 1 : -1;
    m_loading->setVisible(m_processing > 0);
    if (m_processing > 0)
        m_loading->raise();
}

QCoro::Task<> SeverListView::refreshIfNeeded(QPointer<SeverListView> view)
{
    view->setProcessing(true);
    if (Clock::nowSeconds() - view->m_lastUpdateTimestamp > double(kRefreshInterval.count())) {
        QCoro::Task<SessionResult> fetch = view->m_store.sessionRefresh().fetch();
        const SessionResult result = co_await std::move(fetch);
        if (!view)
            co_return;
        if (!result.ok && result.code == kSessionExpiredCode)
            view->presentExpiredAlert(result);
        view->m_lastUpdateTimestamp = Clock::nowSeconds();
    }
    view->setProcessing(false);
    StandardOutput::printLine(QStringLiteral("Server List Load finish"));
}

void SeverListView::selectServer(QPointer<LumoStore> store, const ServerItem& item)
{
    if (!store)
        return;
    store->setCurrentServerTag(item.name);
    const QString group = store->currentGroupTag();
    StandardOutput::printLine(QStringLiteral("server: ") + item.name);
    StandardOutput::printLine(QStringLiteral("group: ") + group);
    ApiRequest::shared().updateProxyGroup(
        group, item.name, [group, name = item.name](const CoreReply& reply) {
            ClashCommand::logSelectProxyGroupResult(reply.isNoContent(), group, name);
        });
}

void SeverListView::presentExpiredAlert(const SessionResult& result)
{
    const QString message = result.message.value_or(QString()).isEmpty()
                                ? QLatin1String(trNoop("Your session has expired. Please log in again."))
                                : *result.message;
    QPointer<LumoStore> store(&m_store);
    Utils::present(Utils::alert(
        QLatin1String(trNoop("Error")), message,
        [store] {
            if (store)
                LocalSignOut::perform(*store);
        },
        m_store.localeIdentifier()));
}

} // namespace fw
