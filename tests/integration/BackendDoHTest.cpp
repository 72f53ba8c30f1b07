#include "backend/DnsTxtMessage.h"
#include "backend/DoHService.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kName = "_api.fernwick.test";

class BackendDoH : public BackendTestBed
{
protected:
    // The extra arguments come first, then one pair per record: records a and b with the extra
    // "--txt-chunk 4" give "--txt-chunk 4 --txt a --txt b".
    BackendStandin& answering(const QString& name, const QStringList& records, const QStringList& extra = {})
    {
        QStringList arguments = extra;
        for (const QString& record : records)
            arguments << "--txt" << record;
        return standin(name, arguments);
    }

    TxtLookupResult lookup(const QStringList& resolvers)
    {
        useEndpoints({}, resolvers);
        // waitFor() runs an event loop until the coroutine has finished, so network replies are
        // still handled while the test waits here.
        return QCoro::waitFor(DoHService::lookupTXT(kName));
    }
};

} // namespace

TEST_F(BackendDoH, FirstNonEmptyAnswerWinsInAnswerOrder)
{
    BackendStandin& empty = standin("E", {"--txt-mode", "empty"});
    BackendStandin& full = answering("F", {"http://127.0.0.1:5001", "http://127.0.0.1:5002"});
    // Five of the six places lead to the empty server and the full one stands last, so this passes
    // only if an empty answer does not settle the lookup. Comparing whole lists also checks that
    // the entries keep the order of the records.
    const TxtLookupResult result = lookup(
        {empty.dnsUrl(), empty.dnsUrl(), empty.dnsUrl(), empty.dnsUrl(), empty.dnsUrl(), full.dnsUrl()});
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.entries, (QStringList{"http://127.0.0.1:5001", "http://127.0.0.1:5002"}));
}

TEST_F(BackendDoH, TheQuickerOfTwoAnswersIsTakenWhole)
{
    BackendStandin& quick = answering("Q", {"http://127.0.0.1:5001"});
    BackendStandin& slow = answering("S", {"http://127.0.0.1:5002", "http://127.0.0.1:5003"});
    slow.setFault("/dns-query", "slow", -1, 1500);
    // The quick server stands fourth, behind three slow places, so position in the list cannot be
    // what makes it win. Port 5002 or 5003 in the result would mean that answers were merged.
    const TxtLookupResult result =
        lookup({slow.dnsUrl(), slow.dnsUrl(), slow.dnsUrl(), quick.dnsUrl(), slow.dnsUrl(), slow.dnsUrl()});
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.entries, QStringList{"http://127.0.0.1:5001"});
}

TEST_F(BackendDoH, NoResolverWithEntriesIsAnError)
{
    // Set before the lookup starts, because a resolver that hangs can only be got past by a
    // time-out.
    Clock::setScaleForTesting(0.05);
    BackendStandin& empty = standin("E", {"--txt-mode", "empty"});
    BackendStandin& missing = standin("N", {"--txt-mode", "nxdomain"});
    BackendStandin& dead = standin("D", {"--fault", "*=drop"});
    BackendStandin& hanging = standin("H", {"--fault", "*=hang"});
    // The six places cover five ways to fail: no entries (twice), an unknown name, a dropped
    // request, a hanging one and a URL that is not HTTP. The lookup has to end with one common
    // error, not with that of a single resolver.
    const TxtLookupResult result = lookup({empty.dnsUrl(), missing.dnsUrl(), dead.dnsUrl(), hanging.dnsUrl(),
                                           QStringLiteral("file:///etc/hosts"), empty.dnsUrl()});
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.errorDomain, "No valid DNS response");
    EXPECT_EQ(result.errorCode, -1);
}

TEST_F(BackendDoH, LongRecordArrivesInChunksAndIsJoined)
{
    const QString longEntry = QStringLiteral("http://127.0.0.1:5001");
    // In pieces of 4 bytes the 21 bytes of the first entry become six strings, five of 4 and one
    // of 1. Joining has to stop at the record's end, or the two entries would run together.
    BackendStandin& chunked = answering("C", {longEntry, "http://127.0.0.1:5002"}, {"--txt-chunk", "4"});
    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, chunked.dnsUrl())),
              (QStringList{longEntry, "http://127.0.0.1:5002"}));

    // A record beyond 255 bytes has to be split by any server; the client joins it back.
    QString huge = QStringLiteral("http://");
    // Each label has 60 letters, within the DNS limit of 63. Five of them with their dots make 305
    // bytes; with 7 before and 13 after, the entry has 325 and needs two strings, of 255 and 70.
    for (int label = 0; label < 5; ++label)
        huge += QString(60, QLatin1Char(char('a' + label))) + QLatin1Char('.');
    huge += QStringLiteral("fernwick.test");
    chunked.setDns({{"records", QJsonArray{huge}}, {"chunk", 255}});
    // Entries with foreign hosts are dropped, so the domain of the long name has to be a service
    // domain before the query. Changing a copy of the current endpoints keeps the rest of them as
    // they are.
    BackendEndpoints endpoints = BackendEndpoints::current();
    endpoints.serviceDomains.append(QStringLiteral("fernwick.test"));
    BackendEndpoints::setForTesting(endpoints);
    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, chunked.dnsUrl())), QStringList{huge});
}

TEST_F(BackendDoH, ForeignEntriesAreDropped)
{
    // Only the first entry may survive. The others have a foreign host, the https scheme, a path,
    // and a host that merely begins with the loopback address, which a plain prefix check would
    // let through.
    BackendStandin& mixed =
        answering("M", {"http://127.0.0.1:5001", "http://evil.example:80", "https://127.0.0.1:5002",
                        "http://127.0.0.1:5003/path", "http://127.0.0.1.evil.example"});
    BackendStandin& foreignOnly = answering("X", {"http://evil.example"});
    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, mixed.dnsUrl())),
              QStringList{"http://127.0.0.1:5001"});
    // A resolver that names only foreign servers counts as an empty answer.
    const TxtLookupResult result = lookup({foreignOnly.dnsUrl(), foreignOnly.dnsUrl(), foreignOnly.dnsUrl(),
                                           foreignOnly.dnsUrl(), foreignOnly.dnsUrl(), mixed.dnsUrl()});
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.entries, QStringList{"http://127.0.0.1:5001"});
}

TEST_F(BackendDoH, StandinAnswersGetAndPost)
{
    BackendStandin& server = answering("P", {"http://127.0.0.1:5001"});
    const QByteArray query = *DnsTxtMessage::query(kName);
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(server.dnsUrl())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/dns-message"));
    // Sent by hand because DoHService itself asks by GET, as the second recorded request shows.
    QNetworkReply* reply = manager.post(request, query);
    // Waiting here also fixes the order of the recorded requests: the POST is finished before the
    // GET is sent.
    ASSERT_TRUE(waitUntil([reply]() { return reply->isFinished(); }));
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), "application/dns-message");
    EXPECT_EQ(DnsTxtMessage::answerTexts(reply->readAll()), QStringList{"http://127.0.0.1:5001"});
    reply->deleteLater();

    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, server.dnsUrl())),
              QStringList{"http://127.0.0.1:5001"});
    // Read before the last query below, so just two requests are on record. The size is asserted
    // because the checks after it index both.
    const QJsonArray sent = server.requests("/dns-query");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0]["method"].toString(), "POST");
    EXPECT_EQ(sent[1]["method"].toString(), "GET");
    EXPECT_EQ(sent[1]["headers"].toObject()["accept"].toString(), "application/dns-message");
    // Another name is not known to the resolver.
    EXPECT_TRUE(QCoro::waitFor(DoHService::queryTXT("other.fernwick.test", server.dnsUrl())).isEmpty());
}
