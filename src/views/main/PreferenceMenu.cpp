/*
 * Joins a collapsible section and a check list into a menu whose particulars come from subclasses.
 * The list holds the entries and the selection, the section holds the open state, and the
 * accessors forward to them. A clicked row ends in select(), while show and language events call
 * syncFromStore() and retranslate().
 */
#include "views/main/PreferenceMenu.h"

#include "views/main/MenuCheckList.h"
#include "views/main/MenuSection.h"

#include <QEvent>
#include <QVBoxLayout>

namespace fw {

PreferenceMenu::PreferenceMenu(LumoStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_section(new MenuSection(this))
    , m_list(new MenuCheckList)
{
    m_list->setObjectName(QStringLiteral("choices"));
    m_list->setCheckSymbols(QStringLiteral("checkmark"), QString());
    // The list was created without a parent; this call hands it to the section, which owns it from
    // here on.
    m_section->setContent(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Aligned to the top, so the section stays there when the menu is taller than it.
    layout->addWidget(m_section, 0, Qt::AlignTop);

    // The check moves and the section closes before select() runs, so a subclass finds both
    // already settled. The pure virtual hooks are not called during construction, when the
    // subclass does not exist yet.
    connect(m_list, &MenuCheckList::entryClicked, this, [this](const MenuEntry& entry) {
        setSelection(entry.name);
        m_section->setExpanded(false);
        select(entry);
    });
}

PreferenceMenu::~PreferenceMenu() = default;

bool PreferenceMenu::isMenuExpanded() const
{
    return m_section->isExpanded();
}

void PreferenceMenu::setMenuExpanded(bool expanded)
{
    m_section->setExpanded(expanded);
}

const std::optional<QString>& PreferenceMenu::selection() const
{
    return m_list->selectedName();
}

const QList<MenuEntry>& PreferenceMenu::entries() const
{
    return m_list->entries();
}

void PreferenceMenu::setSelection(const std::optional<QString>& name)
{
    m_list->setSelectedName(name);
}

void PreferenceMenu::setEntries(QList<MenuEntry> entries)
{
    m_list->setEntries(std::move(entries));
}

void PreferenceMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs on each show event, so a value that changed while the menu was hidden is picked up.
    syncFromStore();
}

void PreferenceMenu::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
