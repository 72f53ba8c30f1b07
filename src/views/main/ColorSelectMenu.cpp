/*
 * Offers three colour schemes and keeps the menu in step with the store. A choice is only written
 * to the store; the store's change signal then updates the header and the selected row, so a
 * change made elsewhere shows up in the same way.
 */
#include "views/main/ColorSelectMenu.h"

#include "backend/LumoStore.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/main/MenuStyle.h"
#include "views/style/Tr.h"

namespace fw {

namespace {

// These untranslated names also identify the rows: the entries are built from them, select()
// compares with them and currentName() returns them. Translating an entry's name would make
// select() miss its match.
constexpr auto kSystem = trNoop("System");
constexpr auto kLight = trNoop("Light");
constexpr auto kDark = trNoop("Dark");

} // namespace

ColorSelectMenu::ColorSelectMenu(LumoStore& store, QWidget* parent)
    : PreferenceMenu(store, parent)
{
    setObjectName(QStringLiteral("ColorSelectMenu"));
    MenuSectionHeader* header = section()->header();
    header->setSymbol(QStringLiteral("sun.min"));
    header->setHorizontalInset(MenuStyle::horizontalPadding - MenuStyle::preferenceHeaderInset);
    QList<MenuEntry> entries;
    for (const char* name : {kSystem, kLight, kDark})
        entries.append(MenuEntry{QLatin1String(name), std::nullopt, std::nullopt});
    setEntries(std::move(entries));
    // Both calls are needed: retranslate() renews the value in the header, syncFromStore() the
    // selected row.
    connect(&store, &LumoStore::colorSchemeChanged, this, [this] {
        retranslate();
        syncFromStore();
    });
    retranslate();
}

ColorSelectMenu::~ColorSelectMenu() = default;

// Returns the key, not the translation. With a dark scheme in the store the result is "Dark",
// which setSelection() takes as it is and retranslate() passes through fw::tr() for the header.
QString ColorSelectMenu::currentName() const
{
    const std::optional<ColorScheme> scheme = store().colorScheme();
    if (!scheme)
        return QLatin1String(kSystem);
    return QLatin1String(*scheme == ColorScheme::light ? kLight : kDark);
}

// A name that is neither "System" nor "Light" counts as dark, so a fourth entry would need its own
// branch here.
void ColorSelectMenu::select(const MenuEntry& entry)
{
    if (entry.name == QLatin1String(kSystem))
        store().setColorScheme(std::nullopt);
    else if (entry.name == QLatin1String(kLight))
        store().setColorScheme(ColorScheme::light);
    else
        store().setColorScheme(ColorScheme::dark);
}

void ColorSelectMenu::syncFromStore()
{
    setSelection(currentName());
}

void ColorSelectMenu::retranslate()
{
    MenuSectionHeader* header = section()->header();
    header->setText(fw::tr("Color Scheme"));
    header->setValue(fw::tr(currentName()));
}

} // namespace fw
