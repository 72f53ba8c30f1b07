/*
 * Finds the joined Wi-Fi network by running the nmcli client. A query starts a short-lived
 * process, awaits it as a coroutine and parses its terse output; a missing program, a failed run
 * or undecodable output ends as no name. Monitoring keeps a separate process running and turns its
 * output lines into ssidDidChange signals, which carry an interface name and not the network's, so
 * a listener has to query again.
 */
#include "platform/NmcliWifiSsidSource.h"

#include "base/StrictUtf8.h"
#include "platform/AsyncProcess.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace fw {

namespace {

// Splits a terse nmcli line at its unescaped colons and undoes the escapes in each field.
QStringList terseFields(const QString& line)
{
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // A backslash makes the next character literal, so "yes:Cafe\: Bar" gives "yes" and "Cafe:
        // Bar"; a lone backslash at the end of the line is kept.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            field += line[++i];
        } else if (c == QLatin1Char(':')) {
            fields.append(std::exchange(field, {}));
        } else {
            field += c;
        }
    }
    // The last field has no colon after it. An empty line thus gives one empty field, which
    // activeSsid skips because it wants exactly two.
    fields.append(field);
    return fields;
}

} // namespace

NmcliWifiSsidSource::NmcliWifiSsidSource(QString program, QObject* parent)
    : WifiSsidSource(parent)
    , m_program(std::move(program))
{}

NmcliWifiSsidSource::~NmcliWifiSsidSource()
{
    if (m_monitor) {
        m_monitor->kill();
        // Gives the killed client up to a second to end before its QProcess is destroyed as a
        // child of this object.
        m_monitor->waitForFinished(1000);
    }
}

QString NmcliWifiSsidSource::resolvedProgram() const
{
    return m_program.contains(QLatin1Char('/')) ? m_program : QStandardPaths::findExecutable(m_program);
}

QCoro::Task<std::optional<QString>> NmcliWifiSsidSource::currentSsid()
{
    const QString program = resolvedProgram();
    if (program.isEmpty())
        co_return std::nullopt;
    QStringList arguments{QStringLiteral("-t"),       QStringLiteral("-f"),   QStringLiteral("ACTIVE,SSID"),
                          QStringLiteral("device"),   QStringLiteral("wifi"), QStringLiteral("list"),
                          QStringLiteral("--rescan"), QStringLiteral("no")};
    const auto outcome = co_await AsyncProcess::run(program, std::move(arguments), kQueryTimeout);
    if (!outcome.succeeded())
        co_return std::nullopt;
    co_return activeSsid(outcome.standardOutput);
}

std::optional<QString> NmcliWifiSsidSource::activeSsid(const QByteArray& terseOutput)
{
    // Network names are bytes; one that is not UTF-8 cannot be matched against the list's texts.
    const auto decoded = StrictUtf8::decode(terseOutput);
    if (!decoded)
        return std::nullopt;
    const QString& text = *decoded;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList fields = terseFields(line);
        if (fields.size() == 2 && fields[0] == QLatin1String("yes"))
            return fields[1].isEmpty() ? std::nullopt : std::optional<QString>(fields[1]);
    }
    return std::nullopt;
}

QString NmcliWifiSsidSource::interfaceOf(const QByteArray& monitorLine)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z0-9_.-]+): "));
    const auto match = pattern.match(QString::fromUtf8(monitorLine));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool NmcliWifiSsidSource::startMonitoring(QString* error)
{
    // A client still running is reused; one that has ended is replaced by a fresh process.
    if (m_monitor && m_monitor->state() != QProcess::NotRunning)
        return true;
    const QString program = resolvedProgram();
    if (program.isEmpty()) {
        *error = QStringLiteral("nmcli is not installed");
        return false;
    }
    auto* monitor = new QProcess(this);
    monitor->setProgram(program);
    monitor->setArguments({QStringLiteral("monitor")});
    monitor->setStandardInputFile(QProcess::nullDevice());
    monitor->setStandardErrorFile(QProcess::nullDevice());
    connect(monitor, &QProcess::readyReadStandardOutput, this, &NmcliWifiSsidSource::readMonitor);
    monitor->start(QIODevice::ReadOnly);
    // Only the exec hand-over is waited for.
    if (!monitor->waitForStarted()) {
        *error = QStringLiteral("nmcli monitor: ") + monitor->errorString();
        delete monitor;
        return false;
    }
    // Stored only once the start succeeded, so a failed attempt leaves m_monitor as it was.
    m_monitor = monitor;
    return true;
}

void NmcliWifiSsidSource::readMonitor()
{
    // An incomplete line stays buffered until more output arrives. A line without an interface
    // prefix still emits, with an empty name.
    while (m_monitor && m_monitor->canReadLine())
        Q_EMIT ssidDidChange(interfaceOf(m_monitor->readLine()));
}

} // namespace fw
