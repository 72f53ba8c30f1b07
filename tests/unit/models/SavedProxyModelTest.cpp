/*
 * Checks how selected proxies are kept in the settings store, one selection for each pair of group
 * and configuration. Saving writes the list as given, and loading drops later entries for a pair
 * already seen. Stored data that cannot be decoded loads as an empty list, not as an error. The
 * tests share one standard store and key, and the last of the store tests starts by expecting
 * nothing there, so it needs a store without selections left by the others.
 */
#include "models/SavedProxyModel.h"

#include "base/SettingsStore.h"
#include "models/ServerItem.h"
#include "ModelsTestSupport.h"

using namespace fw;
using namespace fw::test;

namespace {

// The order is group, selected proxy, configuration; all three are strings, so swapped arguments
// would still compile.
SavedProxyModel saved(const char* group, const char* selected, const char* config)
{
    return {QString::fromUtf8(group), QString::fromUtf8(selected), QString::fromUtf8(config)};
}

} // namespace

TEST(SavedProxyModel, LoadKeepsTheFirstSelectionOfEachGroupAndConfig)
{
    struct Row
    {
        const char* name;
        QList<SavedProxyModel> stored;
        QList<SavedProxyModel> loaded;
    };
    // In the underscores row both pairs join to "A_B_C", so a key made by joining would lose the
    // second. In the last row the second B entry, "3", goes and the others keep their places.
    const Row rows[] = {
        {"same group and config",
         {saved("Proxy", "HK 01", "config"), saved("Proxy", "JP 01", "config")},
         {saved("Proxy", "HK 01", "config")}},
        {"same group, other configs",
         {saved("Proxy", "HK 01", "config"), saved("Proxy", "JP 01", "work")},
         {saved("Proxy", "HK 01", "config"), saved("Proxy", "JP 01", "work")}},
        // Distinct pairs whose "group_config" texts coincide are distinct selections.
        {"underscores",
         {saved("A_B", "x", "C"), saved("A", "y", "B_C")},
         {saved("A_B", "x", "C"), saved("A", "y", "B_C")}},
        {"order kept",
         {saved("B", "1", "c"), saved("A", "2", "c"), saved("B", "3", "c"), saved("C", "4", "c")},
         {saved("B", "1", "c"), saved("A", "2", "c"), saved("C", "4", "c")}},
    };
    for (const auto& row : rows) {
        SettingsStore& store = SettingsStore::standard();
        // Each row overwrites the same key, so nothing carries over from the row before.
        store.set(QLatin1StringView(SavedProxyModel::kSettingsKey), SavedProxyModel::encodeList(row.stored));
        EXPECT_EQ(SavedProxyModel::load(), row.loaded) << row.name;
    }
}

TEST(SavedProxyModel, SaveStoresDuplicatesAndLoadDropsThemAgain)
{
    const QList<SavedProxyModel> list = {saved("Proxy", "HK 01", "config"),
                                         saved("Proxy", "JP 01", "config")};
    SavedProxyModel::save(list);
    const auto stored = SettingsStore::standard().dataValue(QLatin1StringView(SavedProxyModel::kSettingsKey));
    ASSERT_TRUE(stored);
    // Both entries are still in the stored bytes, which shows that duplicates go on loading and
    // not on saving.
    EXPECT_EQ(*SavedProxyModel::decodeList(*stored), list);
    EXPECT_EQ(SavedProxyModel::load(), QList<SavedProxyModel>({list[0]}));
    // Comparing the whole object also fails on any extra key, not only on a wrong value.
    EXPECT_EQ(QJsonDocument::fromJson(*stored).array().at(0).toObject(),
              QJsonObject({{"group", "Proxy"}, {"selected", "HK 01"}, {"config", "config"}}));
}

TEST(SavedProxyModel, ForeignOrDamagedValuesLoadAsEmpty)
{
    SettingsStore& store = SettingsStore::standard();
    const QString key = QLatin1StringView(SavedProxyModel::kSettingsKey);
    EXPECT_TRUE(SavedProxyModel::load().isEmpty());

    // The first value is well-formed JSON but held as a string instead of bytes. The fifth has a
    // good entry followed by an incomplete one, and the good entry is not rescued.
    const QVariant values[] = {
        QVariant(QString::fromUtf8(SavedProxyModel::encodeList({saved("G", "S", "C")}))),
        QVariant(qint64(5)),
        QVariant(QByteArray("not json")),
        QVariant(QByteArray("{\"group\": \"G\", \"selected\": \"S\", \"config\": \"C\"}")),
        QVariant(
            jsonText("[{'group': 'G', 'selected': 'S', 'config': 'C'}, {'group': 'G', 'selected': 'S'}]")),
        QVariant(jsonText("[{'group': 'G', 'selected': 1, 'config': 'C'}]")),
    };
    for (const auto& value : values) {
        store.set(key, value);
        EXPECT_TRUE(SavedProxyModel::load().isEmpty()) << value.toString().toStdString();
    }

    // The next save replaces the damaged value.
    SavedProxyModel::save({saved("G", "S", "C")});
    EXPECT_EQ(SavedProxyModel::load(), QList<SavedProxyModel>({saved("G", "S", "C")}));
}

// A change of delay alone, from 120 to 121, makes two otherwise equal rows differ.
TEST(ServerItem, EqualityComparesAllThreeFields)
{
    const ServerItem row{QStringLiteral("HK 01"), QStringLiteral("Shadowsocks"), 120};
    ServerItem other = row;
    EXPECT_EQ(row, other);
    other.delay = 121;
    EXPECT_NE(row, other);
}
