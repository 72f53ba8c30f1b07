#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QLocalServer>
#include <QMap>
#include <QString>

class QLocalSocket;

namespace fw::test {

// Lets queued work run for `ms`, to show that nothing more happens.
void settle(int ms);

// Writes `content` to `path` as a program only its owner may run (a stand-in for an outside tool).
void writeExecutable(const QString& path, const QByteArray& content);

// Plays the helper where the daemon cannot do what a case needs: it listens on a socket in the test's
// runtime folder, counts connections, records every request line and answers each with the reply set
// for its method (null when none is set, which enable, disable and restore read as success). While
// `held` is set it keeps its answers back until release().
class FakeHelperListener final
{
public:
    FakeHelperListener();
    ~FakeHelperListener();
    FakeHelperListener(const FakeHelperListener&) = delete;
    FakeHelperListener& operator=(const FakeHelperListener&) = delete;

    QString socketPath() const;

    // Replies by method name ("getVersion", "enableProxy", ...).
    QMap<QString, QJsonValue> replies;
    bool held = false;
    void release();

    int connections() const { return m_connections; }
    // Every request line, in arrival order: {"method", "args"}.
    const QList<QJsonObject>& requests() const { return m_requests; }
    QStringList methods() const;

private:
    void answer(QLocalSocket* socket, const QJsonObject& request);

    QLocalServer m_server;
    int m_connections = 0;
    QList<QJsonObject> m_requests;
    QList<std::pair<QLocalSocket*, QJsonObject>> m_waiting;
};

} // namespace fw::test
