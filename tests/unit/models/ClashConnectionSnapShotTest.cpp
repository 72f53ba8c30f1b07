/*
 * Checks the list of connections that the core reports, and the small records used to show
 * connections, groups and providers. A snapshot is decoded as a whole: one connection without a
 * required key fails it, with a path that leads to the key. After decoding, speeds are fed in
 * through setters, which also keep the peaks. The shown groups and providers are compared by id
 * alone.
 */
#include "models/ClashConnectionSnapShot.h"

#include "models/DBConnectionObject.h"
#include "models/DBProviderStorage.h"
#include "models/DBProxyStorage.h"
#include "ModelsTestSupport.h"

using namespace fw;
using namespace fw::test;

TEST(ClashConnectionSnapShot, DecodesTheCoresAnswer)
{
    const auto snapshot = ClashConnectionSnapShot::fromJson(coreFixture(QStringLiteral("connections.json")));
    ASSERT_TRUE(snapshot) << snapshot.error().description().toStdString();
    EXPECT_EQ((*snapshot)->downloadTotal, 52428800);
    EXPECT_EQ((*snapshot)->uploadTotal, 1048576);
    ASSERT_EQ((*snapshot)->connections.size(), 2);

    const auto& first = *(*snapshot)->connections[0];
    EXPECT_EQ(first.chains, QStringList({"HK 01", "Auto", "Proxy"}));
    EXPECT_EQ(first.upload, 2048);
    // QDateTime compares instants, so the offset in the core's text makes no difference.
    EXPECT_EQ(first.start, QDateTime(QDate(2025, 2, 21), QTime(5, 6, 1, 123), Qt::UTC));
    EXPECT_EQ(first.rulePayload, QStringLiteral("google.com"));
    EXPECT_EQ(first.metadata->destinationPort, QStringLiteral("443"));
    // An optional equals a text only when it holds one: here specialProxy was sent and is empty,
    // unlike in the second connection, where it is absent.
    EXPECT_EQ(first.metadata->specialProxy, QString());
    EXPECT_EQ(first.metadata->displayHost(), QStringLiteral("www.google.com"));
    EXPECT_EQ(first.status, ClashConnectionSnapShot::Connection::ConnStatus::open);
    // Current and peak speeds stand at 0 until a setter is called.
    EXPECT_EQ(first.uploadSpeed(), 0);
    EXPECT_EQ(first.maxDownloadSpeed(), 0);
    EXPECT_FALSE(first.error);

    // No host: the destination address stands in; no "specialProxy" is fine.
    const auto& second = *(*snapshot)->connections[1];
    EXPECT_EQ(second.metadata->displayHost(), QStringLiteral("1.1.1.1"));
    EXPECT_FALSE(second.metadata->specialProxy);
}

TEST(ClashConnectionSnapShot, AnIdleCoreSendsNullForTheList)
{
    const auto snapshot =
        ClashConnectionSnapShot::fromJson(coreFixture(QStringLiteral("connections-idle.json")));
    ASSERT_TRUE(snapshot) << snapshot.error().description().toStdString();
    // Null is read as an empty list, not as a value of the wrong kind.
    EXPECT_TRUE((*snapshot)->connections.isEmpty());
}

TEST(ClashConnectionSnapShot, MissingProcessPathFailsTheAnswer)
{
    // The JSON values taken out here are copies, so after the key is removed each level must be
    // put back into the one around it, from metadata outward to the answer.
    QJsonObject answer = coreFixtureObject(QStringLiteral("connections.json"));
    QJsonArray connections = answer.value(QStringLiteral("connections")).toArray();
    QJsonObject second = connections.at(1).toObject();
    QJsonObject metadata = second.value(QStringLiteral("metadata")).toObject();
    metadata.remove(QStringLiteral("processPath"));
    second.insert(QStringLiteral("metadata"), metadata);
    connections.replace(1, second);
    answer.insert(QStringLiteral("connections"), connections);
    const auto snapshot = ClashConnectionSnapShot::decode(answer);
    ASSERT_FALSE(snapshot);
    // The index in the path counts from 0, so this is the second connection.
    EXPECT_EQ(snapshot.error().description(),
              QStringLiteral("connections[1].metadata.processPath: key not found"));

    // The list may be empty, but downloadTotal is missing and is required.
    EXPECT_FALSE(ClashConnectionSnapShot::fromJson("{\"connections\": [], \"uploadTotal\": 0}"));
}

TEST(ClashConnectionSnapShot, PeakSpeedsOnlyRise)
{
    // The snapshot is a temporary that ends with this statement, so the pointer copied out of it
    // must keep the connection alive by itself.
    auto connection = ClashConnectionSnapShot::fromJson(coreFixture(QStringLiteral("connections.json")))
                          .take()
                          ->connections[0];
    connection->setUploadSpeed(500);
    // A lower speed replaces the current one and leaves the peak at 500.
    connection->setUploadSpeed(200);
    EXPECT_EQ(connection->uploadSpeed(), 200);
    EXPECT_EQ(connection->maxUploadSpeed(), 500);
    connection->setDownloadSpeed(10);
    connection->setDownloadSpeed(30);
    EXPECT_EQ(connection->maxDownloadSpeed(), 30);

    using ConnStatus = ClashConnectionSnapShot::Connection::ConnStatus;
    EXPECT_EQ(ClashConnectionSnapShot::Connection::connStatusFromRaw(2), ConnStatus::failed);
    // 2 is a known status, 3 is past the known ones and gives nothing.
    EXPECT_FALSE(ClashConnectionSnapShot::Connection::connStatusFromRaw(3));
}

TEST(DashboardModels, IdentityIsTheId)
{
    DBProxyGroup a(QStringLiteral("g1"));
    a.name = QStringLiteral("Proxy");
    DBProxyGroup b(QStringLiteral("g1"));
    b.name = QStringLiteral("Other");
    // The names differ, but the id is the same.
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == DBProxyGroup(QStringLiteral("g2")));
    EXPECT_EQ(DBProxyProvider(QStringLiteral("p")), DBProxyProvider(QStringLiteral("p")));
    EXPECT_FALSE(DBRuleProvider(QStringLiteral("p")) == DBRuleProvider(QStringLiteral("q")));

    DBProviderStorage providers;
    providers.proxyProviders.append(std::make_shared<DBProxyProvider>(QStringLiteral("p")));
    DBProxyStorage groups;
    groups.groups.append(std::make_shared<DBProxyGroup>(QStringLiteral("g1")));
    EXPECT_EQ(groups.groups.front()->id(), QStringLiteral("g1"));

    DBConnectionObject row{.id = QStringLiteral("c1"), .destinationIP = std::nullopt};
    row.downloadSpeed = 10;
    EXPECT_EQ(row.downloadSpeed, 10);
}
