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
    // Each record becomes its own "--txt" pair behind the extra arguments: records {a, b} with
    // extra {x, 4} give x 4 --txt a --txt b.
    BackendStandin& answering(const QString& name, const QStringList& records, const QStringList& extra = {})
    {
        QStringList arguments = extra;
        for (const QString& record : records)
            arguments << "--txt" << record;
        return standin(name, arguments);
    }

    TxtLookupResult lookup(const QStringList& resolvers)
    {
        // The first list, the built-in servers, stays empty: only the resolvers matter to
        // lookupTXT here.
        useEndpoints({}, resolvers);
        // waitFor runs an event loop until the coroutine ends, so network replies are still
        // delivered while the test blocks.
        return QCoro::waitFor(DoHService::lookupTXT(kName));
    }
};

} // namespace

TEST_F(BackendDoH, FirstNonEmptyAnswerWinsInAnswerOrder)
{
    BackendStandin& empty = standin("E", {"--txt-mode", "empty"});
    BackendStandin& full = answering("F", {"https://127.0.0.1:5001", "https://127.0.0.1:5002"});
    // Five of the six places answer without records, so the test passes only if an empty answer
    // does not end the lookup.
    const TxtLookupResult result = lookup(
        {empty.dnsUrl(), empty.dnsUrl(), empty.dnsUrl(), empty.dnsUrl(), empty.dnsUrl(), full.dnsUrl()});
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.entries, (QStringList{"https://127.0.0.1:5001", "https://127.0.0.1:5002"}));
}

TEST_F(BackendDoH, TheQuickerOfTwoAnswersIsTakenWhole)
{
    BackendStandin& quick = answering("Q", {"https://127.0.0.1:5001"});
    BackendStandin& slow = answering("S", {"https://127.0.0.1:5002", "https://127.0.0.1:5003"});
    slow.setFault("/dns-query", "slow", -1, 1500);
    const TxtLookupResult result =
        lookup({slow.dnsUrl(), slow.dnsUrl(), slow.dnsUrl(), quick.dnsUrl(), slow.dnsUrl(), slow.dnsUrl()});
    ASSERT_TRUE(result.succeeded());
    // One entry, not three: the answers of different resolvers are not merged.
    EXPECT_EQ(result.entries, QStringList{"https://127.0.0.1:5001"});
}

TEST_F(BackendDoH, NoResolverWithEntriesIsAnError)
{
    // At 0.05 a 5 s time-out takes 250 ms, so the resolver that hangs does not hold the test up.
    Clock::setScaleForTesting(0.05);
    BackendStandin& empty = standin("E", {"--txt-mode", "empty"});
    BackendStandin& missing = standin("N", {"--txt-mode", "nxdomain"});
    BackendStandin& dead = standin("D", {"--fault", "*=drop"});
    BackendStandin& hanging = standin("H", {"--fault", "*=hang"});
    // Each way to fail is present: no records, unknown name, dropped connection, no reply, and a
    // URL that is not HTTP at all.
    const TxtLookupResult result = lookup({empty.dnsUrl(), missing.dnsUrl(), dead.dnsUrl(), hanging.dnsUrl(),
                                           QStringLiteral("file:///etc/hosts"), empty.dnsUrl()});
    EXPECT_FALSE(result.succeeded());
    // However differently the resolvers failed, the caller sees one fixed pair of domain and code.
    EXPECT_EQ(result.errorDomain, "No valid DNS response");
    EXPECT_EQ(result.errorCode, -1);
}

TEST_F(BackendDoH, LongRecordArrivesInChunksAndIsJoined)
{
    // 22 characters, so a chunk size of 4 sends it as six strings: five of 4 and one of 2.
    const QString longEntry = QStringLiteral("https://127.0.0.1:5001");
    BackendStandin& chunked = answering("C", {longEntry, "https://127.0.0.1:5002"}, {"--txt-chunk", "4"});
    // Joining happens inside a record only; the two records must stay two entries.
    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, chunked.dnsUrl())),
              (QStringList{longEntry, "https://127.0.0.1:5002"}));

    // A record beyond 255 bytes has to be split by any server; the client joins it back.
    QString huge = QStringLiteral("https://");
    // Each round adds 60 letters and a dot, within DNS's limit of 63 per label. With the 8
    // characters of the scheme and the 13 of the last part that makes 8 + 5 * 61 + 13 = 326 bytes,
    // sent as 255 + 71.
    for (int label = 0; label < 5; ++label)
        huge += QString(60, QLatin1Char(char('a' + label))) + QLatin1Char('.');
    huge += QStringLiteral("fernwick.test");
    chunked.setDns({{"records", QJsonArray{huge}}, {"chunk", 255}});
    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, chunked.dnsUrl())), QStringList{huge});
}

TEST_F(BackendDoH, HttpsEntriesOfAnyHostCountIPv4LiteralsWithTheirPort)
{
    // Nothing is connected to: the entries are only looked up.
    BackendStandin& mixed =
        answering("M", {"https://203.0.113.7:8443", "https://api.other-service.test",
                        "https://*.relay.other.test", "http://198.51.100.7:80", "http://127.0.0.1:5003",
                        "https://127.0.0.1:5004/path", "https://user@api.other-service.test"});
    // Three of seven records survive: the http ones fall out while plain HTTP is not accepted, and
    // a path or a user name disqualifies an https one.
    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, mixed.dnsUrl())),
              (QStringList{"https://203.0.113.7:8443", "https://api.other-service.test",
                           "https://*.relay.other.test"}));

    // Plain http counts only on loopback, where a test serves it.
    acceptPlainHttp();
    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, mixed.dnsUrl())),
              (QStringList{"https://203.0.113.7:8443", "https://api.other-service.test",
                           "https://*.relay.other.test", "http://127.0.0.1:5003"}));
}

TEST_F(BackendDoH, AResolverThatNamesNoServerAddressIsNoAnswer)
{
    // Records do arrive here, but neither is usable, so the answer counts as empty only after
    // filtering.
    BackendStandin& useless = answering("X", {"http://api.other-service.test", "ftp://127.0.0.1"});
    BackendStandin& good = answering("G", {"https://198.51.100.7:8443"});
    const TxtLookupResult result = lookup({useless.dnsUrl(), useless.dnsUrl(), useless.dnsUrl(),
                                           useless.dnsUrl(), useless.dnsUrl(), good.dnsUrl()});
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.entries, QStringList{"https://198.51.100.7:8443"});
}

TEST_F(BackendDoH, ATruncatedAnswerIsNotUsedAndTheNextResolverAnswers)
{
    const QStringList all{"https://127.0.0.1:5001", "https://127.0.0.1:5002", "https://127.0.0.1:5003"};
    BackendStandin& truncating = answering("T", all, {"--txt-mode", "truncated"});
    BackendStandin& whole = answering("W", all);
    // The delay lets the truncated answer come in first, so the lookup has to pass it over rather
    // than merely outrun it.
    whole.setFault("/dns-query", "slow", -1, 300);

    // Its first record would look like a whole answer: it is not one.
    EXPECT_TRUE(QCoro::waitFor(DoHService::queryTXT(kName, truncating.dnsUrl())).isEmpty());
    const QString line = QStringLiteral("truncated DNS answer from %1: not used").arg(truncating.dnsUrl());
    EXPECT_EQ(loggedText().count(line), 1);

    const TxtLookupResult result = lookup({truncating.dnsUrl(), whole.dnsUrl()});
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.entries, all);
    // The log adds up over the test: one line from the direct query and one from the lookup, which
    // proves the truncating resolver was asked there too.
    EXPECT_EQ(loggedText().count(line), 2);
}

TEST_F(BackendDoH, ResolversWithCertificatesOfAnotherAuthorityOrHostAreRefused)
{
    BackendStandin& foreignAuthority = standinOfAnotherAuthority("A");
    BackendStandin& foreignHost = standinForAnotherHost("H");
    // Both hold a usable record, so an empty result cannot be put down to missing data.
    for (BackendStandin* server : {&foreignAuthority, &foreignHost})
        server->setDns({{"records", QJsonArray{"https://127.0.0.1:5009"}}});
    BackendStandin& good = answering("G", {"https://127.0.0.1:5001"});
    // Gives the refused resolvers time to fail before the good one answers.
    good.setFault("/dns-query", "slow", -1, 300);

    EXPECT_TRUE(QCoro::waitFor(DoHService::queryTXT(kName, foreignAuthority.dnsUrl())).isEmpty());
    EXPECT_TRUE(QCoro::waitFor(DoHService::queryTXT(kName, foreignHost.dnsUrl())).isEmpty());
    const QString log = loggedText();
    EXPECT_TRUE(log.contains(refusalLine(foreignAuthority))) << log.toStdString();
    EXPECT_TRUE(log.contains(refusalLine(foreignHost) + "The host name did not match")) << log.toStdString();
    // The refused resolvers' queries never got through.
    EXPECT_TRUE(foreignAuthority.requests("/dns-query").isEmpty());
    EXPECT_TRUE(foreignHost.requests("/dns-query").isEmpty());

    const TxtLookupResult result = lookup({foreignAuthority.dnsUrl(), foreignHost.dnsUrl(), good.dnsUrl()});
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.entries, QStringList{"https://127.0.0.1:5001"});
}

TEST_F(BackendDoH, StandinAnswersGetAndPost)
{
    BackendStandin& server = answering("P", {"https://127.0.0.1:5001"});
    // The query is dereferenced unchecked, which relies on kName being a name that can be encoded.
    const QByteArray query = *DnsTxtMessage::query(kName);
    QNetworkAccessManager manager;
    QNetworkRequest request = server.request("/dns-query");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/dns-message"));
    QNetworkReply* reply = manager.post(request, query);
    // The body is read only after the reply has finished; earlier it could be incomplete.
    ASSERT_TRUE(waitUntil([reply]() { return reply->isFinished(); }));
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), "application/dns-message");
    EXPECT_EQ(DnsTxtMessage::answerTexts(reply->readAll()), QStringList{"https://127.0.0.1:5001"});
    reply->deleteLater();

    EXPECT_EQ(QCoro::waitFor(DoHService::queryTXT(kName, server.dnsUrl())),
              QStringList{"https://127.0.0.1:5001"});
    // Taken before the last query of this test, which would add a third request. The order is
    // fixed: the POST made by hand, then the GET of queryTXT.
    const QJsonArray sent = server.requests("/dns-query");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0]["method"].toString(), "POST");
    EXPECT_EQ(sent[1]["method"].toString(), "GET");
    EXPECT_EQ(sent[1]["headers"].toObject()["accept"].toString(), "application/dns-message");
    // Another name is not known to the resolver.
    EXPECT_TRUE(QCoro::waitFor(DoHService::queryTXT("other.fernwick.test", server.dnsUrl())).isEmpty());
}

TEST_F(BackendDoH, PlainHttpResolverStillAnswers)
{
    // A resolver the deployment names over http is asked as it is; only discovered entries are judged.
    BackendStandin& plain =
        standin("P", {"--txt", "https://127.0.0.1:5001"}, BackendStandin::Transport::plainHttp);
    // Guards the premise: over https the next check would prove nothing about plain HTTP.
    EXPECT_TRUE(plain.baseUrl().startsWith("http://"));
    EXPECT_EQ(lookup({plain.dnsUrl()}).entries, QStringList{"https://127.0.0.1:5001"});
}
