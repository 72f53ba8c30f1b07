#include "backend/PreferredLanguage.h"

#include "base/SettingsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(PreferredLanguage, CodeFromChoiceAndSystem)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale simplified(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    const QLocale french(QLocale::French, QLocale::France);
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
        // A stored Simplified Chinese code reads as Traditional unless the system itself is Simplified.
        {"zh-Hans", english, "zh-Hant"},
        {"zh-Hans", simplified, "zh-Hans"},
        {"fr", simplified, "zh-Hans"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "(none)");
        if (row.stored)
            SettingsStore::standard().set("selectedLanguage", QString::fromLatin1(row.stored));
        else
            SettingsStore::standard().remove("selectedLanguage");
        EXPECT_EQ(PreferredLanguage::preferredLanguageCode(row.system), QLatin1String(row.expected));
    }
}

TEST(PreferredLanguage, DisplayNames)
{
    EXPECT_EQ(PreferredLanguage::supportedLanguages().size(), 9);
    EXPECT_EQ(PreferredLanguage::languageDisplayName("zh_CN"), QStringLiteral("简体中文"));
    EXPECT_EQ(PreferredLanguage::languageDisplayName("zh-Hans"), QStringLiteral("简体中文"));
    EXPECT_EQ(PreferredLanguage::languageDisplayName("zh_TW"), QStringLiteral("繁體中文"));
    EXPECT_EQ(PreferredLanguage::languageDisplayName("ja"), QStringLiteral("日本語"));
    EXPECT_EQ(PreferredLanguage::languageDisplayName("de"), QStringLiteral("English"));
}
