/*
 * Accepts callers from a listening socket, applies the connection limits and the access policy,
 * and gives each accepted socket to a HelperConnection. Nothing is accepted until listen() has set
 * up the notifier; each readiness then drains the queue of waiting callers. Counts per peer and in
 * total rise when a connection is made and fall when it is destroyed. A spare descriptor lets the
 * server still turn callers away when descriptors run out, and a timer resumes accepting after a
 * pause.
 */
#include "helper/HelperServer.h"

#include "base/Clock.h"
#include "helper/HelperConnection.h"
#include "helper/HelperLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <sys/socket.h>

namespace fw {

namespace {

// Holds one descriptor slot that can be given up later; what it has open does not matter.
FileDescriptor openSpare()
{
    return FileDescriptor(::open("/dev/null", O_RDONLY | O_CLOEXEC));
}

int acceptNext(int listening)
{
    return ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
}

QString describe(const std::optional<PeerCredentials>& credentials)
{
    if (!credentials)
        return QStringLiteral("an unknown process");
    return QStringLiteral("uid %1, pid %2").arg(qint64(credentials->uid)).arg(qint64(credentials->pid));
}

} // namespace

HelperServer::HelperServer(const PeerAccessPolicy& policy, HelperService& service, QObject* parent)
    : QObject(parent)
    , m_policy(policy)
    , m_service(service)
    , m_spare(openSpare())
    , m_resume(new QTimer(this))
{
    m_resume->setSingleShot(true);
    connect(m_resume, &QTimer::timeout, this, [this] {
        // The pause may have begun because the spare was missing, so it is tried again before
        // callers are let in.
        if (!m_spare.isValid())
            m_spare = openSpare();
        if (m_notifier)
            m_notifier->setEnabled(true);
    });
}

HelperServer::~HelperServer() = default;

bool HelperServer::listen(int listeningDescriptor)
{
    m_listening.reset(listeningDescriptor);
    if (!m_listening.isValid())
        return false;
    // onReadable() accepts until EAGAIN. On a blocking socket its last accept would instead hang
    // the event loop until another caller came.
    const int flags = ::fcntl(m_listening.get(), F_GETFL);
    if (flags < 0 || ::fcntl(m_listening.get(), F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    m_notifier = new QSocketNotifier(qintptr(m_listening.get()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HelperServer::onReadable);
    return true;
}

void HelperServer::onReadable()
{
    for (;;) {
        const int descriptor = acceptNext(m_listening.get());
        if (descriptor >= 0) {
            take(descriptor);
            continue;
        }
        switch (errno) {
        // Only this attempt failed, through a signal or a caller that gave up while queued; others
        // may still be waiting.
        case EINTR:
        case ECONNABORTED:
            continue;
        case EAGAIN:
            return;
        case EMFILE:
        case ENFILE:
            // A caller left in the queue keeps the socket readable, so it has to be taken off and
            // closed even though no descriptor is free.
            if (!refuseWithoutDescriptors())
                return;
            continue;
        default:
            // Short of kernel memory, say: the socket keeps listening and the next readiness tries again.
            qCWarning(lcHelper) << "cannot accept a connection:" << std::strerror(errno);
            pauseAccepting();
            return;
        }
    }
}

// Gives up the spare, accepts one caller into the freed slot, closes it and takes the spare back.
// True tells onReadable() to go on with the queue.
bool HelperServer::refuseWithoutDescriptors()
{
    if (!m_spare.isValid()) {
        pauseAccepting();
        return false;
    }
    m_spare.reset();
    const int descriptor = acceptNext(m_listening.get());
    // Closing and reopening descriptors can overwrite errno, so it is kept for the check below.
    const int acceptError = errno;
    if (descriptor >= 0) {
        m_refusals.refused(QStringLiteral("the helper has no descriptor left"),
                           describe(PeerCredentials::ofSocket(descriptor)));
        ::close(descriptor);
    }
    m_spare = openSpare();
    if (descriptor < 0 && acceptError != EINTR && acceptError != ECONNABORTED)
        return false;
    return true;
}

void HelperServer::pauseAccepting()
{
    // Level-triggered readiness would call again at once, for as long as the cause lasts.
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_resume->start(Clock::scaledMs(kAcceptPause));
}

void HelperServer::take(int descriptor)
{
    const auto credentials = PeerCredentials::ofSocket(descriptor);
    const QString who = describe(credentials);
    // Checked before the peer's count is looked up, so this refusal adds no entry to the map.
    if (m_total >= kMaxConnections) {
        m_refusals.refused(QStringLiteral("too many connections"), who);
        ::close(descriptor);
        return;
    }
    // Callers without credentials all share this one key, and so one limit.
    const Peer peer = credentials ? Peer{credentials->uid, credentials->pid} : Peer{uid_t(-1), 0};
    int& count = m_connections[peer];
    if (count >= kMaxConnectionsPerPeer) {
        m_refusals.refused(QStringLiteral("too many connections of one process"), who);
        ::close(descriptor);
        return;
    }
    auto* socket = new QLocalSocket();
    if (!socket->setSocketDescriptor(qintptr(descriptor), QLocalSocket::ConnectedState,
                                     QIODevice::ReadWrite)) {
        ::close(descriptor);
        delete socket;
        // A count of zero means the lookup above has just created the entry, and no connection
        // exists that would remove it later.
        if (count == 0)
            m_connections.erase(peer);
        return;
    }
    // Callers the policy refuses count too, because they also get a connection, which sends them
    // the refusal.
    ++count;
    ++m_total;
    std::optional<CallerIdentity> caller;
    if (m_policy.allows(credentials)) {
        // Without the caller's own list, it keeps no supplementary group at all.
        caller = CallerIdentity::forCaller(
            credentials->uid, credentials->gid,
            PeerCredentials::groupsOfSocket(descriptor).value_or(std::vector<gid_t>()));
    } else {
        m_refusals.refused(QStringLiteral("a caller that is not allowed"), who);
    }
    // The constructor may already answer and close, but the connection ends through deleteLater(),
    // so destroyed() cannot come before the handler is attached.
    auto* connection = new HelperConnection(socket, caller, m_service, this);
    connect(connection, &QObject::destroyed, this, [this, peer] {
        --m_total;
        const auto it = m_connections.find(peer);
        if (it != m_connections.end() && --it->second <= 0)
            m_connections.erase(it);
    });
}

} // namespace fw
