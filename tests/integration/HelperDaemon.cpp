#include "HelperDaemon.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocalSocket>

#include <gtest/gtest.h>

namespace fw::test {

HelperDaemon::HelperDaemon()
    : HelperDaemon(Options())
{
}

HelperDaemon::HelperDaemon(Options options)
    : m_options(std::move(options))
{
    if (m_options.socketPath.isEmpty())
        m_options.socketPath = TestEnvironment::runtimeDir() + QStringLiteral("/helper/helper.sock");
    m_toolFolder = TestEnvironment::root() + QStringLiteral("/tools");
    QDir().mkpath(m_toolFolder);
    for (const QString& tool : m_options.tools)
        QFile::link(binary(QStringLiteral("fernwick-helper-fake-tool")), m_toolFolder + QLatin1Char('/') + tool);
}

HelperDaemon::~HelperDaemon()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString HelperDaemon::binary(const QString& name)
{
    return QStringLiteral(FERNWICK_BIN_DIR "/") + name;
}

QString HelperDaemon::stateFolder() const
{
    return TestEnvironment::root() + QStringLiteral("/helper-state");
}

QString HelperDaemon::toolLogPath() const
{
    return TestEnvironment::root() + QStringLiteral("/tool-calls.jsonl");
}

bool HelperDaemon::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), m_toolFolder);
    environment.insert(QStringLiteral("FERNWICK_FAKE_TOOL_LOG"), toolLogPath());
    environment.remove(QStringLiteral("KDE_SESSION_VERSION"));
    for (auto it = m_options.environment.begin(); it != m_options.environment.end(); ++it)
        environment.insert(it.key(), it.value());
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(binary(QStringLiteral("com.fernwick.desktop.proxyconfighelper")),
                    QStringList{QStringLiteral("--socket"), m_options.socketPath, QStringLiteral("--state-dir"), stateFolder(),
                                QStringLiteral("--time-scale"), QString::number(m_options.timeScale)} +
                        m_options.extraArguments);
    return waitUntil([this] {
        return m_process.state() == QProcess::Running && m_process.canReadLine() &&
               m_process.readLine().contains("listening on");
    });
}

HelperClient::Result HelperDaemon::request(const HelperRequest& request) const
{
    std::optional<HelperClient::Result> result;
    HelperClient(m_options.socketPath).send(request, nullptr, [&result](HelperClient::Result r) { result = std::move(r); });
    EXPECT_TRUE(waitUntil([&result] { return result.has_value(); }, 60000));
    return result.value_or(HelperClient::Result{});
}

QByteArray HelperDaemon::exchangeRaw(const QByteArray& bytes) const
{
    QLocalSocket socket;
    socket.connectToServer(m_options.socketPath);
    if (!socket.waitForConnected(5000))
        return "<no connection>";
    socket.write(bytes);
    QByteArray answer;
    waitUntil([&socket, &answer] {
        answer += socket.readAll();
        return socket.state() == QLocalSocket::UnconnectedState;
    });
    return answer + socket.readAll();
}

QList<QJsonObject> HelperDaemon::toolCalls() const
{
    QList<QJsonObject> calls;
    QFile file(toolLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            calls.append(QJsonDocument::fromJson(line).object());
    }
    return calls;
}

void HelperDaemon::clearToolCalls() const
{
    QFile::remove(toolLogPath());
}

} // namespace fw::test
