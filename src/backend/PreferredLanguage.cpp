/*
 * Folds arbitrary language codes and locale names onto the fixed table of interface languages.
 * preferredLanguageCode picks the source text, the stored choice or the system locale, and
 * supportedLanguageCode maps it to a table code. languageDisplayName goes the other way, from a
 * code to the name shown. The table is the one list that the exact matches of both directions rely
 * on.
 */
#include "backend/PreferredLanguage.h"

#include "base/SettingsStore.h"
#include "base/StandardOutput.h"

namespace fw::PreferredLanguage {

namespace {

constexpr auto kSelectedLanguageKey = "selectedLanguage";

} // namespace

const QList<QPair<QString, QString>>& supportedLanguages()
{
    static const QList<QPair<QString, QString>> languages{
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("zh-Hans"), QStringLiteral("简体中文")},
        {QStringLiteral("zh-Hant"), QStringLiteral("繁體中文")},
        {QStringLiteral("ar"), QStringLiteral("العربية")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
        {QStringLiteral("hi"), QStringLiteral("हिन्दी")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("ru"), QStringLiteral("Русский")},
        {QStringLiteral("es"), QStringLiteral("Español")},
    };
    return languages;
}

// Outside Chinese the match is exact, so "fr_FR" gives "English" while "fr" gives "Français". Fold
// a locale name with supportedLanguageCode first.
QString languageDisplayName(const QString& code)
{
    QString key = code;
    if (code == QLatin1String("zh_CN") || code == QLatin1String("zh-Hans"))
        key = QStringLiteral("zh-Hans");
    else if (code.startsWith(QLatin1String("zh_")) || code.startsWith(QLatin1String("zh-")))
        key = QStringLiteral("zh-Hant");
    for (const auto& [language, name] : supportedLanguages()) {
        if (language == key)
            return name;
    }
    return QStringLiteral("English");
}

QString preferredLanguageCode()
{
    return preferredLanguageCode(QLocale::system());
}

// A stored choice is folded as well and wins even when it is unknown: a stored "de" gives "en"
// without a look at the system locale.
QString preferredLanguageCode(const QLocale& systemLocale)
{
    // The user's choice comes first: the system locale only speaks when nothing was chosen.
    if (const auto stored = SettingsStore::standard().stringValue(QLatin1String(kSelectedLanguageKey)))
        return supportedLanguageCode(*stored);
    StandardOutput::printLine(QStringLiteral("getPreferredLocale ") + systemLocale.name());
    // The script is asked here because name() holds only language and territory. A Simplified
    // system set to Hong Kong is named "zh_HK", which the folding below would take for
    // Traditional.
    if (systemLocale.language() == QLocale::Chinese &&
        systemLocale.script() == QLocale::SimplifiedChineseScript)
        return QStringLiteral("zh-Hans");
    return supportedLanguageCode(systemLocale.name());
}

QString supportedLanguageCode(const QString& text)
{
    // A code of the table stands for itself: "zh-Hans" must not fall into the Chinese prefix rule below.
    for (const auto& [language, name] : supportedLanguages()) {
        if (language == text)
            return language;
    }
    // QLocale fills in the usual script when the text has none: "zh_TW" gives "zh-Hant", "zh_SG"
    // gives "zh-Hans".
    if (text.startsWith(QLatin1String("zh_")) || text.startsWith(QLatin1String("zh-"))) {
        // "zh_CN", "zh-Hans-SG" and the like are written in Simplified characters, the rest in Traditional.
        return QLocale(text).script() == QLocale::SimplifiedChineseScript ? QStringLiteral("zh-Hans")
                                                                          : QStringLiteral("zh-Hant");
    }
    // No entry is the start of another, so their order does not matter. "fr_CA" gives "fr";
    // English needs no entry because it is the fallback.
    static const QList<QPair<const char*, const char*>> prefixes{
        {"jp", "ja"}, {"ja", "ja"}, {"ar", "ar"}, {"hi", "hi"}, {"es", "es"}, {"fr", "fr"}, {"ru", "ru"},
    };
    for (const auto& [prefix, code] : prefixes) {
        if (text.startsWith(QLatin1String(prefix)))
            return QLatin1String(code);
    }
    return QStringLiteral("en");
}

} // namespace fw::PreferredLanguage
