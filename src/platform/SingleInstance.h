#pragma once

#include <chrono>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace fw {

// Keeps one running instance per user. The first instance listens on a local socket in a folder only
// the user can enter; a later one (started again from the launcher, or by the desktop for a "clash…"
// link through the scheme handler) finds it there, hands over its URL arguments and ends.
//
// Message: the URLs as UTF-8 lines, then the close. No URL at all asks the running instance to show
// itself. The running instance only reads from connections of its own user.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    enum class Role
    {
        // This process listens: it is the one instance.
        primary,
        // Another instance of the user runs; forward() hands it the URLs.
        secondary,
    };

    static constexpr auto kFolderName = "com.fernwick.desktop";
    static constexpr auto kSocketFileName = "instance.sock";
    // A message longer than this is cut off there; no URL of the scheme is anywhere near it.
    static constexpr qsizetype kMaxMessageBytes = 64 * 1024;
    // How long a second instance waits to reach the first, to hand over its message, and for the lock
    // that keeps two instances that start at the same moment from both listening.
    static constexpr std::chrono::milliseconds kConnectTimeout{2000};
    static constexpr std::chrono::milliseconds kWriteTimeout{2000};
    static constexpr std::chrono::milliseconds kLockTimeout{5000};

    // $XDG_RUNTIME_DIR/com.fernwick.desktop/instance.sock, or a folder of the user below the temporary
    // folder when there is no runtime folder.
    static QString defaultSocketPath();

    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    QString socketPath() const { return m_socketPath; }

    // Becomes the primary instance, unless another one of this user already listens. When the folder
    // cannot be made private, this process runs as primary without listening.
    Role claim();
    bool isListening() const;

    // As a secondary instance: hands `urls` to the primary over the connection claim() made; blocks
    // for at most kWriteTimeout (it runs before any window exists). False when it could not be
    // delivered.
    bool forward(const QStringList& urls);

    // The message of one connection as the primary reads it: its non-empty lines.
    static QStringList parseMessage(const QByteArray& message);

Q_SIGNALS:
    // A second instance handed over `urls`; empty means it only asked to be shown.
    void messageReceived(const QStringList& urls);

private:
    void accept();
    void read(QLocalSocket* socket);
    bool makePrivateFolder() const;
    static bool peerIsCurrentUser(QLocalSocket& socket);

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
    // A secondary's connection to the primary, made by claim().
    QLocalSocket* m_connection = nullptr;
};

} // namespace fw
