/*
 * Writes a bus configuration into the running test's folder, starts dbus-daemon on it and opens
 * two named connections to the address the daemon prints. start() has to succeed before server()
 * or client() is used, since both pointers are null until then. The ASSERT macros only return from
 * start(), so the caller has to check for a fatal failure itself.
 */
#include "support/PrivateSessionBus.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStandardPaths>

namespace fw::test {

namespace {

constexpr auto kServerName = "server";
constexpr auto kClientName = "client";

QString daemonProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
}

} // namespace

PrivateSessionBus::PrivateSessionBus() = default;

PrivateSessionBus::~PrivateSessionBus()
{
    // QtDBus keeps a connection under its name beyond the life of one handle. Dropping ours first
    // and then disconnecting both names lets the next test connect the same names to its own
    // daemon.
    m_server.reset();
    m_client.reset();
    QDBusConnection::disconnectFromBus(QLatin1String(kServerName));
    QDBusConnection::disconnectFromBus(QLatin1String(kClientName));
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
}

bool PrivateSessionBus::available()
{
    return !daemonProgram().isEmpty();
}

void PrivateSessionBus::start()
{
    const QString config = TestEnvironment::root() + QStringLiteral("/bus.conf");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:dir=" +
               QFile::encodeName(TestEnvironment::runtimeDir()) +
               "</listen><auth>EXTERNAL</auth>"
               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    // Closing flushes the buffered text, so the daemon finds the complete configuration when it
    // starts.
    file.close();
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With --nofork the daemon stays our direct child, so terminate() reaches it; the address goes
    // to descriptor 1, which is the channel read below.
    m_daemon.start(daemonProgram(), {"--config-file=" + config, "--nofork", "--print-address=1"});
    ASSERT_TRUE(m_daemon.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return m_daemon.canReadLine(); }));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();

    m_server = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(m_address, QLatin1String(kServerName)));
    m_client = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(m_address, QLatin1String(kClientName)));
    ASSERT_TRUE(m_server->isConnected());
    ASSERT_TRUE(m_client->isConnected());
}

} // namespace fw::test
