/*
 * Checks how HelperClient turns what happens on the helper's local socket into a status, a reply
 * and an error text. Most tests start a ScriptedHelper in the same process, and one event loop
 * carries the request to it and the answer back, so the tests wait with waitUntil() instead of
 * blocking. The last test needs a listener under another user and therefore forks a child process,
 * with pipes for the order of steps and for the result.
 */
#include "system/helper/HelperClient.h"

#include "base/Clock.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperReply.h"

#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fw;
using Status = HelperClient::Status;

namespace {

// A helper stand-in in this process: it reads one request line and does what the test says.
class ScriptedHelper final
{
public:
    using Script = std::function<void(QLocalSocket*, const QByteArray&)>;

    // Listens at a fixed name in the runtime folder. The script runs once the collected bytes end
    // in a newline, since a request may arrive in several pieces. The sockets from
    // nextPendingConnection() are children of the server and go away with it.
    explicit ScriptedHelper(Script script)
        : m_script(std::move(script))
    {
        m_path = test::TestEnvironment::runtimeDir() + "/helper.sock";
        EXPECT_TRUE(m_server.listen(m_path));
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
            QLocalSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                m_received += socket->readAll();
                if (m_received.endsWith('\n'))
                    m_script(socket, m_received);
            });
        });
    }

    QString path() const { return m_path; }
    QByteArray received() const { return m_received; }

private:
    Script m_script;
    QLocalServer m_server;
    QString m_path;
    // Collects the bytes of every connection and is not cleared between them, so after two
    // requests it holds both lines.
    QByteArray m_received;
};

// Sends one request and runs the event loop until the callback has delivered. If nothing arrives,
// the expectation fails and the caller gets a default result rather than reading an empty
// optional.
HelperClient::Result send(const HelperClient& client, const HelperRequest& request)
{
    std::optional<HelperClient::Result> result;
    client.send(request, nullptr, [&result](HelperClient::Result r) { result = std::move(r); });
    EXPECT_FALSE(result) << "the result must come from the event loop, not from send()";
    EXPECT_TRUE(test::waitUntil([&result] { return result.has_value(); }));
    return result.value_or(HelperClient::Result{});
}

// disconnectFromServer() lets pending data go out before it closes, so the reply line is not lost.
void replyAndClose(QLocalSocket* socket, const HelperReply& reply)
{
    socket->write(reply.encode());
    socket->disconnectFromServer();
}

} // namespace

TEST(HelperClient, ReadsTheReplyLine)
{
    ScriptedHelper helper([](QLocalSocket* socket, const QByteArray&) {
        replyAndClose(socket, HelperReply::ofValue("1.0.0"));
    });
    const auto result = send(HelperClient(helper.path()), HelperRequest::getVersion());
    EXPECT_EQ(result.status, Status::replied);
    EXPECT_EQ(result.reply, "1.0.0");
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(helper.received(), HelperRequest::getVersion().encode());
}

TEST(HelperClient, CloseAfterARequestWithoutReply)
{
    ScriptedHelper helper([](QLocalSocket* socket, const QByteArray&) { socket->disconnectFromServer(); });
    // stopMeta is a method without a reply, so the helper closing the connection is its normal end
    // and has a status of its own.
    EXPECT_EQ(send(HelperClient(helper.path()), HelperRequest::stopMeta()).status, Status::closed);
    // The same close is a failure for a request that has a reply.
    const auto result = send(HelperClient(helper.path()), HelperRequest::getUsedPorts());
    EXPECT_EQ(result.status, Status::unreachable);
    EXPECT_FALSE(result.succeeded());
}

TEST(HelperClient, ErrorLinesAndBrokenReplies)
{
    ScriptedHelper refusing([](QLocalSocket* socket, const QByteArray&) {
        replyAndClose(socket, HelperReply::ofError("unknown method"));
    });
    const auto refused = send(HelperClient(refusing.path()), HelperRequest::getVersion());
    // A refusal is an answer: the helper was reached and its own text is passed on, which sets it
    // apart from the unreachable cases below.
    EXPECT_EQ(refused.status, Status::refused);
    EXPECT_EQ(refused.errorText, "unknown method");
}

TEST(HelperClient, UnreadableReply)
{
    ScriptedHelper helper([](QLocalSocket* socket, const QByteArray&) {
        // The line is valid JSON but holds neither a value nor an error. It is written by hand
        // because the HelperReply factories used here make only those two kinds.
        socket->write("{\"nothing\":1}\n");
        socket->disconnectFromServer();
    });
    EXPECT_EQ(send(HelperClient(helper.path()), HelperRequest::getVersion()).status, Status::unreachable);
}

TEST(HelperClient, SilentHelperTimesOut)
{
    // The scale shrinks the 15 seconds allowed for getVersion to 0.15 seconds. The script leaves
    // the socket open on purpose: a close would also end as unreachable, and only the error text
    // shows that the time limit was what ended the wait.
    Clock::setScaleForTesting(0.01);
    ScriptedHelper helper([](QLocalSocket*, const QByteArray&) {});
    const auto result = send(HelperClient(helper.path()), HelperRequest::getVersion());
    EXPECT_EQ(result.status, Status::unreachable);
    EXPECT_EQ(result.errorText, "the helper did not answer in time");
}

TEST(HelperClient, NoHelper)
{
    const auto result =
        send(HelperClient(test::TestEnvironment::runtimeDir() + "/none.sock"), HelperRequest::getVersion());
    EXPECT_EQ(result.status, Status::unreachable);
    // Only the presence of a text is checked, not its wording.
    EXPECT_FALSE(result.errorText.isEmpty());
}

TEST(HelperClient, TimeoutsPerMethod)
{
    EXPECT_EQ(HelperClient::timeoutFor(HelperMethod::getVersion), std::chrono::seconds(15));
    EXPECT_EQ(HelperClient::timeoutFor(HelperMethod::startMeta), std::chrono::seconds(40));
}

TEST(HelperClient, CoroutineForm)
{
    ScriptedHelper helper([](QLocalSocket* socket, const QByteArray&) {
        replyAndClose(socket, HelperReply::ofValue(QJsonValue::Null));
    });
    std::optional<HelperClient::Result> result;
    // Parameters, not captures: a coroutine outlives the closure object of the lambda it is made from.
    auto task = [](HelperClient client, std::optional<HelperClient::Result>* out) -> QCoro::Task<> {
        *out = co_await client.request(HelperRequest::disableProxy(true));
    }(HelperClient(helper.path()), &result);
    // The coroutine writes through the pointer after it resumes from the event loop, so the local
    // result has to stay alive until this wait is over.
    ASSERT_TRUE(test::waitUntil([&result] { return result.has_value(); }));
    EXPECT_EQ(result->status, Status::replied);
    // A null value is a full reply, so the status is replied and not closed.
    EXPECT_TRUE(result->reply.isNull());
}

TEST(HelperClient, NothingIsSentToAListenerOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    // "nobody" listens on a socket the test can reach and reports how many bytes it was sent.
    const QString folder = test::TestEnvironment::root() + "/open";
    QDir().mkpath(folder);
    // The other user must be able to pass through the test root to reach the folder, and execute
    // permission for others is enough for that.
    QFile::setPermissions(test::TestEnvironment::root(),
                          QFile::permissions(test::TestEnvironment::root()) | QFileDevice::ExeOther);
    // Qt's permission flags use hexadecimal digits, so this is 0x7777 and not an octal mode. It
    // opens the folder to everyone, which lets the child create its socket there.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
    const QByteArray path = QFile::encodeName(folder + "/helper.sock");
    // Zeroing the structure supplies the terminator that the copy of size() bytes leaves out.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // One pipe brings back the byte count, the other tells the parent that the child is listening,
    // so that the connection is not tried too early.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. The child leaves through _exit() so that it does not run the exit handlers and
        // test reporting copied from the parent.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        // The socket is made after the change of user, so both the file and the listening process
        // belong to user 65534.
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener, 1) != 0)
            ::_exit(3);
        ::chmod(path.constData(), 0666);
        char go = 1;
        [[maybe_unused]] auto n = ::write(ready[1], &go, 1);
        const int s = ::accept(listener, nullptr, nullptr);
        char buffer[4096];
        long total = 0;
        ssize_t got;
        // Reads until the client closes the connection, so the total covers everything that was
        // sent.
        while ((got = ::read(s, buffer, sizeof(buffer))) > 0)
            total += got;
        n = ::write(report[1], &total, sizeof(total));
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(ready[1]);
    // The parent has closed its copies of the write ends. If the child exits early, this read sees
    // the end of the pipe and returns 0, so the assertion fails instead of waiting forever.
    char go;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);

    const auto result =
        send(HelperClient(QString::fromUtf8(path)),
             HelperRequest::startMeta("/core", "/conf", "/conf/start.yaml", R"({"secret":"s3cret"})"));
    EXPECT_EQ(result.status, Status::unreachable);
    EXPECT_EQ(result.errorText, "the helper socket belongs to an unexpected user");
    // Starting at -1 keeps "never reported" apart from a true count of 0. The request carries a
    // secret, so the refusal alone is not enough: not one byte may have been written before the
    // owner was checked.
    long received = -1;
    ASSERT_EQ(::read(report[0], &received, sizeof(received)), ssize_t(sizeof(received)));
    EXPECT_EQ(received, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(report[0]);
    ::close(ready[0]);
}
