#include "BackendTestBed.h"

#include "backend/JsonPromise.h"
#include "backend/ServerEntry.h"
#include "base/Clock.h"
#include "base/Utils.h"
#include "support/TestEnvironment.h"

namespace fw::test {

namespace {
// A discovery name of the stand-ins; the deployment's is never asked for.
constexpr auto kTestDiscoveryName = "_api.fernwick.test";
// The built-in entries until a test sets its own: a port nobody listens on, on loopback.
constexpr auto kUnusedLoopbackEntry = "http://127.0.0.1:9";
} // namespace

void BackendTestBed::SetUp()
{
    Keychain::setSharedForTesting(&keychain);
    useEndpoints({QLatin1String(kUnusedLoopbackEntry)}, {});
}

void BackendTestBed::TearDown()
{
    m_standins.clear();
    BackendEndpoints::resetForTesting();
    Keychain::setSharedForTesting(nullptr);
}

BackendStandin& BackendTestBed::standin(const QString& name, const QStringList& arguments)
{
    auto standin = std::make_unique<BackendStandin>(
        name, QStringList{"--discovery-name", kTestDiscoveryName} + arguments);
    EXPECT_TRUE(standin->start()) << "stand-in " << name.toStdString() << " did not start";
    m_standins.push_back(std::move(standin));
    return *m_standins.back();
}

void BackendTestBed::useEndpoints(const QStringList& builtIn, const QStringList& resolvers)
{
    BackendEndpoints endpoints;
    endpoints.builtInApiServers = builtIn;
    endpoints.resolverURLs = resolvers;
    endpoints.apiDiscoveryName = QLatin1String(kTestDiscoveryName);
    endpoints.serviceDomains = {QStringLiteral("127.0.0.1")};
    endpoints.acceptedSchemes = {QStringLiteral("http")};
    BackendEndpoints::setForTesting(endpoints);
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
    return promise.result().value_or(JsonAnswer::rejected(QStringLiteral("not settled in time")));
}

} // namespace fw::test
