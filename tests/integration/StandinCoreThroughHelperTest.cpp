// The helper's core runner with the stand-in proxy core, the core the build bundles.

#include "base/Paths.h"
#include "core/MetaServer.h"
#include "helper/HashedCoreFile.h"
#include "helper/MetaTask.h"
#include "HelperDaemon.h"
#include "support/TestEnvironment.h"
#include "system/HelperReply.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <unistd.h>
#include <zlib.h>

using namespace fw;
using namespace fw::test;
using Status = HelperClient::Status;

namespace {

// Port 0 lets the system choose. The listener closes on return, so the core can bind the number,
// but nothing reserves it.
quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// A configuration folder with a start configuration on free ports of 127.0.0.1.
struct StandinStart
{
    QString confPath = TestEnvironment::root() + "/conf";
    // Members are initialised in the order they are declared, so confPath has to stand before this
    // one.
    QString confFile = confPath + "/start.yaml";
    MetaServer record{"127.0.0.1:" + QString::number(freePort()), "s3cret", ""};

    StandinStart()
    {
        QDir().mkpath(confPath);
        QFile file(confFile);
        file.open(QIODevice::WriteOnly);
        // The file carries the same controller address and secret as the record, which lets a test
        // compare the helper's reply with `record`. Leaving the constructor closes the file, so
        // its content is on disk before a request names it.
        file.write("mixed-port: " + QByteArray::number(freePort()) + "\nexternal-controller: " +
                   record.externalController.toUtf8() + "\nsecret: " + record.secret.toUtf8() + "\n");
    }

    HelperRequest request(const QString& core = HelperDaemon::binary("fernwick-standin-core")) const
    {
        return HelperRequest::startMeta(core, confPath, confFile, record.toJson());
    }
};

// Tests inject faults through this environment: the FW_CORE_ variables given here change how the
// core behaves behind the helper.
HelperDaemon::Options withCore(QMap<QString, QString> environment = {})
{
    return HelperDaemon::Options{.environment = environment};
}

// The real user id of a process, or -1 when it is gone or has no such line. "Uid:", tab, "65534",
// tab, "65534" and so on is simplified to numbers with single spaces between them, of which the
// first is taken.
qint64 uidOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Uid:"))
            return line.mid(4).simplified().split(' ').first().toLongLong();
    }
    return -1;
}

// The bundled core, unpacked from the bundle's archive like the application does.
QString unpackBundledCore(const QString& to)
{
    const auto archive = Paths::coreArchiveResourcePath();
    // ASSERT_TRUE cannot be used in a function that returns a value, hence the expectation
    // followed by a return of its own.
    EXPECT_TRUE(archive) << "no core archive in the bundle";
    if (!archive)
        return {};
    gzFile in = gzopen(QFile::encodeName(*archive).constData(), "rb");
    QFile out(to);
    EXPECT_TRUE(in && out.open(QIODevice::WriteOnly));
    char buffer[65536];
    int n;
    // gzread returns 0 at the end and a negative number on an error; both end the loop.
    while ((n = gzread(in, buffer, sizeof(buffer))) > 0)
        out.write(buffer, n);
    gzclose(in);
    // Linux refuses to execute a file that is still open for writing, so it is closed before
    // anyone runs it.
    out.close();
    // Qt's permissions are hexadecimal digits for owner, user, group and others: 0x7755 is
    // rwxr-xr-x.
    out.setPermissions(QFileDevice::Permissions(0x7755));
    return to;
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
    EXPECT_TRUE(record->log.startsWith("[info] Start initial configuration in progress"))
        << record->log.toStdString();
    // The reply is sent once the core is ready, so the REST line is the last of the log, without a
    // line break after it.
    EXPECT_TRUE(record->log.endsWith("[info] RESTful API listening at: " + start.record.externalController))
        << record->log.toStdString();
    EXPECT_EQ(daemon.children().size(), 1);

    // A stop ends in a closed connection instead of a reply, so the core's end is read from the
    // helper's list of children, which may take a moment to empty.
    EXPECT_EQ(daemon.request(HelperRequest::stopMeta()).status, Status::closed);
    EXPECT_TRUE(waitUntil([&daemon] { return daemon.children().isEmpty(); }));
}

TEST(StandinCoreThroughHelper, ACoreThatRefusesToStartRepliesWithItsOutput)
{
    HelperDaemon daemon(withCore({{"FW_CORE_REFUSE_START", "injected refusal"}}));
    ASSERT_TRUE(daemon.start());
    const auto result = daemon.request(StandinStart().request());
    ASSERT_EQ(result.status, Status::replied);
    EXPECT_EQ(result.reply.toString(),
              "[info] Start initial configuration in progress\n[fatal] injected refusal");
    // The reply is plain core output here, and that it does not parse as a record is what tells a
    // refusal from a start.
    EXPECT_FALSE(MetaServer::fromJson(result.reply.toString()));
}

TEST(StandinCoreThroughHelper, ACoreThatNeverBecomesReadyFailsAfterTheGiveUp)
{
    HelperDaemon daemon(withCore({{"FW_CORE_NEVER_READY", "1"}}));
    ASSERT_TRUE(daemon.start());
    const auto result = daemon.request(StandinStart().request());
    ASSERT_EQ(result.status, Status::replied);
    EXPECT_EQ(result.reply.toString(), MetaTask::kGaveUp);
    // Giving up must also end the core that was started, or it would stay behind as a child of the
    // helper.
    EXPECT_TRUE(waitUntil([&daemon] { return daemon.children().isEmpty(); }));
}

TEST(StandinCoreThroughHelper, ACrashAfterTheStartLeavesACrashLog)
{
    // Long enough for the start to be answered first even on a busy machine.
    HelperDaemon daemon(withCore({{"FW_CORE_CRASH_AFTER_S", "2"}}));
    ASSERT_TRUE(daemon.start());
    const StandinStart start;
    // The record must arrive first: this test is about a crash after a successful start, not a
    // failed one.
    ASSERT_TRUE(MetaServer::fromJson(daemon.request(start.request()).reply.toString()));
    QDir logs(start.confPath + "/logs");
    ASSERT_TRUE(waitUntil([&logs] { return logs.entryList(QDir::Files).size() == 1; }));
    QFile file(logs.filePath(logs.entryList(QDir::Files).first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("panic: injected crash\n")) << text.constData();
    // The injected panic ends the core by an exit with status 2, not by a signal, and the helper
    // adds both facts below the core's own output.
    EXPECT_TRUE(text.endsWith("terminationStatus: 2\nterminationReason: exit")) << text.constData();
}

// Works in two halves: the first compares hashes and runs for any user, the second starts both
// cores through a helper and reads the user id each one got, which takes root.
TEST(StandinCoreThroughHelper, OnlyTheBundledCoreKeepsTheHelpersRights)
{
    const QString unpacked = unpackBundledCore(TestEnvironment::root() + "/com.fernwick.desktop.core");
    QString error;
    const auto bundled = HashedCoreFile::open(unpacked, &error);
    ASSERT_TRUE(bundled) << error.toStdString();
    EXPECT_TRUE(bundled->isBundledCore());
    EXPECT_EQ(bundled->sha256(), HashedCoreFile::bundledCoreSha256());

    // One byte more and it is someone else's core.
    const QString tampered = TestEnvironment::root() + "/tampered-core";
    ASSERT_TRUE(QFile::copy(unpacked, tampered));
    QFile::setPermissions(tampered, QFileDevice::Permissions(0x7755));
    QFile file(tampered);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("x");
    // Closing writes the added byte out; before that the file could still hash like the bundled
    // core.
    file.close();
    ASSERT_TRUE(HashedCoreFile::open(tampered, &error));
    EXPECT_FALSE(HashedCoreFile::open(tampered, &error)->isBundledCore());

    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to see the rights change";
    const QString socketPath = HelperDaemon::socketPathOpenToOtherUsers();
    HelperDaemon daemon(
        HelperDaemon::Options{.extraArguments = {"--serve-uid", "65534"}, .socketPath = socketPath});
    ASSERT_TRUE(daemon.start());

    struct Row
    {
        QString core;
        qint64 uid;
    };
    // The bundled core stays root (0), the changed one drops to the served user (65534).
    for (const Row& row : {Row{unpacked, 0}, Row{tampered, 65534}}) {
        const StandinStart start;
        // The changed core runs as 65534 and has to get into a folder that root created, so folder
        // and file are opened to everyone.
        QFile::setPermissions(start.confPath, QFileDevice::Permissions(0x7777));
        QFile::setPermissions(start.confFile, QFileDevice::Permissions(0x6666));
        const QByteArray reply = daemon.exchangeRawAs(65534, start.request(row.core).encode());
        // A reply is one line; its line break is cut off before decoding.
        ASSERT_TRUE(reply.endsWith('\n')) << reply.constData();
        ASSERT_TRUE(MetaServer::fromJson(HelperReply::decode(reply.chopped(1))->value.toString()))
            << reply.constData();
        const QList<qint64> children = daemon.children();
        // No stop is sent between the rows, so a single child in the second one also shows that
        // the new core took the first one's place.
        ASSERT_EQ(children.size(), 1);
        EXPECT_EQ(uidOf(children.first()), row.uid) << row.core.toStdString();
    }
}
