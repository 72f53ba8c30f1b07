#pragma once

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

namespace fw::PreferredLanguage {

// The interface languages: code and the language's own name, nine entries.
const QList<QPair<QString, QString>>& supportedLanguages();

// The own name of a language code: "zh_CN" and "zh-Hans" give Simplified Chinese, other "zh_"/"zh-"
// codes Traditional Chinese, unknown codes "English".
QString languageDisplayName(const QString& code);

// The interface language code, also sent as "Accept-Language": the user's choice ("selectedLanguage")
// or the system locale folded onto the nine languages; a Simplified Chinese system always gives "zh-Hans".
QString preferredLanguageCode();
// The same against a given system locale, so the rule can be checked for any system.
QString preferredLanguageCode(const QLocale& systemLocale);

} // namespace fw::PreferredLanguage
