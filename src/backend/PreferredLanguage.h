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
// when there is one, else the system locale, folded onto the nine languages by supportedLanguageCode.
// With no choice stored, a Simplified Chinese system gives "zh-Hans".
QString preferredLanguageCode();
// The same against a given system locale, so the rule can be checked for any system.
QString preferredLanguageCode(const QLocale& systemLocale);

// `text` (a language code or locale name) as one of the nine codes: a code of the table as it is; other
// "zh_"/"zh-" names by their script, Simplified or Traditional; "jp"/"ja", "ar", "hi", "es", "fr" and
// "ru" by prefix; "en" for everything else.
QString supportedLanguageCode(const QString& text);

} // namespace fw::PreferredLanguage
