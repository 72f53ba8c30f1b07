/*
 * Checks how a language code is chosen from the saved selectedLanguage and a system locale, and
 * how locale names are reduced to supported codes and display names. The first test passes the
 * locale in but shares the standard settings with the code under test, so it sets or removes the
 * key before each call.
 */
#include "backend/PreferredLanguage.h"

#include "base/SettingsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

// A saved name wins over the system and loses its region, so es_MX gives es; jp is accepted for
// ja. An unsupported language, saved or from the system, gives en, as de does.
TEST(PreferredLanguage, CodeFromChoiceAndSystem)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale simplified(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale traditional(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    struct Row
    {
        const char* stored; // nullptr: nothing stored
        QLocale system;
        const char* expected;
    };
    const Row rows[] = {
        {"fr", english, "fr"},
        {"ja_JP", english, "ja"},
        {"jp", english, "ja"},
        {"ar", english, "ar"},
        {"hi", english, "hi"},
        {"es_MX", english, "es"},
        {"ru", english, "ru"},
        {"en", english, "en"},
        {"de", english, "en"},
        {nullptr, german, "en"},
        {nullptr, french, "fr"},
        {"zh-Hant", english, "zh-Hant"},
        // A code of the table is taken as it is: Simplified stays Simplified on any system.
        {"zh-Hans", english, "zh-Hans"},
        {"zh-Hans", simplified, "zh-Hans"},
        {"zh-Hant", simplified, "zh-Hant"},
        // Other Chinese names go by their script.
        {"zh_CN", english, "zh-Hans"},
        {"zh_TW", english, "zh-Hant"},
        {"zh-HK", english, "zh-Hant"},
        // The user's choice comes before the system locale.
        {"fr", simplified, "fr"},
        {"en", simplified, "en"},
        {nullptr, simplified, "zh-Hans"},
        {nullptr, traditional, "zh-Hant"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "(none)");
        // Rows without a saved name have to remove the key, or the choice of the previous row
        // would still win.
        if (row.stored)
            SettingsStore::standard().set("selectedLanguage", QString::fromLatin1(row.stored));
        else
            SettingsStore::standard().remove("selectedLanguage");
        EXPECT_EQ(PreferredLanguage::preferredLanguageCode(row.system), QLatin1String(row.expected));
    }
}

// Display names accept locale names as well as table codes, so zh_CN and zh-Hans give the same
// text. An unsupported name shows the name of the fallback, English.
TEST(PreferredLanguage, DisplayNames)
{
    EXPECT_EQ(PreferredLanguage::supportedLanguages().size(), 9);
    EXPECT_EQ(PreferredLanguage::languageDisplayName("zh_CN"), QStringLiteral("简体中文"));
    EXPECT_EQ(PreferredLanguage::languageDisplayName("zh-Hans"), QStringLiteral("简体中文"));
    EXPECT_EQ(PreferredLanguage::languageDisplayName("zh_TW"), QStringLiteral("繁體中文"));
    EXPECT_EQ(PreferredLanguage::languageDisplayName("ja"), QStringLiteral("日本語"));
    EXPECT_EQ(PreferredLanguage::languageDisplayName("de"), QStringLiteral("English"));
}

TEST(PreferredLanguage, SupportedCodeOfAnyName)
{
    // A code of the table must map to itself, or a saved choice would change when it is read back.
    for (const auto& [code, name] : PreferredLanguage::supportedLanguages())
        EXPECT_EQ(PreferredLanguage::supportedLanguageCode(code), code);
    EXPECT_EQ(PreferredLanguage::supportedLanguageCode("ru_RU"), "ru");
    // The script decides and the region is dropped.
    EXPECT_EQ(PreferredLanguage::supportedLanguageCode("zh-Hans-SG"), "zh-Hans");
    // Plain zh names neither script nor region, so it falls back to en just as an empty name does.
    EXPECT_EQ(PreferredLanguage::supportedLanguageCode("zh"), "en");
    EXPECT_EQ(PreferredLanguage::supportedLanguageCode(""), "en");
}
