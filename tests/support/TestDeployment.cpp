/*
 * Collects deployment values in a JSON object that starts with harmless defaults, and writes them
 * out on install(). The setters change memory only, so they have to come before install(). The
 * path depends on the test's root, so the test environment must be set up first; its setUp()
 * installs the plain defaults, which a test's own install() then overwrites at the same path.
 */
#include "support/TestDeployment.h"

#include "base/Deployment.h"
#include "support/TestAuthority.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace fw::test {

namespace {
// A port of the discard service: nobody listens there on a test machine.
constexpr auto kUnusedLoopback = "https://127.0.0.1:9";
} // namespace

TestDeployment::TestDeployment()
{
    const QString unused = QLatin1String(kUnusedLoopback);
    m_values = {
        {QStringLiteral("builtInApiServers"), QJsonArray{unused}},
        {QStringLiteral("resolverURLs"), QJsonArray()},
        {QStringLiteral("apiDiscoveryName"), QStringLiteral("_api.fernwick.test")},
        {QStringLiteral("acceptedSchemes"), QJsonArray{QStringLiteral("https")}},
        {QStringLiteral("updateFeedURL"), unused + QStringLiteral("/client/v1/update/macos/appcast.xml")},
        {QStringLiteral("documentationHost"), QStringLiteral("127.0.0.1:9")},
        {QStringLiteral("refundURL"), unused + QLatin1Char('/')},
        {QStringLiteral("certificateAuthorities"), QJsonArray()},
    };
}

TestDeployment& TestDeployment::set(const QString& key, const QJsonValue& value)
{
    // Inserting replaces an earlier value of the key, so the last call wins.
    m_values.insert(key, value);
    return *this;
}

TestDeployment& TestDeployment::set(const QString& key, const QStringList& values)
{
    // Stores a JSON array even for a single entry: a list holding "a" becomes ["a"].
    return set(key, QJsonArray::fromStringList(values));
}

TestDeployment& TestDeployment::trustTestAuthority()
{
    // Replaces authorities set earlier, and may issue and write the loopback certificate files as
    // a side effect.
    return set(QStringLiteral("certificateAuthorities"), QStringList{TestAuthority::loopback().authority});
}

void TestDeployment::install() const
{
    // The environment's set-up creates HOME but not this folder below it.
    QDir().mkpath(TestEnvironment::setupFolder());
    QFile file(path());
    const QByteArray json = QJsonDocument(m_values).toJson();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json) != json.size())
        throw std::runtime_error("cannot write " + path().toStdString());
    file.close();
    // The variable has to name the finished file before the reset, so that the next use reads the
    // new values.
    qputenv(Deployment::kFileEnv, QFile::encodeName(path()));
    Deployment::resetForTesting();
}

QString TestDeployment::path()
{
    return TestEnvironment::setupFolder() + QStringLiteral("/deployment.json");
}

} // namespace fw::test
