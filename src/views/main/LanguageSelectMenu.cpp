/*
 * Fills a preference menu with the supported languages and keeps it in step with the store's
 * locale. A choice is only written to the store by select; the check mark and the header's value
 * follow when the store reports localeIdentifierChanged. The rows come from syncFromStore, while
 * the header's texts come from retranslate.
 */
#include "views/main/LanguageSelectMenu.h"

#include "backend/LumoStore.h"
#include "backend/PreferredLanguage.h"
#include "views/main/MenuCheckList.h"
#include "views/main/MenuSection.h"
#include "views/main/MenuSectionHeader.h"
#include "views/main/MenuStyle.h"
#include "views/style/Tr.h"

#include <algorithm>

namespace fw {

LanguageSelectMenu::LanguageSelectMenu(LumoStore& store, QWidget* parent)
    : PreferenceMenu(store, parent)
{
    setObjectName(QStringLiteral("LanguageSelectMenu"));
    MenuSectionHeader* header = section()->header();
    header->setSymbol(QStringLiteral("globe"));
    header->setHorizontalInset(MenuStyle::horizontalPadding - MenuStyle::preferenceHeaderInset);
    // Entries carry the language code as their name, so selecting and comparing work on codes;
    // only the painted text is the display name.
    list()->setTextOf(
        [](const MenuEntry& entry) { return PreferredLanguage::languageDisplayName(entry.name); });
    // The header's title and value both depend on the locale, and the check mark has to move as
    // well, whoever changed the locale.
    connect(&store, &LumoStore::localeIdentifierChanged, this, [this] {
        retranslate();
        setSelection(this->store().localeIdentifier());
    });
    // A virtual call made while the base class is constructed does not reach this override, so the
    // header gets its first texts here.
    retranslate();
}

LanguageSelectMenu::~LanguageSelectMenu() = default;

void LanguageSelectMenu::select(const MenuEntry& entry)
{
    store().setLocaleIdentifier(entry.name);
}

void LanguageSelectMenu::syncFromStore()
{
    QStringList codes;
    for (const auto& language : PreferredLanguage::supportedLanguages())
        codes.append(language.first);
    // By the codes' plain text, not by the names shown.
    std::sort(codes.begin(), codes.end());
    QList<MenuEntry> entries;
    for (const QString& code : codes)
        entries.append(MenuEntry{code, std::nullopt, std::nullopt});
    setEntries(std::move(entries));
    setSelection(store().localeIdentifier());
}

void LanguageSelectMenu::retranslate()
{
    MenuSectionHeader* header = section()->header();
    header->setText(fw::tr("App Language"));
    header->setValue(PreferredLanguage::languageDisplayName(store().localeIdentifier()));
}

} // namespace fw
