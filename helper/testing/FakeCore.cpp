// A proxy core for the helper's tests that behaves as $FERNWICK_FAKE_CORE_MODE asks. It takes the
// core's command line (-d DIR -f FILE), reads "external-controller:" and "secret:" from FILE, writes
// its log in the core's form and answers GET / like the core.
//
//   ready            logs its uid, listens, logs "RESTful API listening at: ..." (the default)
//   quiet-ready      listens but never logs the listening line
//   bad-hello        listens and answers {"hello":"other"}
//   exit             logs an error and a plain line, then exits with status 2
//   exit-noisy       logs 30 numbered lines, writes two lines to standard error, then exits with status 1
//   silent           prints nothing and never listens
//   listen-error     logs "External controller listen error: ..." and waits
//   crash-later      as ready; on SIGUSR1 it writes to standard error and aborts (the test says when, so
//                    the crash never comes before the helper has taken the core as started)
//   invalid-utf8     writes bytes that are no UTF-8 and exits
//
// With $FERNWICK_FAKE_CORE_PID_FILE set, it first writes its process id to that file.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <unistd.h>

namespace {

void logLine(const char* level, const QString& message)
{
    std::printf("time=\"%s\" level=%s msg=\"%s\"\n",
                qPrintable(QDateTime::currentDateTime().toString(Qt::ISODateWithMs)), level,
                qPrintable(message));
    std::fflush(stdout);
}

QString configValue(const QByteArray& config, const QByteArray& key)
{
    for (const QByteArray& line : config.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(key + ':')) {
            QByteArray value = trimmed.mid(key.size() + 1).trimmed();
            if (value.size() >= 2 && (value.startsWith('"') || value.startsWith('\'')))
                value = value.mid(1, value.size() - 2);
            return QString::fromUtf8(value);
        }
    }
    return {};
}

void crashNow(int)
{
    constexpr char kPanic[] = "panic: fake crash\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kPanic, sizeof kPanic - 1);
    std::abort();
}

void answer(QTcpSocket* socket, const QByteArray& secret, const QByteArray& hello)
{
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, secret, hello] {
        const QByteArray request = socket->peek(65536);
        if (!request.contains("\r\n\r\n"))
            return;
        socket->readAll();
        const bool authorized =
            secret.isEmpty() || request.contains("Authorization: Bearer " + secret + "\r\n");
        const QByteArray body =
            authorized ? "{\"hello\":\"" + hello + "\"}" : "{\"message\":\"Unauthorized\"}";
        socket->write((authorized ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 401 Unauthorized\r\n") +
                      QByteArray("Content-Type: application/json\r\nConnection: close\r\nContent-Length: ") +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype f = args.indexOf(QStringLiteral("-f"));
    QByteArray config;
    if (f >= 0 && f + 1 < args.size()) {
        QFile file(args[f + 1]);
        if (file.open(QIODevice::ReadOnly))
            config = file.readAll();
    }
    const QString mode = qEnvironmentVariable("FERNWICK_FAKE_CORE_MODE", QStringLiteral("ready"));
    const QString controller = configValue(config, "external-controller");
    const QByteArray secret = configValue(config, "secret").toUtf8();

    if (const QString pidFile = qEnvironmentVariable("FERNWICK_FAKE_CORE_PID_FILE"); !pidFile.isEmpty()) {
        QFile file(pidFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::number(qint64(::getpid())));
    }
    if (mode == QLatin1String("exit-noisy")) {
        for (int i = 1; i <= 30; ++i)
            logLine("info", QStringLiteral("line %1").arg(i));
        std::fprintf(stderr, "fatal error: out of luck\ngoroutine 1 [running]\n");
        std::fflush(stderr);
        return 1;
    }
    if (mode == QLatin1String("exit")) {
        logLine("error", QStringLiteral("Parse config error: fake failure"));
        std::printf("plain line without fields\n");
        return 2;
    }
    if (mode == QLatin1String("invalid-utf8")) {
        std::fwrite("\xff\xfe broken\n", 1, 10, stdout);
        return 3;
    }
    if (mode == QLatin1String("silent"))
        return app.exec();
    logLine("info", QStringLiteral("Start initial configuration in progress"));
    logLine("info", QStringLiteral("running as uid ") + QString::number(::getuid()));
    if (mode == QLatin1String("listen-error")) {
        logLine("error", QStringLiteral("External controller listen error: listen tcp ") + controller +
                             QStringLiteral(": bind: address already in use"));
        return app.exec();
    }

    const qsizetype colon = controller.lastIndexOf(QLatin1Char(':'));
    QTcpServer server;
    if (colon < 0 ||
        !server.listen(QHostAddress(controller.left(colon)), quint16(controller.mid(colon + 1).toUInt()))) {
        logLine("error", QStringLiteral("External controller listen error: cannot listen on ") + controller);
        return app.exec();
    }
    const QByteArray hello = mode == QLatin1String("bad-hello") ? "other" : "mihomo";
    if (mode == QLatin1String("crash-later"))
        std::signal(SIGUSR1, crashNow);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, secret, hello] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            answer(socket, secret, hello);
    });
    if (mode != QLatin1String("quiet-ready"))
        logLine("info", QStringLiteral("RESTful API listening at: ") + controller);
    return app.exec();
}
