/*
 * Gives tests of the helper's client side a scripted helper on a local socket, plus small aids for
 * waiting and for planting programs. A request line is recorded as it arrives, then either
 * answered from `replies` at once or parked in m_waiting until release(). Replies are looked up
 * when the answer is sent, so a parked request gets what is set by then.
 */
#include "HelperManagerTestSupport.h"

#include "base/Logger.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocalSocket>

namespace fw::test {

void settle(int ms)
{
    // The condition is never true, so the full time passes while queued work runs.
    waitUntil([] { return false; }, ms);
}

void writeExecutable(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    // Closed before it can be run: the content has to be written out, and Linux refuses to execute
    // a file that is still open for writing.
    file.close();
    ASSERT_TRUE(
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

FakeHelperListener::FakeHelperListener()
{
    QDir().mkpath(TestEnvironment::runtimeDir() + QStringLiteral("/fake-helper"));
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    EXPECT_TRUE(m_server.listen(socketPath()));
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                // Half a line stays in the socket's buffer until more bytes arrive.
                if (!socket->canReadLine())
                    return;
                const QJsonObject request = QJsonDocument::fromJson(socket->readLine()).object();
                m_requests.append(request);
                if (held)
                    m_waiting.append({socket, request});
                else
                    answer(socket, request);
            });
        }
    });
}

FakeHelperListener::~FakeHelperListener() = default;

QString FakeHelperListener::socketPath() const
{
    return TestEnvironment::runtimeDir() + QStringLiteral("/fake-helper/helper.sock");
}

void FakeHelperListener::release()
{
    held = false;
    // The list is emptied before the answers go out, so no request is answered twice.
    for (const auto& [socket, request] : std::exchange(m_waiting, {}))
        answer(socket, request);
}

QStringList FakeHelperListener::methods() const
{
    QStringList methods;
    for (const QJsonObject& request : m_requests)
        methods.append(request.value(QStringLiteral("method")).toString());
    return methods;
}

void FakeHelperListener::answer(QLocalSocket* socket, const QJsonObject& request)
{
    const QString method = request.value(QStringLiteral("method")).toString();
    const QJsonObject reply{{QStringLiteral("reply"), replies.value(method, QJsonValue::Null)}};
    socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    // Closes only once the pending reply is written.
    socket->disconnectFromServer();
}

} // namespace fw::test
