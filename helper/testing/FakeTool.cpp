// Stands in for a system tool (gsettings, kwriteconfig5/6, dbus-send, resolvectl) in the helper's
// tests: it is linked under the tool's name into a folder on PATH and appends one JSON line per call to
// $FERNWICK_FAKE_TOOL_LOG: {"tool": name, "args": [...], "uid": n}. When $FERNWICK_FAKE_TOOL_FAIL names
// it, it prints an error and exits with status 1. As kwriteconfig5/6 it also writes the key into the
// KConfig file in $XDG_CONFIG_HOME (else ~/.config), as the real tool does, so that readers of the
// file see what was written.

#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>
#include <unistd.h>

namespace {

QString configFolder()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    return folder.isEmpty() ? qEnvironmentVariable("HOME") + "/.config" : folder;
}

QString escaped(const QString& value)
{
    QString text = value;
    text.replace("\\", "\\\\").replace("\n", "\\n");
    if (text.startsWith(' '))
        text = "\\s" + text.mid(1);
    return text;
}

// kwriteconfig --file F --group G --key K (VALUE | --delete)
bool writeKConfig(const QStringList& arguments)
{
    QString file;
    QString group;
    QString key;
    QString value;
    bool remove = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == "--" && i + 1 < arguments.size()) {
            value = arguments.at(++i);
            break;
        }
        if (argument == "--file" && i + 1 < arguments.size())
            file = arguments.at(++i);
        else if (argument == "--group" && i + 1 < arguments.size())
            group = arguments.at(++i);
        else if (argument == "--key" && i + 1 < arguments.size())
            key = arguments.at(++i);
        else if (argument == "--delete")
            remove = true;
        else
            value = argument;
    }
    if (file.isEmpty() || group.isEmpty() || key.isEmpty())
        return false;
    QFile config(configFolder() + '/' + file);
    QStringList lines;
    if (config.open(QIODevice::ReadOnly)) {
        lines = QString::fromUtf8(config.readAll()).split('\n');
        config.close();
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString header = '[' + group + ']';
    qsizetype start = lines.indexOf(header);
    if (start < 0) {
        if (remove)
            return true;
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(header);
        start = lines.size() - 1;
    }
    qsizetype end = start + 1;
    while (end < lines.size() && !lines.at(end).startsWith('['))
        ++end;
    qsizetype found = -1;
    for (qsizetype i = start + 1; i < end; ++i) {
        if (lines.at(i).section('=', 0, 0).trimmed() == key)
            found = i;
    }
    const QString line = key + '=' + escaped(value);
    if (remove && found >= 0)
        lines.removeAt(found);
    else if (!remove && found >= 0)
        lines[found] = line;
    else if (!remove)
        lines.insert(end > start + 1 && lines.at(end - 1).isEmpty() ? end - 1 : end, line);
    // Replaced whole, as KConfig does: a reader never meets a file half written.
    QSaveFile saved(config.fileName());
    if (!saved.open(QIODevice::WriteOnly))
        return false;
    saved.write((lines.join('\n') + '\n').toUtf8());
    return saved.commit();
}

} // namespace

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
    if (tool.startsWith("kwriteconfig")) {
        QStringList list;
        for (const QJsonValue& argument : arguments)
            list.append(argument.toString());
        if (!writeKConfig(list))
            return 1;
    }
    return 0;
}
