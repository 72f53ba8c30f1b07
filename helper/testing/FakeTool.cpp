// Stands in for a system tool (gsettings, kwriteconfig5/6, dbus-send, resolvectl) in the helper's
// tests: it is linked under the tool's name into a folder on PATH and appends one JSON line per call to
// $FERNWICK_FAKE_TOOL_LOG: {"tool": name, "args": [...], "uid": n}. When $FERNWICK_FAKE_TOOL_FAIL names
// it, it prints an error and exits with status 1.

#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString tool = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QJsonArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QJsonObject call{{"tool", tool}, {"args", arguments}, {"uid", qint64(::getuid())}};

    QFile log(qEnvironmentVariable("FERNWICK_FAKE_TOOL_LOG"));
    if (log.open(QIODevice::Append))
        log.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');

    if (qEnvironmentVariable("FERNWICK_FAKE_TOOL_FAIL") == tool) {
        std::fprintf(stderr, "%s: No such schema\n", qPrintable(tool));
        return 1;
    }
    return 0;
}
