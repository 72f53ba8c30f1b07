/*
 * Checks how RemoteConfigManager names, stores and refreshes remote configurations. Table tests
 * cover its static helpers, which answer without the shared instance. The other tests put raw
 * values into the standard settings store first and then ask for the shared manager, which loads
 * the list, takes over a legacy address and decides on automatic refresh from what it finds there.
 * Results are read back from the manager, the store and the log.
 */
#include "config/RemoteConfigManager.h"

#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "ConfigTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace fw;
using fw::test::loggedText;

namespace {

SettingsStore& store()
{
    return SettingsStore::standard();
}

} // namespace

// A plain name is a single path component. A leading or inner dot is fine, but the empty name, .
// and .., both kinds of slash and an embedded null character are refused. That last row joins a
// QChar because a C string literal would end at the null.
TEST(RemoteConfigManager, PlainNameTable)
{
    const struct
    {
        QString name;
        bool plain;
    } rows[] = {
        {"home", true},
        {"Home Lab", true},
        {".bashrc", true},
        {"a.b", true},
        {"日本", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {QString("a") + QChar(0) + "b", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(RemoteConfigManager::isPlainName(row.name), row.plain) << row.name.toStdString();
}

TEST(RemoteConfigManager, SuggestedFilenameTable)
{
    const QUrl url("https://sub.example/api/v1/client/subscribe?token=x");
    // filename* wins over filename when it decodes, and its bytes are read in the named charset:
    // %E9 in iso-8859-1 is é. In a quoted value a backslash escapes the next character and a
    // semicolon does not end the parameter.
    const struct
    {
        QByteArray header;
        std::optional<QString> name;
    } rows[] = {
        {"attachment; filename=\"Home Lab.yaml\"", "Home Lab.yaml"},
        {"attachment; filename=plain.yaml", "plain.yaml"},
        {"attachment;filename=\"a\\\"b.yaml\"", "a\"b.yaml"},
        {"attachment; filename=\"fallback.yaml\"; filename*=UTF-8''B%C3%BCro%20Netz.yaml", "Büro Netz.yaml"},
        {"attachment; filename*=utf-8'en'%E6%9C%BA%E5%9C%BA.yaml", "机场.yaml"},
        {"attachment; filename*=iso-8859-1''caf%E9.yaml", "café.yaml"},
        // An extended form that does not decode leaves the plain one.
        {"attachment; filename*=UTF-8''%FF%FE; filename=\"ok.yaml\"", "ok.yaml"},
        {"inline; filename=\"semi;colon.yaml\"; size=3", "semi;colon.yaml"},
        // Without a name the address's last component is suggested.
        {"attachment", "subscribe"},
        {"", "subscribe"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(RemoteConfigManager::suggestedFilename(url, row.header), row.name)
            << row.header.constData();
    // An address without a path component has nothing to suggest, so the answer is missing and not
    // an empty text.
    EXPECT_EQ(RemoteConfigManager::suggestedFilename(QUrl("https://sub.example/"), {}), std::nullopt);
}

TEST(RemoteConfigManager, TheTestCopyIsANewUpperCaseUuidFileInTheCacheFolder)
{
    // Equal content still gives two files, so one test copy does not overwrite another.
    const auto first = RemoteConfigManager::saveCacheConfig("a: 1\n");
    const auto second = RemoteConfigManager::saveCacheConfig("a: 1\n");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(QFileInfo(*first).absolutePath(), Paths::cachesFolderPath() + "/cacheConfigs");
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.yaml$"));
    EXPECT_TRUE(form.match(QFileInfo(*first).fileName()).hasMatch()) << first->toStdString();
    QFile file(*first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "a: 1\n");
}

TEST(RemoteConfigManager, AutoUpdateEnableTable)
{
    // Only a stored Boolean false switches the refresh off. The text "false" and the number 0 are
    // not Booleans and count like a missing value, which means on.
    const struct
    {
        QVariant stored;
        bool enabled;
    } rows[] = {{QVariant(), true}, {true, true}, {false, false}, {"false", true}, {0, true}};
    for (const auto& row : rows) {
        store().set("kAutoUpdateEnable", row.stored);
        EXPECT_EQ(RemoteConfigManager::autoUpdateEnable(), row.enabled)
            << row.stored.toString().toStdString();
    }
}

TEST(RemoteConfigManager, TheStoredListIsLoadedAndSavedWithoutTheTransientFlags)
{
    store().set(
        "kRemoteConfigs",
        QByteArray(
            R"([{"url":"https://a.example/s","name":"a","updateTime":700000000.5},{"url":"https://b.example/s","name":"b"}])"));
    RemoteConfigManager& manager = RemoteConfigManager::shared();
    ASSERT_EQ(manager.configs().size(), 2);
    EXPECT_EQ(manager.configs().at(0)->name, "a");
    EXPECT_TRUE(manager.configs().at(0)->updateTime.has_value());
    EXPECT_FALSE(manager.configs().at(1)->updateTime.has_value());
    // The flag is set on the manager's own record, so the decoded copy below shows that saving
    // leaves it out, while updateTime survives the round trip with its fraction of .5.
    manager.configs().at(1)->updating = true;
    EXPECT_TRUE(manager.saveConfigs());
    const auto stored = RemoteConfigModel::decodeList(*store().dataValue("kRemoteConfigs"));
    ASSERT_TRUE(stored.ok());
    EXPECT_FALSE(stored->at(1)->updating);
    EXPECT_EQ(stored->at(0)->updateTime, manager.configs().at(0)->updateTime);
}

TEST(RemoteConfigManager, AStoredListThatDoesNotDecodeIsNeverOverwritten)
{
    // A number as the name makes the list undecodable. saveConfigs() then refuses, because writing
    // would replace entries that could not be read.
    const QByteArray foreign = R"([{"url":"https://a.example/s","name":7}])";
    store().set("kRemoteConfigs", foreign);
    store().set("kRemoteConfigUrl", "https://legacy.example/sub");
    RemoteConfigManager& manager = RemoteConfigManager::shared();
    // The legacy address is taken into the list in memory, but neither it nor the list is given up.
    ASSERT_EQ(manager.configs().size(), 1);
    EXPECT_FALSE(manager.saveConfigs());
    EXPECT_EQ(store().dataValue("kRemoteConfigs"), foreign);
    EXPECT_EQ(store().stringValue("kRemoteConfigUrl"), "https://legacy.example/sub");
    EXPECT_TRUE(loggedText().contains("kRemoteConfigs could not be read"));
}

TEST(RemoteConfigManager, ALegacyAddressWithAHostBecomesOneRecord)
{
    store().set("kRemoteConfigUrl", "https://legacy.example:8443/path?token=x");
    RemoteConfigManager& manager = RemoteConfigManager::shared();
    ASSERT_EQ(manager.configs().size(), 1);
    EXPECT_EQ(manager.configs().first()->name, "legacy.example");
    EXPECT_EQ(manager.configs().first()->url, "https://legacy.example:8443/path?token=x");
    EXPECT_FALSE(manager.configs().first()->updateTime.has_value());
    // The old key goes once the record is in the stored list, so the address is not taken over
    // again at the next load.
    EXPECT_FALSE(store().hasStoredValue("kRemoteConfigUrl"));
    const auto stored = RemoteConfigModel::decodeList(*store().dataValue("kRemoteConfigs"));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->size(), 1);
}

TEST(RemoteConfigManager, ALegacyAddressWithoutAHostStays)
{
    store().set("kRemoteConfigUrl", "just-a-name");
    EXPECT_TRUE(RemoteConfigManager::shared().configs().isEmpty());
    EXPECT_EQ(store().stringValue("kRemoteConfigUrl"), "just-a-name");
}

TEST(RemoteConfigManager, WithAutomaticRefreshOffNoCheckIsScheduled)
{
    // Stored before the first use of the shared manager, whose timer set-up reads it.
    store().set("kAutoUpdateEnable", false);
    EXPECT_EQ(RemoteConfigManager::shared().refreshActivity(), nullptr);
    EXPECT_TRUE(loggedText().contains(
        "setupAutoUpdateTimer autoUpdateEnable did not enable,autoUpateTimer invalidated."));
    // Nor does the check itself run while it is off.
    RemoteConfigManager::shared().autoUpdateCheck();
    EXPECT_FALSE(loggedText().contains("Tigger config auto update check"));
}
