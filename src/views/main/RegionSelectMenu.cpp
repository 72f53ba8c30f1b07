#include "views/main/RegionSelectMenu.h"

#include "backend/LumoStore.h"
#include "base/StandardOutput.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/style/Tr.h"

namespace fw {

namespace {

constexpr auto kAuto = trNoop("Auto");

} // namespace

RegionSelectMenu::RegionSelectMenu(LumoStore& store, QWidget* parent)
    : PreferenceMenu(store, parent)
{
    setObjectName(QStringLiteral("RegionSelectMenu"));
    connect(&store, &LumoStore::regionListChanged, this, [this] {
        StandardOutput::printLine(QStringLiteral("on region list change ") +
                                  this->store().regionList().join(QStringLiteral(", ")));
        rebuildEntries();
    });
    connect(&store, &LumoStore::selectedRegionChanged, this, [this] {
        retranslate();
        setSelection(this->store().selectedRegion().value_or(QLatin1String(kAuto)));
    });
    retranslate();
}

RegionSelectMenu::~RegionSelectMenu() = default;

void RegionSelectMenu::select(const MenuEntry& entry)
{
    if (entry.name == QLatin1String(kAuto))
        store().setSelectedRegion(std::nullopt);
    else
        store().setSelectedRegion(entry.name);
}

void RegionSelectMenu::syncFromStore()
{
    setSelection(store().selectedRegion().value_or(QLatin1String(kAuto)));
    rebuildEntries();
}

void RegionSelectMenu::rebuildEntries()
{
    QList<MenuEntry> entries{MenuEntry{QLatin1String(kAuto), std::nullopt, std::nullopt}};
    for (const QString& region : store().regionList())
        entries.append(MenuEntry{region, std::nullopt, std::nullopt});
    setEntries(std::move(entries));
}

void RegionSelectMenu::retranslate()
{
    MenuSectionHeader* header = section()->header();
    header->setText(fw::tr("Region"));
    const std::optional<QString> region = store().selectedRegion();
    header->setValue(region ? *region : fw::tr(kAuto));
}

} // namespace fw
