#include "views/main/ServerSelect.h"

#include "views/main/MenuCheckList.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/main/MenuStyle.h"
#include "views/main/NodeSelection.h"
#include "views/style/Sizes.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QVBoxLayout>

namespace fw {

ServerSelect::ServerSelect(LumoStore& store, MenuBarCore& core, bool isServerMenuExpanded, bool removePadding,
                           QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_section(new MenuSection(this))
    , m_list(new MenuCheckList)
    , m_selection(new NodeSelection(store, core, this))
{
    m_section->setObjectName(QStringLiteral("nodeSection"));
    m_list->setObjectName(QStringLiteral("nodeList"));
    MenuSectionHeader* header = m_section->header();
    header->setBold(true);
    if (!removePadding)
        header->setHorizontalInset(MenuStyle::horizontalPadding + int(Sizes::defaultPadding));

    m_list->setMaximumVisibleHeight(MenuStyle::nodeListMaxHeight);
    m_list->setCheckSymbols(QStringLiteral("checkmark.circle.fill"), QStringLiteral("circle"));
    m_list->setTextOf(
        [this](const MenuEntry& entry) { return displayName(m_store.nodeNameDict(), entry.name); });
    m_list->setDotOf([this](const MenuEntry& entry) -> std::optional<QColor> {
        const ServerRows servers = m_store.servers();
        const auto row = servers.constFind(entry.name);
        if (row == servers.cend())
            return std::nullopt;
        return delayColor(row->delay, Theme::current());
    });
    m_section->setContent(m_list);
    m_section->setExpanded(isServerMenuExpanded);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_section);

    connect(m_list, &MenuCheckList::entryClicked, this, [this](const MenuEntry& entry) {
        m_selection->select(entry.name, [this] { m_section->setExpanded(false); });
    });
    connect(&m_store, &LumoStore::serversChanged, this, &ServerSelect::rebuildEntries);
    connect(&m_store, &LumoStore::currentServerTagChanged, this, [this] {
        m_list->setSelectedName(m_store.currentServerTag());
        updateHeader();
    });
    // Another mode selects in another group of the core: show what that one uses.
    connect(&m_store, &LumoStore::proxyModeChanged, m_selection, &NodeSelection::showNodeInUse);
    connect(&m_store, &LumoStore::nodeNameDictChanged, this, [this] {
        updateHeader();
        m_list->refresh();
    });

    retranslate();
    updateHeader();
}

ServerSelect::~ServerSelect() = default;

QString ServerSelect::displayName(const NodeNameDict& translations, const QString& name)
{
    return translations.value(name, name);
}

QColor ServerSelect::delayColor(qint64 delay, ColorScheme scheme)
{
    if (delay == 0)
        return Qt::transparent;
    if (delay < kSlowDelayMs)
        return MenuStyle::green(scheme);
    if (delay < kVerySlowDelayMs)
        return MenuStyle::yellow(scheme);
    return MenuStyle::orange(scheme);
}

bool ServerSelect::isServerMenuExpanded() const
{
    return m_section->isExpanded();
}

void ServerSelect::setServerMenuExpanded(bool expanded)
{
    m_section->setExpanded(expanded);
}

const QList<MenuEntry>& ServerSelect::serverMenuEntries() const
{
    return m_list->entries();
}

const std::optional<QString>& ServerSelect::selectedServer() const
{
    return m_list->selectedName();
}

void ServerSelect::rebuildEntries()
{
    const ServerRows servers = m_store.servers();
    const QStringList tags = m_store.outboundTags();
    QList<MenuEntry> entries;
    entries.reserve(tags.size());
    for (const QString& tag : tags) {
        const auto row = servers.constFind(tag);
        if (row != servers.cend())
            entries.append(MenuEntry{row->name, std::nullopt, std::nullopt});
    }
    m_list->setEntries(std::move(entries));
}

void ServerSelect::syncFromStore()
{
    m_list->setSelectedName(m_store.currentServerTag());
    rebuildEntries();
}

void ServerSelect::updateHeader()
{
    m_section->header()->setValue(displayName(m_store.nodeNameDict(), m_store.currentServerTag()));
}

void ServerSelect::retranslate()
{
    m_section->header()->setText(fw::tr("Node List"));
}

void ServerSelect::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    syncFromStore();
    m_selection->showNodeInUse();
}

void ServerSelect::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
