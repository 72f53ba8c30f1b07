#pragma once

#include <memory>
#include <QString>
#include <QStringList>
#include <vector>

class QTranslator;

namespace fw {

// The application's translations: Qt Linguist tables keyed by the English texts, all in the one context
// kContext, compiled to .qm files in one folder per language below the bundle's "translations" folder
// (translations/en/fernwick.qm, translations/de/...). A language folder may hold several tables; they are
// asked in file-name order. A missing folder, table or entry gives the key itself.
//
// Thread-safe; loaded tables are kept for the process.
class Localization final
{
public:
    static constexpr auto kContext = "Fernwick";
    // The language whose table holds the keys themselves, and the one used when no preferred language
    // of the system has a folder.
    static constexpr auto kDevelopmentLanguage = "en";

    // <bundle>/translations
    static QString translationsFolderPath();

    // `key` translated into `language`, a language folder name such as "en", "de" or "zh-Hans" (the
    // value of the application's language setting). A name that is not a plain folder name (anything
    // but letters, digits, "-" and "_") is not looked up.
    static QString localized(const QString& key, const QString& language);

    // Fresh copies of `language`'s tables, in the order localized() asks them: what the interface installs
    // as the application's translators, so views and localized() read the same files. None for a name
    // that localized() would not look up or a language without a folder.
    static std::vector<std::unique_ptr<QTranslator>> loadTables(const QString& language);

    // `key` in the system's language: notices, alerts and their buttons.
    static QString localizedForSystem(const QString& key);
    // The first of the system's preferred languages with a folder, else kDevelopmentLanguage.
    static QString systemLanguage();
    // The first of `uiLanguages` (as QLocale::uiLanguages() gives them) with a folder, else
    // kDevelopmentLanguage.
    static QString languageFolderFor(const QStringList& uiLanguages);

    // Forgets the loaded tables, for tests that build a bundle of their own.
    static void resetCacheForTesting();
};

} // namespace fw
