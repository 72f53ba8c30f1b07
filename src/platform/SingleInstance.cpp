#include "platform/SingleInstance.h"

#include "system/helper/PeerCredentials.h"

#include <memory>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

QString SingleInstance::defaultSocketPath()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        runtime = QDir::tempPath() + QStringLiteral("/fernwick-") + QString::number(::getuid());
    return QDir::cleanPath(runtime) + QLatin1Char('/') + QLatin1String(kFolderName) + QLatin1Char('/') +
           QLatin1String(kSocketFileName);
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::makePrivateFolder() const
{
    // Every folder on the way below the temporary folder is ours and private, so nobody else can put a
    // socket of theirs where we look for the running instance.
    const QString folder = QFileInfo(m_socketPath).absolutePath();
    for (const QString& path : {QFileInfo(folder).absolutePath(), folder}) {
        if (path == QDir::tempPath() || path == QDir::rootPath())
            continue;
        if (!QDir().mkpath(path))
            return false;
        struct stat info = {};
        const QByteArray encoded = QFile::encodeName(path);
        if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            return false;
        if ((info.st_mode & 0077) != 0 && ::chmod(encoded.constData(), 0700) != 0)
            return false;
    }
    return true;
}

bool SingleInstance::peerIsCurrentUser(QLocalSocket& socket)
{
    const std::optional<PeerCredentials> peer = PeerCredentials::ofSocket(int(socket.socketDescriptor()));
    return peer && peer->uid == ::getuid();
}

SingleInstance::Role SingleInstance::claim()
{
    if (!makePrivateFolder())
        return Role::primary;

    // Two instances started at the same moment take turns here: the second finds the first listening.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.tryLock(int(kLockTimeout.count()));

    // The connection that finds the primary is the one that carries the message: a second connection
    // would reach it as a message of its own.
    auto* connection = new QLocalSocket(this);
    connection->connectToServer(m_socketPath);
    if (connection->waitForConnected(int(kConnectTimeout.count())) && peerIsCurrentUser(*connection)) {
        m_connection = connection;
        return Role::secondary;
    }
    delete connection;

    // Nobody answers: what is left there is the socket of an instance that ended without cleaning up.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(m_socketPath))
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return Role::primary;
}

bool SingleInstance::forward(const QStringList& urls)
{
    if (!m_connection || m_connection->state() != QLocalSocket::ConnectedState)
        return false;
    QByteArray message;
    for (const QString& url : urls)
        message += url.toUtf8() + '\n';
    m_connection->write(message);
    while (m_connection->bytesToWrite() > 0) {
        if (!m_connection->waitForBytesWritten(int(kWriteTimeout.count())))
            return false;
    }
    m_connection->disconnectFromServer();
    if (m_connection->state() != QLocalSocket::UnconnectedState)
        m_connection->waitForDisconnected(int(kWriteTimeout.count()));
    return true;
}

QStringList SingleInstance::parseMessage(const QByteArray& message)
{
    QStringList urls;
    for (const QByteArray& line : message.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            urls.append(QString::fromUtf8(trimmed));
    }
    return urls;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerIsCurrentUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    struct Pending
    {
        QByteArray message;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    const auto take = [socket, pending] {
        pending->message += socket->read(kMaxMessageBytes - pending->message.size());
        if (pending->message.size() >= kMaxMessageBytes)
            socket->disconnectFromServer();
    };
    const auto finish = [this, socket, pending, take] {
        if (pending->done)
            return;
        take();
        pending->done = true;
        socket->deleteLater();
        Q_EMIT messageReceived(parseMessage(pending->message));
    };
    connect(socket, &QLocalSocket::readyRead, socket, take);
    connect(socket, &QLocalSocket::disconnected, socket, finish);
    // The sender may have written and closed before the connection was taken.
    if (socket->state() == QLocalSocket::UnconnectedState)
        finish();
    else
        take();
}

} // namespace fw
