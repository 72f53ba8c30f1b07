/*
 * Runs a session dbus-daemon as a child process, reads its address from standard output and hands
 * that address to every gsettings run. start() has to succeed before get() and set() are of use,
 * as both rely on the stored address.
 */
#include "support/PrivateDesktopBus.h"

#include "support/TestEnvironment.h"

#include <QProcessEnvironment>
#include <QStandardPaths>

namespace fw::test {

PrivateDesktopBus::~PrivateDesktopBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        // Allows five seconds for an orderly end; QProcess's destructor kills a process that is
        // still running.
        m_daemon.waitForFinished(5000);
    }
}

bool PrivateDesktopBus::start()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
        return false;
    // Without forking, the daemon stays the direct child that terminate() reaches.
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted() || !waitUntil([&] { return m_daemon.canReadLine(); }))
        return false;
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    // A trial read shows that the proxy schema is installed and gsettings works on this bus.
    return !m_address.isEmpty() && gsettings({QStringLiteral("get"), QStringLiteral("org.gnome.system.proxy"),
                                              QStringLiteral("mode")})
                                       .has_value();
}

std::optional<QString> PrivateDesktopBus::gsettings(const QStringList& arguments) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the tool alone; the test process keeps its own environment.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("gsettings"), arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

std::optional<QString> PrivateDesktopBus::get(const QString& schema, const QString& key) const
{
    return gsettings({QStringLiteral("get"), schema, key});
}

bool PrivateDesktopBus::set(const QString& schema, const QString& key, const QString& value) const
{
    // Success is judged by has_value(), because an empty output still counts as one.
    return gsettings({QStringLiteral("set"), schema, key, value}).has_value();
}

} // namespace fw::test
