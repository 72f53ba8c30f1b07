// The helper's core runner with the stand-in proxy core, the core the build bundles.

#include "base/Paths.h"
#include "core/MetaServer.h"
#include "helper/HashedCoreFile.h"
#include "helper/MetaTask.h"
#include "HelperDaemon.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperReply.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <unistd.h>
#include <vector>

using namespace fw;
using namespace fw::test;
using Status = HelperClient::Status;

namespace {

// Free ports, all different: a port that was free is free again once its probe closes, so two probes
// one after the other can be handed the same one.
QList<quint16> freePorts(int count)
{
    // Declared outside the loop so that the sockets stay bound until the function returns. They
    // are released together there, before the core under test needs the ports.
    std::vector<std::unique_ptr<QTcpServer>> probes;
    QList<quint16> ports;
    for (int i = 0; i < count; ++i) {
        probes.push_back(std::make_unique<QTcpServer>());
        // Port 0 lets the system pick a free port, and serverPort() then tells which one it
        // picked.
        probes.back()->listen(QHostAddress::LocalHost, 0);
        ports.append(probes.back()->serverPort());
    }
    return ports;
}

// A configuration folder with a start configuration on free ports of 127.0.0.1.
struct StandinStart
{
    // Members are initialised in the order of their declaration and build on one another: confFile
    // reads confPath, and record reads ports. Moving one above what it reads would use it before
    // it exists.
    QString confPath = TestEnvironment::root() + "/conf";
    QString confFile = confPath + "/start.yaml";
    // The controller's port, then the mixed port.
    QList<quint16> ports = freePorts(2);
    MetaServer record{"127.0.0.1:" + QString::number(ports[0]), "s3cret", ""};

    StandinStart()
    {
        QDir().mkpath(confPath);
        // The local QFile is closed, and so flushed, when the constructor ends. The whole
        // configuration is therefore on disk before a request can name it.
        QFile file(confFile);
        file.open(QIODevice::WriteOnly);
        file.write("mixed-port: " + QByteArray::number(ports[1]) + "\nexternal-controller: " +
                   record.externalController.toUtf8() + "\nsecret: " + record.secret.toUtf8() + "\n");
    }

    // Only builds the request; the test sends it. Nothing removes the file when the struct goes,
    // so a temporary StandinStart() is enough for a test that needs no record to compare with.
    HelperRequest request(const QString& core = HelperDaemon::binary("fernwick-standin-core")) const
    {
        return HelperRequest::startMeta(core, confPath, confFile, record.toJson());
    }
};

// Sets only the environment and leaves the other options at their defaults. The FW_CORE_ variables
// are given to the daemon, and the tests count on the core it starts seeing them.
HelperDaemon::Options withCore(QMap<QString, QString> environment = {})
{
    return HelperDaemon::Options{.environment = environment};
}

} // namespace

TEST(StandinCoreThroughHelper, StartRepliesWithTheRecordAndTheCoreLogThenStops)
{
    HelperDaemon daemon(withCore());
    ASSERT_TRUE(daemon.start());
    const StandinStart start;
    const auto result = daemon.request(start.request());
    ASSERT_EQ(result.status, Status::replied) << result.errorText.toStdString();
    const auto record = MetaServer::fromJson(result.reply.toString());
    ASSERT_TRUE(record) << result.reply.toString().toStdString();
    EXPECT_EQ(record->externalController, start.record.externalController);
    EXPECT_EQ(record->secret, start.record.secret);
    // The log in the reply runs from the core's first line to the line that reports the listening
    // controller. Output after that line would break the second check.
    EXPECT_TRUE(record->log.startsWith("[info] Start initial configuration in progress"))
        << record->log.toStdString();
    EXPECT_TRUE(record->log.endsWith("[info] RESTful API listening at: " + start.record.externalController))
        << record->log.toStdString();
    EXPECT_EQ(daemon.children().size(), 1);

    // A stop has no value to return, so success shows as a closed connection. The core may still
    // be ending at that moment, hence the wait for the child to go.
    EXPECT_EQ(daemon.request(HelperRequest::stopMeta()).status, Status::closed);
    EXPECT_TRUE(waitUntil([&daemon] { return daemon.children().isEmpty(); }));
}

TEST(StandinCoreThroughHelper, ACoreThatRefusesToStartRepliesWithItsOutput)
{
    HelperDaemon daemon(withCore({{"FW_CORE_REFUSE_START", "injected refusal"}}));
    ASSERT_TRUE(daemon.start());
    const auto result = daemon.request(StandinStart().request());
    // A failed start is still an answered request. What tells it from a success is that the text
    // is the core's output and does not parse as a record.
    ASSERT_EQ(result.status, Status::replied);
    EXPECT_EQ(result.reply.toString(),
              "[info] Start initial configuration in progress\n[fatal] injected refusal");
    EXPECT_FALSE(MetaServer::fromJson(result.reply.toString()));
}

TEST(StandinCoreThroughHelper, ACoreThatNeverBecomesReadyFailsAfterTheGiveUp)
{
    HelperDaemon daemon(withCore({{"FW_CORE_NEVER_READY", "1"}}));
    ASSERT_TRUE(daemon.start());
    const auto result = daemon.request(StandinStart().request());
    ASSERT_EQ(result.status, Status::replied);
    EXPECT_EQ(result.reply.toString(), MetaTask::kGaveUp);
    // Giving up must also end the core, or it would live on as a child holding its ports.
    EXPECT_TRUE(waitUntil([&daemon] { return daemon.children().isEmpty(); }));
}

TEST(StandinCoreThroughHelper, ACrashAfterTheStartLeavesACrashLog)
{
    // Long enough for the start to be answered first even on a busy machine.
    HelperDaemon daemon(withCore({{"FW_CORE_CRASH_AFTER_S", "2"}}));
    ASSERT_TRUE(daemon.start());
    const StandinStart start;
    const QString reply = daemon.request(start.request()).reply.toString();
    ASSERT_TRUE(MetaServer::fromJson(reply)) << reply.toStdString();
    // The one log there is, once its last line has been written.
    QByteArray text;
    // Looks at the folder afresh on each try. With no file or more than one the name is empty, the
    // open fails and text stays empty, so the wait goes on; a half-written log lacks the last line
    // and is not accepted either.
    const bool written = waitUntil([&start, &text] {
        const QDir logs(start.confPath + "/logs");
        const QStringList files = logs.entryList(QDir::Files);
        QFile file(files.size() == 1 ? logs.filePath(files.first()) : QString());
        text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return text.endsWith("terminationReason: exit");
    });
    ASSERT_TRUE(written) << text.constData();
    EXPECT_TRUE(text.startsWith("panic: injected crash\n")) << text.constData();
    // The core's own output comes first and the two termination lines are added after it, so both
    // ends of the file are checked.
    EXPECT_TRUE(text.endsWith("terminationStatus: 2\nterminationReason: exit")) << text.constData();
}

TEST(StandinCoreThroughHelper, TheBundledCoreIsKnownByItsDigest)
{
    const QString unpacked =
        HelperDaemon::unpackBundledCore(TestEnvironment::root() + "/com.fernwick.desktop.core");
    QString error;
    // Opening and recognising are separate: open() fails with a text in error, while
    // isBundledCore() judges the content of a file that did open.
    const auto bundled = HashedCoreFile::open(unpacked, &error);
    ASSERT_TRUE(bundled) << error.toStdString();
    EXPECT_TRUE(bundled->isBundledCore());
    EXPECT_EQ(bundled->sha256(), HashedCoreFile::bundledCoreSha256());

    // One byte more and it is someone else's core.
    const QString tampered = TestEnvironment::root() + "/tampered-core";
    ASSERT_TRUE(QFile::copy(unpacked, tampered));
    QFile file(tampered);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("x");
    // Closing flushes the added byte, so that the digest below is taken over the changed content.
    file.close();
    const auto other = HashedCoreFile::open(tampered, &error);
    ASSERT_TRUE(other) << error.toStdString();
    EXPECT_FALSE(other->isBundledCore());
}
