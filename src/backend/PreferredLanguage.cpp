#include "backend/PreferredLanguage.h"

#include "base/StandardOutput.h"
#include "base/SettingsStore.h"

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

QString preferredLanguageCode(const QLocale& systemLocale)
{
    QString text;
    if (const auto stored = SettingsStore::standard().stringValue(QLatin1String(kSelectedLanguageKey))) {
        text = *stored;
    } else {
        StandardOutput::printLine(QStringLiteral("getPreferredLocale ") + systemLocale.name());
        text = systemLocale.name();
    }
    if (systemLocale.language() == QLocale::Chinese &&
        systemLocale.script() == QLocale::SimplifiedChineseScript)
        return QStringLiteral("zh-Hans");
    if (text.startsWith(QLatin1String("zh_")) || text.startsWith(QLatin1String("zh-")))
        return QStringLiteral("zh-Hant");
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
