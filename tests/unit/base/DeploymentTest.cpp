/*
 * Checks where a deployment's endpoints, schemes and certificate authorities come from:
 * compiled-in values, a deployment.json in the bundle folder, or a file named by an environment
 * variable. Most tests write a JSON text under the test root with writeFile and pass its path to
 * currentFor, which sets the variable, resets and reads. The environment belongs to the whole
 * process, so a changed variable is followed by a reset before current() is asked. A file that is
 * refused leads to a deployment without endpoints, not back to the defaults.
 */
#include "base/Deployment.h"

#include "base/Paths.h"
#include "support/TestAuthority.h"
#include "support/TestDeployment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace fw;
using namespace fw::test;

namespace {

// The name may hold a subfolder, which must exist already because QFile does not create folders.
// The file is closed when the function returns, so its content is written out before a caller
// reads the path.
QString writeFile(const QString& name, const QByteArray& content)
{
    const QString path = TestEnvironment::root() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// Points the application at `path` and reads the deployment that applies.
Deployment currentFor(const QString& path)
{
    // The variable has to name the new file before the reset and the read, or the read could
    // answer for an earlier one. It stays set afterwards, until a test sets or unsets it again.
    qputenv(Deployment::kFileEnv, QFile::encodeName(path));
    Deployment::resetForTesting();
    return Deployment::current();
}

// Compiled-in values would fail these checks, since the defaults name three servers and six
// resolvers. That is how a refused file is told from an absent one.
void expectNoEndpoint(const Deployment& deployment)
{
    EXPECT_TRUE(deployment.builtInApiServers().isEmpty());
    EXPECT_TRUE(deployment.resolverURLs().isEmpty());
    EXPECT_TRUE(deployment.apiDiscoveryName().isEmpty());
    EXPECT_TRUE(deployment.acceptedSchemes().isEmpty());
    EXPECT_TRUE(deployment.updateFeedURL().isEmpty());
    EXPECT_FALSE(deployment.documentationURL(QStringLiteral("/")).isValid());
    EXPECT_TRUE(deployment.refundURL().isEmpty());
}

} // namespace

TEST(Deployment, WithoutAFileTheCompiledInValuesApply)
{
    // The bundle variable is kept to be put back below. An existing but empty bundle folder,
    // together with an unset file variable, leaves no deployment file to find.
    const QByteArray bundle = qgetenv(Paths::kBundleDirEnv);
    const QString emptyBundle = TestEnvironment::root() + QStringLiteral("/bundle");
    QDir().mkpath(emptyBundle);
    qunsetenv(Deployment::kFileEnv);
    qputenv(Paths::kBundleDirEnv, QFile::encodeName(emptyBundle));
    Deployment::resetForTesting();
    const Deployment deployment = Deployment::current();
    qputenv(Paths::kBundleDirEnv, bundle);

    const Deployment defaults = Deployment::defaults();
    EXPECT_EQ(deployment.builtInApiServers(), defaults.builtInApiServers());
    // Comparing with defaults() alone would also pass if both sides were empty, so the counts and
    // texts are spelled out.
    EXPECT_EQ(deployment.builtInApiServers().size(), 3);
    EXPECT_EQ(deployment.resolverURLs().size(), 6);
    EXPECT_EQ(deployment.apiDiscoveryName(), "_api.fernwick.example");
    EXPECT_EQ(deployment.acceptedSchemes(), QStringList{"https"});
    EXPECT_EQ(deployment.updateFeedURL(),
              "https://update.fernwick.example/client/v1/update/macos/appcast.xml");
    EXPECT_EQ(deployment.documentationURL("/legal/terms-of-use"),
              QUrl("https://docs.fernwick.example/legal/terms-of-use"));
    EXPECT_TRUE(deployment.certificateAuthorities().isEmpty());
}

TEST(Deployment, TheBundlesFileAndTheNamedFileAreRead)
{
    const QString bundle = TestEnvironment::root() + QStringLiteral("/share");
    QDir().mkpath(bundle);
    QFile file(bundle + QStringLiteral("/deployment.json"));
    // This may end the test, and does so before the bundle variable is changed, so nothing has to
    // be put back.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"apiDiscoveryName": "_api.bundle.example"})");
    // The QFile lives until the end of the test; without closing it, the text could still sit in
    // its buffer when the deployment is read.
    file.close();
    const QByteArray saved = qgetenv(Paths::kBundleDirEnv);
    qputenv(Paths::kBundleDirEnv, QFile::encodeName(bundle));
    qunsetenv(Deployment::kFileEnv);
    Deployment::resetForTesting();
    EXPECT_EQ(Deployment::filePath(), bundle + QStringLiteral("/deployment.json"));
    EXPECT_EQ(Deployment::current().apiDiscoveryName(), "_api.bundle.example");

    // The variable wins over the bundle.
    const QString named = writeFile("named.json", R"({"apiDiscoveryName": "_api.named.example"})");
    // The bundle variable still points at the folder with its own file, so both sources are
    // present and the value shows which one counts.
    EXPECT_EQ(currentFor(named).apiDiscoveryName(), "_api.named.example");
    qputenv(Paths::kBundleDirEnv, saved);
}

TEST(Deployment, EveryKeyIsReadAndTheOthersKeepTheirDefaults)
{
    // The values differ from the defaults, so a key that was ignored would show as a default
    // below.
    const Deployment read = currentFor(writeFile("deployment.json", R"({
        "builtInApiServers": ["https://127.0.0.1:8443", "https://*.run.test"],
        "resolverURLs": ["https://127.0.0.1:8444/dns-query"],
        "apiDiscoveryName": "_api.run.test",
        "acceptedSchemes": ["https", "http"],
        "updateFeedURL": "https://127.0.0.1:8444/client/v1/update/macos/appcast.xml",
        "documentationHost": "127.0.0.1:8444",
        "refundURL": "https://127.0.0.1:8444/"
    })"));
    EXPECT_EQ(read.builtInApiServers(), (QStringList{"https://127.0.0.1:8443", "https://*.run.test"}));
    EXPECT_EQ(read.resolverURLs(), QStringList{"https://127.0.0.1:8444/dns-query"});
    EXPECT_EQ(read.apiDiscoveryName(), "_api.run.test");
    EXPECT_EQ(read.acceptedSchemes(), (QStringList{"https", "http"}));
    EXPECT_EQ(read.updateFeedURL(), "https://127.0.0.1:8444/client/v1/update/macos/appcast.xml");
    EXPECT_EQ(read.documentationHost(), "127.0.0.1:8444");
    EXPECT_EQ(read.documentationURL("/help-center/faq"), QUrl("https://127.0.0.1:8444/help-center/faq"));
    EXPECT_EQ(read.refundURL(), QUrl("https://127.0.0.1:8444/"));

    // An empty list is a value of its own: it replaces the six default resolvers by none, while
    // absent keys keep their defaults.
    const Deployment partial = currentFor(writeFile("partial.json", R"({"resolverURLs": []})"));
    EXPECT_TRUE(partial.resolverURLs().isEmpty());
    EXPECT_EQ(partial.builtInApiServers(), Deployment::defaults().builtInApiServers());
    EXPECT_EQ(partial.documentationHost(), Deployment::defaults().documentationHost());
}

TEST(Deployment, AFileThatCannotBeUsedNamesNoEndpointAtAll)
{
    // The order of rows matters: the last one names typo.json as its authority, which an earlier
    // row has written, so that file exists but holds no certificate. Keys are compared with their
    // letter case, so resolverUrls is not resolverURLs, and one number among the servers refuses
    // the whole file.
    const struct
    {
        const char* name;
        QByteArray content;
        const char* reason;
    } refused[] = {
        {"broken.json", R"({"resolverURLs": [)", "unterminated"},
        {"array.json", R"(["https://127.0.0.1:8443"])", "not a JSON object"},
        {"typo.json", R"({"resolverUrls": []})", "unknown key \"resolverUrls\""},
        {"number.json", R"({"builtInApiServers": ["https://a.example", 3]})", "wrong type"},
        {"text.json", R"({"resolverURLs": "https://a.example/dns-query"})", "wrong type"},
        {"name.json", R"({"apiDiscoveryName": ["_api.example"]})", "wrong type"},
        {"missing-ca.json", R"({"certificateAuthorities": ["nowhere.pem"]})", "no PEM certificate"},
        {"not-a-ca.json", R"({"certificateAuthorities": ["typo.json"]})", "no PEM certificate"},
    };
    for (const auto& file : refused) {
        const QString path = writeFile(QString::fromLatin1(file.name), file.content);
        QString error;
        // The same path is used twice: read() gives the reason for the refusal, and current()
        // further down shows what the application is left with.
        EXPECT_FALSE(Deployment::read(path, &error).has_value()) << file.name;
        EXPECT_TRUE(error.contains(QLatin1String(file.reason), Qt::CaseInsensitive))
            << file.name << ": " << error.toStdString();
        expectNoEndpoint(currentFor(path));
    }
    EXPECT_TRUE(
        loggedText().contains("the deployment file " + TestEnvironment::root() + "/typo.json is refused"));

    // A named file that is missing is refused too: the compiled-in servers are not what it meant.
    expectNoEndpoint(currentFor(TestEnvironment::root() + QStringLiteral("/absent.json")));
}

TEST(Deployment, ExtraAuthoritiesJoinTheSystemsForTheBackendOnly)
{
    const QString authority = TestAuthority::loopback().authority;
    // Neither QFile::copy nor writeFile creates the folder, so it has to come first.
    QDir().mkpath(TestEnvironment::root() + QStringLiteral("/conf"));
    QFile::copy(authority, TestEnvironment::root() + QStringLiteral("/conf/ca.pem"));
    // Relative paths are read beside the file.
    const Deployment read =
        currentFor(writeFile("conf/deployment.json", R"({"certificateAuthorities": ["ca.pem"]})"));
    ASSERT_EQ(read.certificateAuthorities().size(), 1);
    EXPECT_EQ(read.certificateAuthorities().constFirst(), TestAuthority::shared().certificate());

    const QList<QSslCertificate> trusted = read.tlsConfiguration().caCertificates();
    EXPECT_TRUE(trusted.contains(TestAuthority::shared().certificate()));
    // A machine may have no system authorities at all; the first half then keeps constFirst() from
    // being called on an empty list.
    EXPECT_TRUE(QSslConfiguration::systemCaCertificates().isEmpty() ||
                trusted.contains(QSslConfiguration::systemCaCertificates().constFirst()));
    // An extra authority must widen only whom the peer may be signed by, not change how strictly
    // it is checked.
    EXPECT_EQ(read.tlsConfiguration().peerVerifyMode(),
              QSslConfiguration::defaultConfiguration().peerVerifyMode());
    // The process's defaults stay as they were: other requests do not trust the test authority.
    EXPECT_FALSE(QSslConfiguration::defaultConfiguration().caCertificates().contains(
        TestAuthority::shared().certificate()));

    // Without extra authorities the requests keep the process's defaults.
    EXPECT_EQ(currentFor(writeFile("plain.json", "{}")).tlsConfiguration(),
              QSslConfiguration::defaultConfiguration());
}

TEST(Deployment, TheTlsSettingsCanBeAwaitedWithoutHoldingTheThread)
{
    QDir().mkpath(TestEnvironment::root() + QStringLiteral("/conf"));
    QFile::copy(TestAuthority::loopback().authority,
                TestEnvironment::root() + QStringLiteral("/conf/ca.pem"));
    const QString withAuthority =
        writeFile("conf/deployment.json", R"({"certificateAuthorities": ["ca.pem"]})");
    const QString plain = writeFile("plain.json", "{}");
    for (const QString& path : {withAuthority, plain}) {
        SCOPED_TRACE(path.toStdString());
        // Empty until the coroutine has its result, which lets the wait below tell pending from
        // finished.
        std::optional<QSslConfiguration> ready;
        // The deployment is a temporary here, as at most callers: the wait must not need it.
        [](std::optional<QSslConfiguration>& into, Deployment deployment) -> QCoro::Task<> {
            // The lambda captures nothing and gets its inputs as parameters: a coroutine reaches
            // captures through the closure object, which is gone after this statement, whereas
            // parameters live in its own frame.
            QCoro::Task<QSslConfiguration> loading = deployment.tlsConfigurationWhenReady();
            into = co_await loading;
        }(ready, currentFor(path));
        // Stops the test on a timeout, so the empty optional is not dereferenced below.
        ASSERT_TRUE(waitUntil([&] { return ready.has_value(); }));
        EXPECT_EQ(*ready, currentFor(path).tlsConfiguration());
    }
}
