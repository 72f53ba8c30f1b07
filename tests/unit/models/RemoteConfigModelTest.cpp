/*
 * Checks the stored form of the remote configuration list and what reading it back accepts. A list
 * is encoded, decoded and compared field by field, and the bytes are also parsed as plain JSON to
 * pin the keys and the time format. The state flags live only in memory: they are neither written
 * nor taken from stored text.
 */
#include "models/RemoteConfigModel.h"

#include "ModelsTestSupport.h"

using namespace fw;
using namespace fw::test;

TEST(RemoteConfigModel, StoredListRoundTrip)
{
    // The 250 ms show that fractions of a second survive. A quarter is exact in binary, so no
    // rounding blurs the comparison.
    const QDateTime updated(QDate(2025, 2, 21), QTime(13, 6, 1, 250), Qt::UTC);
    auto withTime = std::make_shared<RemoteConfigModel>(QStringLiteral("https://sub.example/a.yaml"),
                                                        QStringLiteral("Work"), updated);
    // Both flags are set away from what the loaded record must show, so the checks below would
    // notice if they were stored.
    withTime->updating = true;
    withTime->isPlaceHolderName = true;
    auto withoutTime = std::make_shared<RemoteConfigModel>(QStringLiteral("https://sub.example/b.yaml"),
                                                           QStringLiteral("Home"));

    const QByteArray stored = RemoteConfigModel::encodeList({withTime, withoutTime});
    const auto loaded = RemoteConfigModel::decodeList(stored);
    ASSERT_TRUE(loaded) << loaded.error().description().toStdString();
    ASSERT_EQ(loaded->size(), 2);

    const auto& first = *loaded->at(0);
    EXPECT_EQ(first.url, withTime->url);
    EXPECT_EQ(first.name, QStringLiteral("Work"));
    EXPECT_EQ(first.updateTime, updated);
    EXPECT_FALSE(first.updating);
    EXPECT_FALSE(first.isPlaceHolderName);
    EXPECT_FALSE(loaded->at(1)->updateTime);

    // The stored form: seconds since 2001-01-01 as a number, and no key for a missing time.
    const QJsonArray array = QJsonDocument::fromJson(stored).array();
    // From 2001-01-01 to 2025-02-21 is 8817 days, or 761788800 seconds; 13:06:01.25 adds 47161.25.
    EXPECT_DOUBLE_EQ(array.at(0).toObject().value(QStringLiteral("updateTime")).toDouble(), 761835961.25);
    // QJsonObject gives its keys sorted, so the expected list is alphabetical whatever the order
    // of writing.
    EXPECT_EQ(array.at(0).toObject().keys(), QStringList({"name", "updateTime", "url"}));
    EXPECT_EQ(array.at(1).toObject().keys(), QStringList({"name", "url"}));
}

TEST(RemoteConfigModel, DecodingTable)
{
    struct Row
    {
        const char* json;
        bool decodes;
    };
    // A null time counts as missing and an extra member is ignored, but a time written as text is
    // refused. One bad entry fails the whole list, even after a good one, and a lone object is not
    // taken as a list of one.
    const Row rows[] = {
        {"[{'url': 'u', 'name': 'n', 'updateTime': null}]", true},
        {"[{'url': 'u', 'name': 'n', 'updateTime': 761835961.25, 'updating': true}]", true},
        {"[]", true},
        {"[{'url': 'u'}]", false},
        {"[{'url': 'u', 'name': 5}]", false},
        {"[{'url': 'u', 'name': 'n', 'updateTime': '2025-02-21T13:06:01Z'}]", false},
        {"[{'url': 'u', 'name': 'n'}, {'name': 'n'}]", false},
        {"{'url': 'u', 'name': 'n'}", false},
        {"not json", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(bool(RemoteConfigModel::decodeList(jsonText(row.json))), row.decodes) << row.json;

    const auto withNull =
        RemoteConfigModel::decodeList(jsonText("[{'url': 'u', 'name': 'n', 'updateTime': null}]"));
    EXPECT_FALSE(withNull->at(0)->updateTime);
    const auto flagged = RemoteConfigModel::decodeList(
        jsonText("[{'url': 'u', 'name': 'n', 'updating': true, 'isPlaceHolderName': true}]"));
    EXPECT_FALSE(flagged->at(0)->updating);
    EXPECT_FALSE(flagged->at(0)->isPlaceHolderName);
}

// One side has an update time and the other is marked as updating, yet they are equal; a different
// name or a different URL alone makes them unequal.
TEST(RemoteConfigModel, EqualityIsNameAndUrl)
{
    const RemoteConfigModel a(QStringLiteral("https://x"), QStringLiteral("A"),
                              QDateTime::currentDateTimeUtc());
    RemoteConfigModel b(QStringLiteral("https://x"), QStringLiteral("A"));
    b.updating = true;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == RemoteConfigModel(QStringLiteral("https://x"), QStringLiteral("B")));
    EXPECT_FALSE(a == RemoteConfigModel(QStringLiteral("https://y"), QStringLiteral("A")));
}
