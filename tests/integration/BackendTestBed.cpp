#include "BackendTestBed.h"

#include "backend/JsonPromise.h"
#include "base/Clock.h"
#include "base/Utils.h"
#include "models/ServerEntry.h"
#include "support/TestEnvironment.h"

namespace fw::test {

namespace {
// The discovery name of the test deployment, which the stand-ins answer.
constexpr auto kTestDiscoveryName = "_api.fernwick.test";
} // namespace

void BackendTestBed::SetUp()
{
    Keychain::setSharedForTesting(&keychain);
    deployment.trustTestAuthority().install();
}

void BackendTestBed::TearDown()
{
    m_standins.clear();
    // The Keychain is a member of this fixture, so the global pointer must be dropped before the
    // fixture goes.
    Keychain::setSharedForTesting(nullptr);
}

BackendStandin& BackendTestBed::standin(const QString& name, const QStringList& arguments,
                                        BackendStandin::Transport transport)
{
    return started(std::make_unique<BackendStandin>(
        name, QStringList{"--discovery-name", kTestDiscoveryName} + arguments, transport));
}

BackendStandin& BackendTestBed::standinOfAnotherAuthority(const QString& name)
{
    // Created on first use and shared by later tests in the same process.
    static const TestAuthority stranger(QStringLiteral("Stranger Authority"));
    auto standin =
        std::make_unique<BackendStandin>(name, QStringList{"--discovery-name", kTestDiscoveryName});
    // The host is right and only the issuer is wrong. It must be set before started(), because
    // start() puts the file names on the command line.
    standin->useCertificate(stranger.issue(QStringLiteral("127.0.0.1")));
    return started(std::move(standin));
}

BackendStandin& BackendTestBed::standinForAnotherHost(const QString& name)
{
    auto standin =
        std::make_unique<BackendStandin>(name, QStringList{"--discovery-name", kTestDiscoveryName});
    // The reverse case: the issuer is the trusted one and only the host name differs.
    standin->useCertificate(TestAuthority::shared().issue(QStringLiteral("other.fernwick.test")));
    return started(std::move(standin));
}

QString BackendTestBed::refusalLine(const BackendStandin& server)
{
    return QStringLiteral("TLS handshake with 127.0.0.1:%1 failed: ").arg(server.port());
}

BackendStandin& BackendTestBed::started(std::unique_ptr<BackendStandin> standin)
{
    // A failed start is recorded without leaving the function, which still has to return a
    // reference.
    EXPECT_TRUE(standin->start()) << "a stand-in did not start";
    // The vector holds pointers, so references given out earlier stay valid when it grows.
    m_standins.push_back(std::move(standin));
    return *m_standins.back();
}

void BackendTestBed::useEndpoints(const QStringList& builtIn, const QStringList& resolvers)
{
    deployment.set(QStringLiteral("builtInApiServers"), builtIn)
        .set(QStringLiteral("resolverURLs"), resolvers)
        .install();
}

void BackendTestBed::acceptPlainHttp()
{
    deployment.set(QStringLiteral("acceptedSchemes"), QStringList{"https", "http"}).install();
}

void BackendTestBed::storeServers(const QStringList& entries)
{
    ServerEntry::store(entries);
}

QStringList BackendTestBed::storedServers() const
{
    return ServerEntry::storedList();
}

QString BackendTestBed::clientId() const
{
    return Utils::clientID().value_or(QString());
}

JsonAnswer awaitCall(const std::function<void(JsonResolver)>& body, int timeoutMs)
{
    JsonPromise promise(body);
    waitUntil([&promise]() { return promise.isSettled(); }, timeoutMs);
    // A call that has not settled by the timeout is reported as a rejection, so callers need no
    // separate case.
    return promise.result().value_or(JsonAnswer::rejected(QStringLiteral("not settled in time")));
}

} // namespace fw::test
