#include "StandinCoreProcess.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QRegularExpression>

namespace fw::test {

StandinCoreProcess::StandinCoreProcess()
    : m_home(TestEnvironment::root() + QStringLiteral("/core-home"))
    , m_process(std::make_unique<QProcess>())
{
    QDir().mkpath(m_home);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // An explicit copy gives setEnvironment() a full environment to add to; otherwise the first
    // variable set would replace everything inherited.
    m_process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(),
                     [this] { m_output += m_process->readAllStandardOutput(); });
}

StandinCoreProcess::~StandinCoreProcess()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString StandinCoreProcess::programPath()
{
    return QStringLiteral(FERNWICK_BIN_DIR "/fernwick-standin-core");
}

QString StandinCoreProcess::copyFixture(const QString& fixture, const QString& name) const
{
    const QString target = m_home + QLatin1Char('/') + name;
    // QFile::copy does not overwrite, so an earlier copy of that name has to go first.
    QFile::remove(target);
    QFile::copy(fixturePath(fixture), target);
    // The copy takes over the fixture's permissions, and a read-only one could not be edited.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

QString StandinCoreProcess::writeFile(const QString& name, const QByteArray& content) const
{
    const QString path = m_home + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

void StandinCoreProcess::setEnvironment(const QString& name, const QString& value)
{
    // Takes effect at the next launch; a running core keeps the environment it began with.
    QProcessEnvironment env = m_process->processEnvironment();
    env.insert(name, value);
    m_process->setProcessEnvironment(env);
}

void StandinCoreProcess::launch(const QString& configPath, const QStringList& extraArguments)
{
    m_process->start(programPath(), QStringList{"-d", m_home, "-f", configPath} + extraArguments);
}

bool StandinCoreProcess::start(const QString& configPath, const QStringList& extraArguments)
{
    launch(configPath, extraArguments);
    if (!waitForOutput(QStringLiteral("RESTful API listening at: ")))
        return false;
    static const QRegularExpression line(QStringLiteral("RESTful API listening at: 127\\.0\\.0\\.1:(\\d+)"));
    const auto match = line.match(output());
    m_port = match.hasMatch() ? match.captured(1).toInt() : 0;
    return m_port > 0;
}

bool StandinCoreProcess::waitForOutput(const QString& text, int timeoutMs)
{
    // The wait also ends when the process does, so the text is looked for once more to tell the
    // two apart.
    return waitUntil([&] { return output().contains(text) || m_process->state() == QProcess::NotRunning; },
                     timeoutMs) &&
           output().contains(text);
}

qsizetype StandinCoreProcess::outputCount(const QString& text) const
{
    return output().count(text);
}

bool StandinCoreProcess::waitForExit(int timeoutMs)
{
    return waitUntil([&] { return m_process->state() == QProcess::NotRunning; }, timeoutMs);
}

QString StandinCoreProcess::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

StandinCoreProcess::Reply StandinCoreProcess::request(const QByteArray& method, const QString& pathAndQuery,
                                                      const QString& secret, const QByteArray& body)
{
    // StrictMode corrects nothing: the path must come percent-encoded already.
    QNetworkRequest request(QUrl(baseUrl() + pathAndQuery, QUrl::StrictMode));
    if (!secret.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + secret.toUtf8());
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
    waitUntil([reply] { return reply->isFinished(); }, 20000);
    // Without an HTTP response the attribute is empty and the status is 0.
    Reply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return result;
}

} // namespace fw::test
