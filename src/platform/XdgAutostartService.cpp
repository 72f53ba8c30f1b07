/*
 * Keeps the login item as one file and holds no state beyond its two paths, so status() reads the
 * disk on every call and sees changes the desktop made. registerItem() replaces the whole file
 * with freshly built text, which also clears an earlier switch-off; unregisterItem() deletes it.
 * Both answer nothing on success and an error text otherwise.
 */
#include "platform/XdgAutostartService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace fw {

namespace {

constexpr auto kApplicationName = "Fernwick";
// An entry larger than this is not one we wrote; it is not read into memory to look for the switches.
constexpr qint64 kLargestEntryBytes = 64 * 1024;

// Whether the desktop's own settings switched the entry off, which the session honours.
bool switchedOff(const QByteArray& text)
{
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        // Keys of a later group, such as a desktop action, do not concern the entry itself.
        if (line.startsWith('[') && line != "[Desktop Entry]")
            break;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        // Key and value must match exactly, after trimming: "Hidden = true" counts, "Hidden=True"
        // does not.
        if (key == "Hidden" && value == "true")
            return true;
        if (key == "X-GNOME-Autostart-enabled" && value == "false")
            return true;
    }
    return false;
}

} // namespace

XdgAutostartService::XdgAutostartService(QString entryPath, QString executablePath)
    : m_entryPath(std::move(entryPath))
    , m_executablePath(std::move(executablePath))
{}

QString XdgAutostartService::standardEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + QLatin1String(kEntryFileName);
}

// Works in layers whose order matters: quoting, then doubling "%", then the string escapes, which
// must also cover backslashes the quoting added. The path /opt/my $app becomes "/opt/my \$app" in
// quotes and ends as "/opt/my \\$app"; /opt/50% needs no quotes and ends as /opt/50%%.
QString XdgAutostartService::execArgument(const QString& path)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty path still has to be one argument, so it is written as a pair of quotes.
    bool needsQuotes = path.isEmpty();
    for (const QChar c : path)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString argument;
    if (needsQuotes) {
        argument += QLatin1Char('"');
        for (const QChar c : path) {
            // These four keep a special meaning inside double quotes; the other reserved
            // characters lose theirs there.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                argument += QLatin1Char('\\');
            argument += c;
        }
        argument += QLatin1Char('"');
    } else {
        argument = path;
    }
    // A lone "%" would start a field code.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The value is a string first: its own escapes apply on top of the quoting.
    QString escaped;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

QByteArray XdgAutostartService::entryText(const QString& executablePath)
{
    // Both values go in through one arg() call. Chained calls would search the inserted path for
    // placeholders again, and a path with "%1" in it could be altered.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(QLatin1String(kApplicationName), execArgument(executablePath))
        .toUtf8();
}

LoginItemStatus XdgAutostartService::status()
{
    const QFileInfo info(m_entryPath);
    // A folder, a dangling link or an oversized file at this path counts as not registered. An
    // entry of exactly 64 KiB is still read.
    if (!info.exists() || !info.isFile() || info.size() > kLargestEntryBytes)
        return LoginItemStatus::notRegistered;
    QFile file(m_entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return LoginItemStatus::notRegistered;
    return switchedOff(file.readAll()) ? LoginItemStatus::notRegistered : LoginItemStatus::enabled;
}

std::optional<QString> XdgAutostartService::registerItem()
{
    const QString folder = QFileInfo(m_entryPath).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder \"%1\" could not be created.").arg(folder);
    // The text goes to a temporary file that commit() renames into place, so a failed write leaves
    // the previous entry intact.
    QSaveFile file(m_entryPath);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The result needs no check here: QSaveFile remembers a write error and commit() then fails.
    file.write(entryText(m_executablePath));
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> XdgAutostartService::unregisterItem()
{
    QFile file(m_entryPath);
    // exists() follows links and is false for a dangling one, so the link is tested separately and
    // still removed. An entry that is already gone counts as success.
    if (!file.exists() && !QFileInfo(m_entryPath).isSymLink())
        return std::nullopt;
    if (!file.remove())
        return file.errorString();
    return std::nullopt;
}

} // namespace fw
