/*
 * Checks the base helpers from the outside: address validation, alerts, text read from the bundle
 * and the lookup of translated strings. Alert tests give the call a callback and poll with
 * waitUntil until it has run, as the answer may come after the call returns. Translation tests
 * build a bundle of their own under the test root, point the bundle environment variable at it and
 * compile small tables with lrelease before they ask for a string. The localization cache is reset
 * around each of these, so no table outlives its test.
 */
#include "base/Utils.h"

#include "base/Localization.h"
#include "base/Paths.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTranslator>

using namespace fw;

namespace {

// QFile::open() makes no folders, so the parents come first. A failed ASSERT leaves only this
// function: the caller runs on, with the test already marked as failed.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A bundle of our own with one language table, compiled by the same lrelease as the build uses.
class LocalizationTest : public testing::Test
{
protected:
    // Only a path at this point; the folder appears when a test first writes a file or compiles a
    // table into it.
    QString bundle = test::TestEnvironment::root() + QStringLiteral("/bundle");

    void SetUp() override
    {
        qputenv(Paths::kBundleDirEnv, QFile::encodeName(bundle));
        Localization::resetCacheForTesting();
    }
    void TearDown() override { Localization::resetCacheForTesting(); }

    // The source goes beside the bundle and the result into it: "de" and "views" give de-views.ts
    // under the root and translations/de/views.qm in the bundle. `messages` is pasted into the XML
    // as it is, so it must hold complete, already escaped message elements.
    void compileTable(const QString& language, const QString& table, const QByteArray& messages)
    {
        const QString source = test::TestEnvironment::root() + "/" + language + "-" + table + ".ts";
        writeFile(
            source,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"" +
                language.toUtf8() + "\">\n<context>\n<name>Fernwick</name>\n" + messages +
                "</context>\n</TS>\n");
        const QString output = bundle + "/translations/" + language + "/" + table + ".qm";
        QDir().mkpath(QFileInfo(output).path());
        const QString lrelease = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
        // execute() blocks until the tool has ended, so the table is complete on return. A tool
        // that cannot be started gives a negative code and fails here too.
        ASSERT_EQ(QProcess::execute(lrelease, {"-silent", source, "-qm", output}), 0);
    }
};

} // namespace

TEST(Utils, EmailTable)
{
    struct Row
    {
        const char* text;
        bool valid;
    };
    // Blanks and line ends around an address are ignored, while inside it they are refused. The
    // last label needs 2 to 64 letters: "c" is too short, the row with 64 letters passes and the
    // one with 65 fails, and the digit in "co1" is no letter.
    const Row rows[] = {
        {"user@example.com", true},
        {"first.last+tag%x_y-z@sub.example-mail.org", true},
        {"  user@example.com \n", true},
        {"\tuser@example.com\r\n", true},
        {"user@example.c", false},
        {"user@example.abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcd", true},
        {"user@example.abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcde", false},
        {"user@localhost", false},
        {"us er@example.com", false},
        {"user@exa mple.com", false},
        {"@example.com", false},
        {"user@", false},
        {"user@@example.com", false},
        {"user@example.com.", false},
        {"user@example.co1", false},
        {"usér@example.com", false},
        {"", false},
        {"user@example.com\nother@example.com", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utils::isValidEmail(QString::fromUtf8(row.text)), row.valid) << row.text;
}

TEST(Utils, AlertsGoThroughThePresenterWithOneOkButton)
{
    ScriptedAlertPresenter alerts;
    bool closed = false;
    Utils::showAlert("Please enable the location service", [&] { closed = true; });
    ASSERT_TRUE(test::waitUntil([&] { return closed; }));
    ASSERT_EQ(alerts.presented().size(), 1);
    EXPECT_EQ(alerts.presented().first().messageText, "Please enable the location service");
    EXPECT_EQ(alerts.presented().first().buttons, QStringList{"OK"});
    EXPECT_EQ(alerts.presented().first().style, AlertStyle::warning);

    int actions = 0;
    // Building an alert shows nothing yet: the request can be examined first, and the action runs
    // only after present() has handed it over.
    const auto alert = Utils::alert(
        "Error", "Server Error", [&] { ++actions; }, "en");
    EXPECT_EQ(alert.request.messageText, "Error");
    EXPECT_EQ(alert.request.informativeText, "Server Error");
    // The alert tells of something that went wrong, and looks it.
    EXPECT_EQ(alert.request.style, AlertStyle::warning);
    Utils::present(alert);
    ASSERT_TRUE(test::waitUntil([&] { return actions == 1; }));
}

TEST(Utils, AlertWithoutPresenterIsNotShownAndStillCompletes)
{
    // Zero means "not answered yet", so the wait ends only with another value; a completion with
    // button index 0 would time out instead of passing.
    int answer = 0;
    AlertPresenter::show(Utils::okAlert("m", "i", AlertStyle::informational),
                         [&](int index) { answer = index; });
    ASSERT_TRUE(test::waitUntil([&] { return answer != 0; }));
    EXPECT_EQ(answer, AlertPresenter::kNotShown);
}

TEST(Utils, SmallOperations)
{
    EXPECT_EQ(Utils::platformName(), "Linux");
    EXPECT_FALSE(Utils::osVersionString().isEmpty());
    EXPECT_EQ(Utils::bundlePath(), Paths::bundleFolderPath());
    EXPECT_TRUE(QDateTime::fromString(Utils::currentDateTimeString(), "yyyy-MM-dd HH:mm:ss").isValid());
}

TEST_F(LocalizationTest, LoadBundleTextReadsUtf8AndRefusesTheRest)
{
    writeFile(bundle + "/notes.txt", "grüße\n");
    // The bytes FF and FE occur in no valid UTF-8 text, so this file can be opened and still gives
    // nullopt, just like a missing one.
    writeFile(bundle + "/broken.txt", "\xff\xfe");
    EXPECT_EQ(Utils::loadBundleText("notes", "txt"), QString::fromUtf8("grüße\n"));
    EXPECT_EQ(Utils::loadBundleText("broken", "txt"), std::nullopt);
    EXPECT_EQ(Utils::loadBundleText("missing", "txt"), std::nullopt);
}

TEST_F(LocalizationTest, LooksUpTheNamedLanguageAndFallsBackToTheKey)
{
    compileTable(
        "de", "fernwick",
        "<message><source>Benchmark Finished!</source><translation>Benchmark "
        "beendet!</translation></message>\n"
        "<message><source>Unfinished</source><translation type=\"unfinished\"></translation></message>\n");
    compileTable("de", "views",
                 "<message><source>Setting</source><translation>Einstellungen</translation></message>\n");

    EXPECT_EQ(Localization::localized("Benchmark Finished!", "de"), "Benchmark beendet!");
    // A second table of the same language is asked too.
    EXPECT_EQ(Localization::localized("Setting", "de"), "Einstellungen");
    // No entry, an unfinished entry, no such language: the key itself.
    EXPECT_EQ(Localization::localized("Not in any table", "de"), "Not in any table");
    // The entry exists but its translation is empty; the caller must get the key, not a blank
    // label.
    EXPECT_EQ(Localization::localized("Unfinished", "de"), "Unfinished");
    EXPECT_EQ(Localization::localized("Benchmark Finished!", "fr"), "Benchmark Finished!");
    EXPECT_EQ(Localization::localized("Benchmark Finished!", ""), "Benchmark Finished!");

    // The interface gets its own copies of the same tables, in the same order.
    const auto tables = Localization::loadTables("de");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables.at(0)->translate(Localization::kContext, "Benchmark Finished!"), "Benchmark beendet!");
    EXPECT_EQ(tables.at(1)->translate(Localization::kContext, "Setting"), "Einstellungen");
    // Where localized() answers with the key, loadTables() reports an unknown language as an empty
    // list.
    EXPECT_TRUE(Localization::loadTables("fr").empty());
}

TEST_F(LocalizationTest, LanguageNamesNeverLeaveTheTranslationsFolder)
{
    // A table placed where "../x" would lead: never read.
    compileTable("x", "fernwick", "<message><source>OK</source><translation>Oui</translation></message>\n");
    // compileTable() can write only below translations, so the table is made there and then moved
    // out. A lookup that simply joined "../x" to the folder would now find "Oui".
    QDir().rename(bundle + "/translations/x", bundle + "/x");
    // "de/../../x" resolves on disk only if de exists: two steps up from translations/de is the
    // bundle, where x now lies. Without the folder the lookup would fail for another reason than
    // the refused name.
    QDir().mkpath(bundle + "/translations/de");
    EXPECT_EQ(Localization::localized("OK", "../x"), "OK");
    EXPECT_EQ(Localization::localized("OK", "de/../../x"), "OK");
    EXPECT_EQ(Localization::localized("OK", "/abs"), "OK");
    // In many regular expressions "$" also matches before a final line break, so this name shows
    // that the whole text is checked.
    EXPECT_EQ(Localization::localized("OK", "x\n"), "OK");
    // Nor are the tables the interface installs.
    EXPECT_TRUE(Localization::loadTables("../x").empty());
    EXPECT_TRUE(Localization::loadTables("de/../../x").empty());
}

TEST(Localization, TheBuildShipsTheEnglishTable)
{
    Localization::resetCacheForTesting();
    const QString folder = Localization::translationsFolderPath() + "/en";
    QTranslator translator;
    ASSERT_TRUE(translator.load(folder + "/fernwick.qm")) << qPrintable(folder);
    // English texts equal their keys, so localized() would look right even without a table.
    // QTranslator gives an empty string for an unknown key, which makes this line the proof that
    // the entry is there.
    EXPECT_EQ(translator.translate(Localization::kContext, "Start Fernwick Fail!"), "Start Fernwick Fail!");
    EXPECT_EQ(Localization::localized("Config loading Fail!", "en"), "Config loading Fail!");
}

// The list is in order of preference. German finds no folder, so that row goes on to Arabic and
// not straight to English; English is the answer only when no entry matches, as for Portuguese or
// an empty list.
TEST(Localization, TheSystemLanguageFindsTheBuiltFolder)
{
    // What QLocale::uiLanguages() offers for each desktop locale, and the folder it must find.
    const QList<std::pair<QStringList, QString>> cases{
        {{"zh-Hans-CN", "zh-CN", "zh"}, "zh-Hans"},
        {{"zh-Hant-TW", "zh-TW", "zh"}, "zh-Hant"},
        {{"fr-FR", "fr"}, "fr"},
        {{"pt-BR", "pt"}, "en"},
        {{"de-DE", "de", "ar-EG", "ar"}, "ar"},
        {{}, "en"},
    };
    for (const auto& [uiLanguages, folder] : cases)
        EXPECT_EQ(Localization::languageFolderFor(uiLanguages), folder)
            << uiLanguages.join(' ').toStdString();
}
