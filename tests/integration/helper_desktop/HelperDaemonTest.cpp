/*
 * Runs the helper as a process of its own and checks what callers get from it over its local
 * socket, and what it leaves behind. A test sets up a HelperDaemon, starts it, sends HelperRequest
 * values or raw bytes, and then compares the reply with the state files, the log or the recorded
 * calls of the desktop tools. Files the helper should find at its start have to be written before
 * start(). Requests that have no reply end as closed, possibly before their work is done, so a
 * test sends another request behind them and waits for its answer before it looks at the result.
 */
#include "HelperDaemon.h"

#include "helper/HelperServer.h"
#include "helper/HelperService.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperReply.h"
#include "system/proxy/ProxyDictionary.h"

#include <cstring>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTcpServer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

using namespace fw;
using namespace fw::test;
using Status = HelperClient::Status;

namespace {

// A file that is missing, unreadable or not a JSON object gives an empty object, so a test fails
// in its comparison with the expected content.
QJsonObject readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// A call without "args" gives an empty list.
QStringList argsOf(const QJsonObject& call)
{
    return call.value("args").toVariant().toStringList();
}

// The writes: the reads of what the desktop holds ("list-recursively") are left out.
QList<QStringList> gsettingsCalls(const HelperDaemon& daemon)
{
    QList<QStringList> calls;
    for (const QJsonObject& call : daemon.toolCalls()) {
        // value(0) gives an empty string for a call without arguments, where indexing would be out
        // of range. Such a call is kept, and the order of the calls too, so tests can compare
        // whole sequences.
        if (call.value("tool") == "gsettings" && argsOf(call).value(0) != "list-recursively")
            calls.append(argsOf(call));
    }
    return calls;
}

} // namespace

TEST(HelperDaemon, AnswersItsVersion)
{
    HelperDaemon daemon;
    ASSERT_TRUE(daemon.start());
    const auto result = daemon.request(HelperRequest::getVersion());
    ASSERT_EQ(result.status, Status::replied) << result.errorText.toStdString();
    // Checked against the version linked into the test and against the build's own constant, so
    // neither can drift from the other unnoticed.
    EXPECT_EQ(result.reply, HelperService::version());
    EXPECT_EQ(result.reply, FERNWICK_VERSION);
}

TEST(HelperDaemon, SocketLivesInAPrivateFolderAndGoesAwayAtTheEnd)
{
    HelperDaemon daemon;
    ASSERT_TRUE(daemon.start());
    struct stat folder = {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(daemon.socketPath()).absolutePath()).constData(), &folder),
              0);
    // The mask drops the file type and keeps the permission and special bits: a folder's 040700
    // becomes 0700. An extra set-id or sticky bit would fail the check as well.
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_EQ(folder.st_uid, ::getuid());
    EXPECT_TRUE(QFileInfo(daemon.socketPath()).exists());

    // A second helper on the same socket refuses to take it over.
    QProcess second;
    // The second helper gets a state folder of its own, so the socket is the one thing the two
    // share and the refusal must come from there.
    second.start(HelperDaemon::binary("com.fernwick.desktop.proxyconfighelper"),
                 {"--socket", daemon.socketPath(), "--state-dir", TestEnvironment::root() + "/other-state"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("another helper already listens"));
    // The first helper must have kept its socket file: a newcomer that removed it before noticing
    // the owner would make this request fail.
    EXPECT_EQ(daemon.request(HelperRequest::getVersion()).status, Status::replied);

    // terminate() sends SIGTERM. Exit code 0 and the missing socket file show that the helper
    // catches the signal and cleans up; the signal's default action would end it with the file
    // left in place.
    daemon.process().terminate();
    ASSERT_TRUE(daemon.process().waitForFinished(10000));
    EXPECT_EQ(daemon.process().exitCode(), 0);
    EXPECT_FALSE(QFileInfo(daemon.socketPath()).exists());
}

TEST(HelperDaemon, RefusesAFolderOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a folder of another user";
    const QString folder = TestEnvironment::runtimeDir() + "/taken";
    QDir().mkpath(folder);
    // The helper runs as root here and could use the folder whatever its permissions, so only its
    // own check of the owner can turn it down.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    QProcess helper;
    helper.start(HelperDaemon::binary("com.fernwick.desktop.proxyconfighelper"),
                 {"--socket", folder + "/helper.sock", "--state-dir", TestEnvironment::root() + "/state"});
    ASSERT_TRUE(helper.waitForFinished(10000));
    EXPECT_EQ(helper.exitCode(), 1);
    EXPECT_TRUE(helper.readAllStandardError().contains("belongs to another user"));
}

TEST(HelperDaemon, MalformedRequestsGetAnErrorAndTheConnectionCloses)
{
    // Its time-out for reading a request stays real: a long request takes a while on a busy machine.
    HelperDaemon daemon(HelperDaemon::Options{.timeScale = 1.0});
    ASSERT_TRUE(daemon.start());
    struct Row
    {
        QByteArray sent;
        QString error;
    };
    // The rows fail at different stages: parsing, the method's name, an argument's type, a missing
    // argument and the length. A port given as the string "7890" is not converted. The last row is
    // 1100 * 1024 = 1126400 bytes without a newline, so the helper has to refuse it by its length
    // and cannot wait for the end of the line.
    const Row rows[] = {
        {"not json\n", "request is not a JSON object"},
        {"{\"method\":\"format disk\"}\n", "unknown method"},
        {"{\"method\":\"enableProxy\",\"args\":{\"port\":\"7890\"}}\n", "argument port must be an integer"},
        {"{\"method\":\"disableProxy\",\"args\":{}}\n", "missing argument filterInterface"},
        {QByteArray(1100 * 1024, 'x'), "request too long"},
    };
    for (const Row& row : rows) {
        const QByteArray answer = daemon.exchangeRaw(row.sent);
        ASSERT_TRUE(answer.endsWith('\n')) << answer.left(200).constData();
        // The newline ends the message and is not part of it, so it is taken off before decoding.
        const auto reply = HelperReply::decode(answer.chopped(1));
        ASSERT_TRUE(reply) << answer.constData();
        EXPECT_EQ(reply->error, row.error);
    }
    // Only the first line of a connection counts.
    const QByteArray twice = HelperRequest::getVersion().encode() + HelperRequest::stopMeta().encode();
    // exchangeRaw() hands back what the connection delivered, so equality with a single encoded
    // reply shows that the second request added nothing to the answer.
    EXPECT_EQ(daemon.exchangeRaw(twice), HelperReply::ofValue(HelperService::version()).encode());
    // Still serving.
    EXPECT_EQ(daemon.request(HelperRequest::getVersion()).status, Status::replied);
    EXPECT_EQ(daemon.process().state(), QProcess::Running);
}

TEST(HelperDaemon, ASlowCallerHoldsUpNoOne)
{
    HelperDaemon daemon;
    ASSERT_TRUE(daemon.start());
    // Keeps the sockets open past the loop. Were they destroyed in it, the helper would see closed
    // connections and no slow callers.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 5; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(daemon.socketPath());
        ASSERT_TRUE(socket->waitForConnected(5000));
        // Breaks off within the method's name and sends no newline, so the helper has to go on
        // waiting for the rest.
        socket->write("{\"method\":\"getVer");
        socket->flush();
        idle.push_back(std::move(socket));
    }
    EXPECT_EQ(daemon.request(HelperRequest::getVersion()).status, Status::replied);
    // The half-written requests run into the (scaled) read time-out and are answered with an error.
    for (const auto& socket : idle) {
        // Waiting for the close first means that the whole error line has arrived. Bytes received
        // before the close can still be read from the socket afterwards.
        EXPECT_TRUE(waitUntil([&socket] { return socket->state() == QLocalSocket::UnconnectedState; }));
        EXPECT_TRUE(socket->readAll().contains("request timed out"));
    }
}

TEST(HelperDaemon, IdleConnectionsOfOneProcessStopNoOtherCaller)
{
    HelperDaemon daemon(HelperDaemon::Options{.captureLog = true});
    ASSERT_TRUE(daemon.start());
    constexpr int kIdle = 64;
    const QByteArray path = QFile::encodeName(daemon.socketPath());
    // Filled in before the fork, because converting and copying the path may allocate memory,
    // which is not allowed in the child of a process with threads: another thread may have held
    // the allocator's lock at the fork.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // The child writes one byte into this pipe once its connections are open, so the parent's
    // request is not sent too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Another process that opens many connections, starts a request on each and says no more. Only
        // system calls from here on: the test process has threads.
        ::close(ready[0]);
        int sockets[kIdle];
        for (int& s : sockets) {
            s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
                ::_exit(2);
            // These nine bytes have no newline, so the request stays unfinished and the connection
            // stays occupied.
            [[maybe_unused]] auto n = ::write(s, "{\"method\"", 9);
        }
        [[maybe_unused]] auto n = ::write(ready[1], "r", 1);
        // Ends once the helper has closed every one of them.
        char buffer[256];
        // read() gives 0 when the helper closes a connection and -1 when it is reset; both end the
        // inner loop. The child therefore gets past this point only after every socket has been
        // let go.
        for (const int s : sockets) {
            while (::read(s, buffer, sizeof(buffer)) > 0) {
            }
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    // Blocks until the child is ready. Had the child ended early with status 2, the read would
    // give 0, because the parent has already closed its own writing end, and the test would fail
    // at once and not hang.
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    EXPECT_EQ(daemon.request(HelperRequest::getVersion()).status, Status::replied);
    int status = -1;
    // WNOHANG makes each try return at once, so the wait keeps its limit of 30 seconds. The
    // successful try also collects the child and fills in status for the check below.
    EXPECT_TRUE(waitUntil([child, &status] { return ::waitpid(child, &status, WNOHANG) == child; }, 30000));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // The refusals: one line at once, the rest as a count when the interval is over.
    const QByteArray reason = "too many connections of one process";
    ASSERT_TRUE(
        waitUntil([&daemon, &reason] { return daemon.log().contains("in the last 10 s: " + reason); }));
    const QByteArray log = daemon.log();
    EXPECT_EQ(log.count("refused a connection: " + reason), 1) << log.constData();
    // The first refusal has a line of its own and is not in the later count. A limit of 16, for
    // example, would refuse 64 - 16 = 48 connections: one logged at once and "47 more" in the
    // summary.
    const int refused = kIdle - HelperServer::kMaxConnectionsPerPeer;
    EXPECT_TRUE(log.contains("refused " + QByteArray::number(refused - 1) +
                             " more connections in the last 10 s: " + reason))
        << log.constData();
}

TEST(HelperDaemon, UsedPortsIncludeAListeningPort)
{
    HelperDaemon daemon;
    ASSERT_TRUE(daemon.start());
    // Listens in the test process and stays open during the request, so the port is in use when
    // the helper looks.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const auto result = daemon.request(HelperRequest::getUsedPorts());
    ASSERT_EQ(result.status, Status::replied);
    // Split into whole entries, so that port 808 is not found inside 8080.
    const QStringList ports = result.reply.toString().split(',');
    EXPECT_TRUE(ports.contains(QString::number(server.serverPort())))
        << result.reply.toString().toStdString();
}

TEST(HelperDaemon, EnableAndDisableAreRecordedAndWrittenWithGsettings)
{
    HelperDaemon daemon;
    ASSERT_TRUE(daemon.start());
    // Before anything has been set the answer is an empty object, without a "desktop" key.
    EXPECT_EQ(daemon.request(HelperRequest::getCurrentProxySetting()).reply, QJsonObject());

    // The apostrophe in "it's" is there to test the quoting further down. Success is a null reply;
    // a text would be an error.
    const auto enabled =
        daemon.request(HelperRequest::enableProxy(7890, 7891, std::nullopt, true, {"localhost", "it's"}));
    ASSERT_EQ(enabled.status, Status::replied);
    EXPECT_TRUE(enabled.reply.isNull()) << enabled.reply.toString().toStdString();

    // The same object is expected in the state file and in the reply to getCurrentProxySetting:
    // the dictionary under the key "desktop".
    const QJsonObject expected{
        {"desktop", ProxyDictionary::enabled(7890, 7891, std::nullopt, {"localhost", "it's"}).toJson()}};
    EXPECT_EQ(readJson(daemon.stateFolder() + "/proxy_state.json"), expected);
    EXPECT_EQ(daemon.request(HelperRequest::getCurrentProxySetting()).reply, expected);

    // The mode comes last, so the desktop does not switch to a manual proxy while hosts and ports
    // still hold old values. HTTP and HTTPS share port 7890 and SOCKS has 7891. Values are in
    // gsettings' own text form: strings carry quotes, numbers do not, and the apostrophe is
    // escaped inside the quotes.
    const QList<QStringList> on = {
        {"set", "org.gnome.system.proxy.http", "host", "'127.0.0.1'"},
        {"set", "org.gnome.system.proxy.http", "port", "7890"},
        {"set", "org.gnome.system.proxy.https", "host", "'127.0.0.1'"},
        {"set", "org.gnome.system.proxy.https", "port", "7890"},
        {"set", "org.gnome.system.proxy.socks", "host", "'127.0.0.1'"},
        {"set", "org.gnome.system.proxy.socks", "port", "7891"},
        {"reset", "org.gnome.system.proxy", "autoconfig-url"},
        {"set", "org.gnome.system.proxy", "ignore-hosts", R"(['localhost', 'it\'s'])"},
        {"set", "org.gnome.system.proxy", "mode", "'manual'"},
    };
    EXPECT_EQ(gsettingsCalls(daemon), on);
    // The tools must run as the user whose desktop is changed, here the one running the test.
    for (const QJsonObject& call : daemon.toolCalls())
        EXPECT_EQ(call.value("uid").toInteger(), qint64(::getuid()));

    // Without this the list compared below would still begin with the calls that enabled the
    // proxy.
    daemon.clearToolCalls();
    const auto disabled = daemon.request(HelperRequest::disableProxy(true));
    ASSERT_EQ(disabled.status, Status::replied);
    EXPECT_TRUE(disabled.reply.isNull());
    EXPECT_EQ(readJson(daemon.stateFolder() + "/proxy_state.json"),
              QJsonObject({{"desktop", ProxyDictionary::disabled().toJson()}}));
    // The other way round from enabling: the mode goes to 'none' first, so the proxy is already
    // off while its hosts and ports are being reset.
    const QList<QStringList> off = {
        {"set", "org.gnome.system.proxy", "mode", "'none'"},
        {"reset", "org.gnome.system.proxy.http", "host"},
        {"reset", "org.gnome.system.proxy.http", "port"},
        {"reset", "org.gnome.system.proxy.https", "host"},
        {"reset", "org.gnome.system.proxy.https", "port"},
        {"reset", "org.gnome.system.proxy.socks", "host"},
        {"reset", "org.gnome.system.proxy.socks", "port"},
        {"reset", "org.gnome.system.proxy", "autoconfig-url"},
        {"reset", "org.gnome.system.proxy", "ignore-hosts"},
    };
    EXPECT_EQ(gsettingsCalls(daemon), off);
}

TEST(HelperDaemon, KdeStoreIsWrittenToo)
{
    // Offers just the two KDE programs. With gsettings among the tools its calls would turn up in
    // the comparison below, which covers every recorded call.
    HelperDaemon daemon(HelperDaemon::Options{.tools = {"kwriteconfig5", "dbus-send"}});
    ASSERT_TRUE(daemon.start());
    ASSERT_TRUE(daemon.request(HelperRequest::enableProxy(7890, 7890, std::nullopt, true, {"a", "b"}))
                    .reply.isNull());
    QList<QStringList> calls;
    for (const QJsonObject& call : daemon.toolCalls())
        calls.append(QStringList{call.value("tool").toString()} + argsOf(call));
    const QStringList prefix = {"kwriteconfig5", "--file",         "kioslaverc",
                                "--group",       "Proxy Settings", "--key"};
    // One write per key, with ProxyType after the addresses and the signal at the very end: it
    // tells running KDE programs to read the file again and would come too early before the last
    // write. The ignored hosts "a" and "b" are joined with a comma.
    const QList<QStringList> expected = {
        prefix + QStringList{"httpProxy", "http://127.0.0.1 7890"},
        prefix + QStringList{"httpsProxy", "http://127.0.0.1 7890"},
        prefix + QStringList{"socksProxy", "socks://127.0.0.1 7890"},
        prefix + QStringList{"Proxy Config Script", ""},
        prefix + QStringList{"NoProxyFor", "a,b"},
        prefix + QStringList{"ProxyType", "1"},
        {"dbus-send", "--type=signal", "/KIO/Scheduler", "org.kde.KIO.Scheduler.reparseSlaveConfiguration",
         "string:"},
    };
    EXPECT_EQ(calls, expected);
}

TEST(HelperDaemon, RestoreBringsBackOtherSettingsAndTurnsOffTheApplications)
{
    HelperDaemon daemon;
    ASSERT_TRUE(daemon.start());
    const QJsonObject company{{"HTTPEnable", 1},  {"HTTPProxy", "10.0.0.1"},  {"HTTPPort", 3128},
                              {"HTTPSEnable", 1}, {"HTTPSProxy", "10.0.0.1"}, {"HTTPSPort", 3128}};
    // Each row pairs the saved settings sent to the helper with the dictionary it should then
    // report as current.
    struct Row
    {
        const char* name;
        QJsonObject info;
        QJsonObject applied;
    };
    // The second row holds the same ports, 7890 and 7891, as the request, which marks it as the
    // application's own; restoring it would point the desktop back at the application. In the last
    // row the port is the string "3128", and that one wrong type makes the whole entry count as
    // nothing saved.
    const Row rows[] = {
        // Without a SOCKS port, and still restored: it is not the application's.
        {"another proxy", QJsonObject{{"desktop", company}}, company},
        {"the application's own",
         QJsonObject{{"desktop", ProxyDictionary::enabled(7890, 7891, std::nullopt, {}).toJson()}},
         ProxyDictionary::disabled().toJson()},
        {"nothing saved", QJsonObject{}, ProxyDictionary::disabled().toJson()},
        {"not a dictionary", QJsonObject{{"desktop", "x"}}, ProxyDictionary::disabled().toJson()},
        {"broken entry", QJsonObject{{"desktop", QJsonObject{{"HTTPPort", "3128"}}}},
         ProxyDictionary::disabled().toJson()},
    };
    for (const Row& row : rows) {
        daemon.clearToolCalls();
        const auto result = daemon.request(HelperRequest::restoreProxy(7890, 7891, row.info, true));
        ASSERT_EQ(result.status, Status::replied) << row.name;
        EXPECT_TRUE(result.reply.isNull()) << row.name;
        // The reply to the restore is null for every row, so only the recorded state tells which
        // of the two outcomes was chosen.
        EXPECT_EQ(daemon.request(HelperRequest::getCurrentProxySetting()).reply,
                  QJsonObject({{"desktop", row.applied}}))
            << row.name;
    }
    // The first row went to GNOME as a manual proxy on 10.0.0.1.
    daemon.clearToolCalls();
    // Sent once more, because the loop clears the calls before each row and only those of the last
    // row were left.
    daemon.request(HelperRequest::restoreProxy(7890, 7891, rows[0].info, true));
    const auto calls = gsettingsCalls(daemon);
    EXPECT_TRUE(calls.contains(QStringList{"set", "org.gnome.system.proxy.http", "host", "'10.0.0.1'"}));
    // The saved settings name no SOCKS proxy, so its keys have to be reset; otherwise an earlier
    // SOCKS host would stay in the desktop's settings.
    EXPECT_TRUE(calls.contains(QStringList{"reset", "org.gnome.system.proxy.socks", "host"}));
    EXPECT_EQ(calls.last(), (QStringList{"set", "org.gnome.system.proxy", "mode", "'manual'"}));
}

TEST(HelperDaemon, ProxyErrorsAreReportedAndTheStateIsStillRecorded)
{
    // This variable makes the gsettings tool of the test fail when it is called.
    HelperDaemon daemon(HelperDaemon::Options{.environment = {{"FERNWICK_FAKE_TOOL_FAIL", "gsettings"}}});
    ASSERT_TRUE(daemon.start());
    const auto failed = daemon.request(HelperRequest::enableProxy(7890, 7891, std::nullopt, true, {}));
    ASSERT_EQ(failed.status, Status::replied);
    // A failing tool does not make the request itself fail: the status is still replied, and the
    // text carries the tool's name and its message.
    EXPECT_EQ(failed.reply.toString(), "gsettings failed: gsettings: No such schema");
    EXPECT_EQ(
        readJson(daemon.stateFolder() + "/proxy_state.json").value("desktop").toObject().value("HTTPPort"),
        7890);
    // The failed store gets no further writes.
    EXPECT_EQ(gsettingsCalls(daemon).size(), 1);

    // Port 0 is refused, and the message names both ports although only one is wrong.
    const auto badPort = daemon.request(HelperRequest::enableProxy(0, 7891, std::nullopt, true, {}));
    EXPECT_EQ(badPort.reply.toString(), "invalid port: 0 7891");
    // Ports 1 and 2 are accepted, so it is the line break inside a list entry that is refused.
    const auto badList = daemon.request(HelperRequest::enableProxy(1, 2, std::nullopt, true, {"a\nb"}));
    EXPECT_TRUE(badList.reply.toString().startsWith("invalid proxy settings"));
}

TEST(HelperDaemon, TunTurnsTheDnsOverrideOnAndOff)
{
    HelperDaemon daemon;
    QDir().mkpath(daemon.stateFolder());
    const QString dnsFile = daemon.stateFolder() + "/dns_services.json";
    // One service for each case: wlan0 has servers to bring back, eth0 has none, and bt0 is of the
    // hardware "Other", which the override must leave alone.
    const QJsonObject seeded = QJsonDocument::fromJson(R"({"services": [
        {"id": "wlan0", "name": "wlan0", "hardware": "Wi-Fi", "servers": ["192.0.2.1", "192.0.2.2"]},
        {"id": "eth0", "name": "eth0", "hardware": "Ethernet", "servers": []},
        {"id": "bt0", "name": "bt0", "hardware": "Other", "servers": ["192.0.2.9"]}]})")
                                   .object();
    QFile file(dnsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(seeded).toJson());
    file.close();
    ASSERT_TRUE(daemon.start());

    // Reads the file again on each call and maps a service's id to its servers, so every check
    // sees what the helper wrote last.
    const auto serversOf = [&dnsFile] {
        QMap<QString, QStringList> map;
        for (const QJsonValue& service : readJson(dnsFile).value("services").toArray())
            map.insert(service["id"].toString(), service["servers"].toVariant().toStringList());
        return map;
    };
    EXPECT_EQ(daemon.request(HelperRequest::updateTun(true, "198.18.0.2")).status, Status::closed);
    // A request queued behind the DNS change returns once it is done.
    daemon.request(HelperRequest::getCurrentProxySetting());
    EXPECT_EQ(serversOf().value("wlan0"), QStringList{"198.18.0.2"});
    EXPECT_EQ(serversOf().value("eth0"), QStringList{"198.18.0.2"});
    EXPECT_EQ(serversOf().value("bt0"), QStringList{"192.0.2.9"});
    // The flush is counted once for the whole change, not once for each of the two services it
    // touched.
    EXPECT_EQ(readJson(dnsFile).value("flushCount"), 1);

    EXPECT_EQ(daemon.request(HelperRequest::updateTun(false, "")).status, Status::closed);
    daemon.request(HelperRequest::getCurrentProxySetting());
    // Turning the override off brings back what each service had before: two servers for wlan0 and
    // an empty list for eth0, not the override's address.
    EXPECT_EQ(serversOf().value("wlan0"), (QStringList{"192.0.2.1", "192.0.2.2"}));
    EXPECT_EQ(serversOf().value("eth0"), QStringList());
    EXPECT_EQ(readJson(dnsFile).value("flushCount"), 2);

    // Not a plain address: nothing changes.
    for (const char* dns : {"8.8.8.8; rm -rf /", "0x7f.1", "127.1"}) {
        EXPECT_EQ(daemon.request(HelperRequest::updateTun(true, dns)).status, Status::closed);
        daemon.request(HelperRequest::getCurrentProxySetting());
        // The expected servers are those restored by the step before, so an override that was
        // wrongly applied would show here.
        EXPECT_EQ(serversOf().value("wlan0"), (QStringList{"192.0.2.1", "192.0.2.2"})) << dns;
    }

    // An address is handed on in its one canonical spelling.
    daemon.request(HelperRequest::updateTun(true, "2001:DB8:0::53"));
    daemon.request(HelperRequest::getCurrentProxySetting());
    // The letters become lower case and the single zero group is taken into the "::", so
    // 2001:DB8:0::53 turns into 2001:db8::53.
    EXPECT_EQ(serversOf().value("wlan0"), QStringList{"2001:db8::53"});
}

TEST(HelperDaemon, OnlyTheProxyStateFileIsReadableByOthers)
{
    HelperDaemon daemon;
    // An older helper's files: both private, the folder too.
    ASSERT_TRUE(QDir().mkpath(daemon.stateFolder()));
    const QList<std::pair<QString, QByteArray>> older = {
        {"/proxy_state.json", "{}"},
        {"/dns_services.json",
         R"({"services": [{"id": "wlan0", "name": "wlan0", "hardware": "Wi-Fi", "servers": []}]})"},
    };
    // Both files start as 0600. The helper therefore has to widen the mode of a proxy state file
    // that already exists, which a test with a fresh file would not show.
    for (const auto& [name, content] : older) {
        QFile file(daemon.stateFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    ASSERT_TRUE(daemon.start());
    ASSERT_EQ(daemon.request(HelperRequest::enableProxy(7890, 7891, std::nullopt, true, {})).status,
              Status::replied);
    EXPECT_EQ(daemon.request(HelperRequest::updateTun(true, "198.18.0.2")).status, Status::closed);
    // Queued behind the DNS change: the DNS state is written when this returns.
    daemon.request(HelperRequest::getCurrentProxySetting());

    // A path that cannot be examined gives 0, which matches none of the expected modes, so a
    // missing file fails the check.
    const auto modeOf = [](const QString& path) {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    // A helper serving its own user keeps the folder to itself; the installed one opens it (see the
    // unit's StateDirectoryMode and HelperOptions::stateFolderPermissions).
    EXPECT_EQ(modeOf(daemon.stateFolder()), 0700u);
    // Hidden files are listed too, so a temporary file left behind under a name with a leading dot
    // would be checked and has to be private.
    const QStringList files = QDir(daemon.stateFolder()).entryList(QDir::Files | QDir::Hidden);
    // The seeded file has no flushCount, so the 1 proves that the helper has rewritten it and that
    // the mode checked below comes from its own write.
    EXPECT_EQ(readJson(daemon.stateFolder() + "/dns_services.json").value("flushCount"), 1);
    for (const QString& name : files) {
        const unsigned expected = name == "proxy_state.json" ? 0644u : 0600u;
        EXPECT_EQ(modeOf(daemon.stateFolder() + '/' + name), expected) << name.toStdString();
    }
}

TEST(HelperDaemon, ACallerOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to call as other users";
    const QString socketPath = HelperDaemon::socketPathOpenToOtherUsers();
    // The helper runs as root but is told to serve user 65534, which separates the user it works
    // for from the one it runs as.
    HelperDaemon daemon(
        HelperDaemon::Options{.extraArguments = {"--serve-uid", "65534"}, .socketPath = socketPath});
    ASSERT_TRUE(daemon.start());
    const QByteArray request = HelperRequest::getVersion().encode();
    EXPECT_EQ(daemon.exchangeRawAs(65534, request), HelperReply::ofValue(HelperService::version()).encode());
    // The folder keeps everyone else out; should it ever be opened up, the peer check still refuses.
    EXPECT_TRUE(daemon.exchangeRawAs(65533, request).isEmpty());
    // Qt keeps these permissions as hex digits for owner, current user, group and others, so
    // 0x7711 is mode 0711. Others may now pass through the folder and reach the socket, which
    // leaves the refusal to the helper's check of the caller.
    QFile::setPermissions(QFileInfo(socketPath).absolutePath(), QFileDevice::Permissions(0x7711));
    EXPECT_EQ(daemon.exchangeRawAs(65533, request), HelperReply::ofError("permission denied").encode());
}
