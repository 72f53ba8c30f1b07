// A root helper serving another user ("nobody"), as installed: what the core and the files it touches
// get of the helper's rights. Runs only as root.

#include "core/MetaServer.h"
#include "HelperDaemon.h"
#include "support/FreePort.h"
#include "support/ProcessSignal.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperReply.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace fw;
using namespace fw::test;

namespace {

constexpr uid_t kNobody = 65534;
// CAP_NET_BIND_SERVICE (10), CAP_NET_ADMIN (12), CAP_NET_RAW (13), as /proc/<pid>/status shows a set.
constexpr auto kTunCapabilities = "0000000000003400";
constexpr auto kNoCapabilities = "0000000000000000";

QString makeFolder(const QString& path, uid_t owner, QFileDevice::Permissions mode)
{
    QDir().mkpath(path);
    EXPECT_EQ(::chown(QFile::encodeName(path).constData(), owner, owner), 0);
    QFile::setPermissions(path, mode);
    return path;
}

const auto kOpen = QFileDevice::Permissions(0x7755);
const auto kPrivate = QFileDevice::Permissions(0x7700);

// A file with `content` in a folder of the test's that only root can enter.
QString fileBehindRoot(const QString& folder, const QString& name, const QByteArray& content)
{
    QFile file(makeFolder(TestEnvironment::root() + "/" + folder, 0, kPrivate) + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
}

// A start configuration on free ports of 127.0.0.1 in a configuration folder of `owner`.
struct CallerStart
{
    QString confPath;
    QString confFile;
    MetaServer record{"127.0.0.1:" + QString::number(freePort()), "s3cret", ""};

    explicit CallerStart(const QString& folder, uid_t owner = kNobody)
        : confPath(makeFolder(folder, owner, kOpen))
        , confFile(confPath + "/start.yaml")
    {
        QFile file(confFile);
        file.open(QIODevice::WriteOnly);
        file.write("mixed-port: " + QByteArray::number(freePort()) + "\nexternal-controller: " +
                   record.externalController.toUtf8() + "\nsecret: " + record.secret.toUtf8() + "\n");
        file.close();
        file.setPermissions(QFileDevice::Permissions(0x6644));
    }

    HelperRequest request(const QString& core, std::optional<bool> tun = std::nullopt) const
    {
        return HelperRequest::startMeta(core, confPath, confFile, record.toJson(), tun);
    }
};

class HelperPrivilege : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to serve another user";
        daemon = std::make_unique<HelperDaemon>(options());
        ASSERT_TRUE(daemon->start());
        // The caller's own folder, below the folder the socket path opened to others.
        home = makeFolder(TestEnvironment::root() + "/open/home", kNobody, kOpen);
        bundledCore = HelperDaemon::unpackBundledCore(home + "/com.fernwick.desktop.core");
    }

    static HelperDaemon::Options options()
    {
        HelperDaemon::Options options;
        options.socketPath = HelperDaemon::socketPathOpenToOtherUsers();
        options.extraArguments = {"--serve-uid", QString::number(kNobody)};
        // Cores run until a case makes them crash.
        options.environment = {{"FERNWICK_FAKE_CORE_MODE", "crash-later"}};
        return options;
    }

    // The reply to `request` sent by nobody: the text, or the raw answer when it is no reply.
    QString askAsNobody(const HelperRequest& request) const
    {
        const QByteArray answer = daemon->exchangeRawAs(kNobody, request.encode());
        const auto reply = answer.endsWith('\n') ? HelperReply::decode(answer.chopped(1)) : std::nullopt;
        return reply ? reply->value.toString() : QString::fromUtf8(answer);
    }

    qint64 startAsNobody(const CallerStart& start, const QString& core,
                         std::optional<bool> tun = std::nullopt) const
    {
        const QString reply = askAsNobody(start.request(core, tun));
        EXPECT_TRUE(MetaServer::fromJson(reply)) << reply.toStdString();
        const QList<qint64> children = daemon->children();
        EXPECT_EQ(children.size(), 1);
        return children.value(0, -1);
    }

    std::unique_ptr<HelperDaemon> daemon;
    QString home;
    QString bundledCore;
};

} // namespace

TEST_F(HelperPrivilege, TheCoreRunsAsTheCallerWithTunsCapabilitiesOnlyWhileTunIsOn)
{
    // A core of the user's own: one byte more than the bundled one.
    const QString userCore = home + "/user-core";
    ASSERT_TRUE(QFile::copy(bundledCore, userCore));
    QFile file(userCore);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("x");
    file.close();

    struct Row
    {
        const char* name;
        // What updateTun told the helper last, and what the start request says (none: an older
        // application that does not say).
        bool tun;
        std::optional<bool> startTun;
        QString core;
        const char* capabilities;
    };
    const Row rows[] = {
        {"bundled core, TUN off", false, std::nullopt, bundledCore, kNoCapabilities},
        {"bundled core, TUN on", true, std::nullopt, bundledCore, kTunCapabilities},
        {"the user's own core, TUN on", true, std::nullopt, userCore, kNoCapabilities},
        {"bundled core, TUN off again", false, std::nullopt, bundledCore, kNoCapabilities},
        {"the start turns TUN on before the helper heard of it", false, true, bundledCore, kTunCapabilities},
        {"the start says TUN is off, whatever was heard before", true, false, bundledCore, kNoCapabilities},
        {"the user's own core, the start turns TUN on", false, true, userCore, kNoCapabilities},
    };
    int count = 0;
    for (const Row& row : rows) {
        EXPECT_EQ(askAsNobody(HelperRequest::updateTun(row.tun, "198.18.0.2")), "") << row.name;
        const CallerStart start(home + "/conf" + QString::number(++count));
        const qint64 core = startAsNobody(start, row.core, row.startTun);
        const auto status = HelperDaemon::processStatus(core);
        EXPECT_EQ(status.value("Uid"), "65534\t65534\t65534\t65534") << row.name;
        EXPECT_EQ(status.value("Gid"), "65534\t65534\t65534\t65534") << row.name;
        // The caller's own groups: it has dropped every supplementary one.
        EXPECT_EQ(status.value("Groups"), "") << row.name;
        EXPECT_EQ(status.value("CapAmb"), row.capabilities) << row.name;
        EXPECT_EQ(status.value("CapEff"), row.capabilities) << row.name;
        EXPECT_EQ(status.value("CapPrm"), row.capabilities) << row.name;
    }

    // Killed, the helper takes its core along, the one that holds capabilities too.
    EXPECT_EQ(askAsNobody(HelperRequest::updateTun(true, "198.18.0.2")), "");
    const qint64 core = startAsNobody(CallerStart(home + "/last"), bundledCore);
    ASSERT_EQ(HelperDaemon::processStatus(core).value("CapAmb"), kTunCapabilities);
    daemon->process().kill();
    ASSERT_TRUE(daemon->process().waitForFinished(10000));
    EXPECT_TRUE(waitUntil([core] { return HelperDaemon::processEnded(core); }, 10000));

    // A helper started again still knows that TUN is on.
    daemon = std::make_unique<HelperDaemon>(options());
    ASSERT_TRUE(daemon->start());
    const qint64 again = startAsNobody(CallerStart(home + "/again"), bundledCore);
    EXPECT_EQ(HelperDaemon::processStatus(again).value("CapAmb"), kTunCapabilities);
}

TEST_F(HelperPrivilege, TheCoreKeepsTheCallersOwnGroupsNotTheAccounts)
{
    struct Row
    {
        const char* name;
        gid_t gid;
        std::vector<gid_t> groups;
        const char* gidLine;
        const char* groupsLine;
    };
    const Row rows[] = {
        {"a gid other than the account's, no supplementary group", 4242, {}, "4242\t4242\t4242\t4242", ""},
        {"the account's gid and a group the account does not list",
         kNobody,
         {4243},
         "65534\t65534\t65534\t65534",
         "4243"},
    };
    int count = 0;
    for (const Row& row : rows) {
        const CallerStart start(home + "/groups" + QString::number(++count));
        const QByteArray answer =
            daemon->exchangeRawAs(kNobody, start.request(bundledCore).encode(), row.gid, row.groups);
        const auto reply = answer.endsWith('\n') ? HelperReply::decode(answer.chopped(1)) : std::nullopt;
        ASSERT_TRUE(reply && MetaServer::fromJson(reply->value.toString())) << answer.constData();
        const QList<qint64> children = daemon->children();
        ASSERT_EQ(children.size(), 1) << row.name;
        const auto status = HelperDaemon::processStatus(children.first());
        EXPECT_EQ(status.value("Gid"), row.gidLine) << row.name;
        EXPECT_EQ(status.value("Groups"), row.groupsLine) << row.name;
    }
}

TEST_F(HelperPrivilege, ARootOnlyFileCannotBeReadThroughTheCore)
{
    const QString secret =
        fileBehindRoot("secrets", "shadow.yaml", "mixed-port: 7890\nsecret: root-only-7f3a9c\n");

    const CallerStart start(home + "/conf");
    startAsNobody(start, bundledCore);

    // The configuration the caller asks the core to load is opened by the core, with the caller's rights.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl("http://" + start.record.externalController + "/configs?force=true"));
    request.setRawHeader("Authorization", "Bearer " + start.record.secret.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply =
        network.put(request, QJsonDocument(QJsonObject{{"path", secret}}).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
    const QByteArray body = reply->readAll();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400) << body.constData();
    EXPECT_TRUE(body.contains("permission denied")) << body.constData();
    EXPECT_FALSE(body.contains("root-only-7f3a9c")) << body.constData();
    reply->deleteLater();
}

TEST_F(HelperPrivilege, TheUsersKdeSettingsAreReadWithTheUsersRights)
{
    // The user's kioslaverc, the user's own file, but behind a folder only root can enter.
    const QString file =
        fileBehindRoot("root-only", "kioslaverc",
                       "[Proxy Settings]\nProxyType=1\nhttpProxy=http://behind-root.example 3128\n");
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kNobody, kNobody), 0);
    const QString config = QFileInfo(file).absolutePath();

    HelperDaemon::Options kde = options();
    kde.tools = {"kwriteconfig5"};
    kde.environment.insert("XDG_CONFIG_HOME", config);
    kde.environment.insert("XDG_CURRENT_DESKTOP", "KDE");
    daemon = std::make_unique<HelperDaemon>(kde);
    ASSERT_TRUE(daemon->start());
    const QByteArray answer =
        daemon->exchangeRawAs(kNobody, HelperRequest::getCurrentProxySetting().encode());
    EXPECT_TRUE(answer.startsWith("{")) << answer.constData();
    EXPECT_FALSE(answer.contains("behind-root.example")) << answer.constData();
}

TEST_F(HelperPrivilege, TheFilesACallerNamesAreOpenedWithTheCallersRights)
{
    // A core the caller cannot read is not opened for it.
    const QString hidden = makeFolder(TestEnvironment::root() + "/hidden", 0, kPrivate);
    ASSERT_TRUE(QFile::copy(bundledCore, hidden + "/core"));
    EXPECT_EQ(askAsNobody(CallerStart(home + "/refused").request(hidden + "/core")),
              "Start proxy helper error, Permission denied.");
    EXPECT_TRUE(daemon->children().isEmpty());

    // The caller must reach the core it names, wherever the build lies (a private checkout, say): a copy
    // in the caller's own folder.
    const QString fakeCore = home + "/fake-core";
    ASSERT_TRUE(QFile::copy(HelperDaemon::binary("fernwick-helper-fake-core"), fakeCore));
    ASSERT_TRUE(QFile::setPermissions(fakeCore, QFileDevice::Permissions(0x7755)));
    const auto crashAndWait = [this, &fakeCore](const CallerStart& start) {
        const qint64 core = startAsNobody(start, fakeCore);
        ASSERT_TRUE(signalProcess(core, SIGUSR1));
        EXPECT_TRUE(waitUntil([this] { return daemon->children().isEmpty(); }, 30000));
        // The helper has seen the end of its core once a request queued behind it is answered.
        daemon->request(HelperRequest::getVersion());
    };

    // A crash log for a folder of root's: nothing is made there.
    const CallerStart rootsFolder(TestEnvironment::root() + "/open/roots", 0);
    crashAndWait(rootsFolder);
    EXPECT_FALSE(QFileInfo::exists(rootsFolder.confPath + "/logs"));
    EXPECT_EQ(QDir(rootsFolder.confPath).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"start.yaml"});

    // In the caller's own folder the log is written, and it is the caller's.
    const CallerStart ownFolder(home + "/own");
    crashAndWait(ownFolder);
    const QDir logs(ownFolder.confPath + "/logs");
    ASSERT_TRUE(waitUntil([&logs] { return logs.entryList(QDir::Files).size() == 1; }, 30000));
    for (const QString& path : {logs.path(), logs.filePath(logs.entryList(QDir::Files).first())}) {
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, kNobody) << path.toStdString();
        EXPECT_EQ(info.st_gid, kNobody) << path.toStdString();
    }
}

namespace {

// The descriptor through which process `pid` has `path` open, or -1.
int descriptorOf(qint64 pid, const QString& path)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& name : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(fds.filePath(name)) == path)
            return name.toInt();
    }
    return -1;
}

// The file offset of descriptor `fd` of process `pid`; -1 when it is gone.
qint64 offsetOf(qint64 pid, int fd)
{
    QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (line.startsWith("pos:"))
            return line.mid(4).trimmed().toLongLong();
    }
    return -1;
}

// The caller's side of the race: once the helper has read the caller's core file to its end `passes`
// times, the file's first bytes become another program, written in place, while the helper goes on.
class CoreRewriter final
{
public:
    CoreRewriter(qint64 helperPid, QString core, QByteArray evil, int passes)
        : m_watcher(watch(core))
        , m_thread([this, helperPid, core = std::move(core), evil = std::move(evil), passes] {
            run(helperPid, core, evil, passes);
        })
    {}
    ~CoreRewriter()
    {
        m_stop = true;
        m_thread.join();
        if (m_watcher >= 0)
            ::close(m_watcher);
    }
    bool rewrote() const { return m_rewrote; }

private:
    // Watches `core` for its opening (inotify) before the helper is asked to start it.
    static int watch(const QString& core)
    {
        const int watcher = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        EXPECT_GE(watcher, 0) << std::strerror(errno);
        if (watcher >= 0) {
            EXPECT_GE(::inotify_add_watch(watcher, QFile::encodeName(core).constData(), IN_OPEN | IN_ACCESS),
                      0)
                << std::strerror(errno);
        }
        return watcher;
    }

    // Sleeps until the file is opened or read (or a stop is asked for).
    void waitForTheHelper() const
    {
        if (m_watcher < 0)
            return;
        while (!m_stop) {
            pollfd ready{m_watcher, POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0)
                return;
        }
    }

    void run(qint64 helperPid, const QString& core, const QByteArray& evil, int passes)
    {
        // Until the helper opens the file there is nothing to race: that wait costs no processor time, which
        // the helper and the core it starts need on a busy machine.
        waitForTheHelper();
        const qint64 size = QFileInfo(core).size();
        int fd = -1;
        int seen = 0;
        bool atEnd = false;
        while (!m_stop) {
            // From here on it spins, so that the offset is seen between the helper's reads, but not at the
            // cost of the helper.
            std::this_thread::yield();
            if (fd < 0) {
                fd = descriptorOf(helperPid, core);
                continue;
            }
            const qint64 offset = offsetOf(helperPid, fd);
            if (offset < 0)
                return;
            if (offset >= size && !atEnd && ++seen == passes) {
                QFile file(core);
                if (file.open(QIODevice::ReadWrite) && file.write(evil) == evil.size())
                    m_rewrote = true;
                return;
            }
            atEnd = offset >= size;
        }
    }

    const int m_watcher;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_rewrote{false};
    std::thread m_thread;
};

} // namespace

TEST_F(HelperPrivilege, ACoreRewrittenAfterItsHashNeverRunsWithTunsCapabilities)
{
    // The caller's own copy of the bundled core, in the caller's folder, and a program of the caller's
    // choosing that fits over its first bytes.
    const QString core = home + "/swapped-core";
    ASSERT_TRUE(QFile::copy(bundledCore, core));
    ASSERT_EQ(::chown(QFile::encodeName(core).constData(), kNobody, kNobody), 0);
    QFile fake(HelperDaemon::binary("fernwick-helper-fake-core"));
    ASSERT_TRUE(fake.open(QIODevice::ReadOnly));
    const QByteArray evil = fake.readAll();
    QFile original(bundledCore);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray head = original.read(evil.size());
    ASSERT_EQ(head.size(), evil.size());

    EXPECT_EQ(askAsNobody(HelperRequest::updateTun(true, "198.18.0.2")), "");
    constexpr int kTries = 200;
    int rewritten = 0;
    int bundledRuns = 0;
    int otherRuns = 0;
    const QString helperProgram = HelperDaemon::binary("com.fernwick.desktop.proxyconfighelper");
    for (int i = 0; i < kTries; ++i) {
        {
            QFile file(core);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.write(head) == head.size());
        }
        // Half the tries rewrite after the first read of the whole file, half after a second one.
        const CoreRewriter rewriter(daemon->process().processId(), core, evil, 1 + i % 2);
        const CallerStart start(home + "/race" + QString::number(i));
        auto started = std::async(std::launch::async, [&] { return askAsNobody(start.request(core, true)); });
        // The core is judged as soon as it runs (its image is no longer the helper's); waiting for its
        // interface would only make each try slower.
        qint64 child = 0;
        ASSERT_TRUE(waitUntil(
            [&] {
                const QList<qint64> children = daemon->children();
                if (children.size() == 1) {
                    const QString image =
                        QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(children.first()));
                    if (!image.isEmpty() && image != helperProgram) {
                        child = children.first();
                        return true;
                    }
                }
                return started.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            },
            30000))
            << "try " << i;
        if (child > 0) {
            // What runs is what the image holds: a file being run cannot be written any more, a sealed
            // copy never.
            QFile image(QStringLiteral("/proc/%1/exe").arg(child));
            const bool swapped = image.open(QIODevice::ReadOnly) && image.read(evil.size()) == evil;
            const QByteArray capabilities = HelperDaemon::processStatus(child).value("CapAmb");
            EXPECT_FALSE(swapped && capabilities != kNoCapabilities) << "try " << i;
            bundledRuns += !swapped && capabilities == kTunCapabilities ? 1 : 0;
            otherRuns += swapped ? 1 : 0;
        }
        // The core goes before the file is written again.
        askAsNobody(HelperRequest::stopMeta());
        started.wait();
        rewritten += rewriter.rewrote() ? 1 : 0;
        ASSERT_TRUE(waitUntil([this] { return daemon->children().isEmpty(); }, 30000)) << "try " << i;
    }
    // The race was run: the file changed under the helper, and both programs ran.
    EXPECT_GT(rewritten, 0);
    EXPECT_GT(bundledRuns, 0);
    std::printf("rewritten %d of %d tries; bundled core ran %d times, the other program %d times\n",
                rewritten, kTries, bundledRuns, otherRuns);
}
