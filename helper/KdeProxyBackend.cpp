/*
 * Turns proxy settings into command lines that edit kioslaverc, and reads that file back so its
 * earlier state can be restored. commands() and restoreCommands() run nothing themselves: they
 * return argument lists to be run in order, closing with the signal that makes KIO reread the
 * file. read() yields a JSON object with an entry for each written key, the same object that
 * restoreCommands() and values() accept. The only state kept is the tool's name.
 */
#include "helper/KdeProxyBackend.h"

#include "helper/FileSystemIdentity.h"
#include "helper/ToolRunner.h"
#include "system/proxy/KioslavercFile.h"

#include <cerrno>
#include <fcntl.h>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// These numbers are written as decimal text under the proxy type key, so they are part of KDE's
// file format and cannot be renumbered.
enum ProxyType
{
    kNoProxy = 0,
    kManualProxy = 1,
    kPacProxy = 2
};

// Saving and restoring both walk this list. A key that commands() writes but that is absent here
// would be neither saved nor put back.
constexpr const char* kWrittenKeys[] = {KioslavercFile::kHttpProxy,  KioslavercFile::kHttpsProxy,
                                        KioslavercFile::kSocksProxy, KioslavercFile::kConfigScript,
                                        KioslavercFile::kNoProxyFor, KioslavercFile::kProxyType};

// dbus-send uses the session bus by default, so this has to run within the user's session. It goes
// last in both command lists, because KIO would otherwise reread the file before all keys are in
// place.
QStringList reparse()
{
    return {QStringLiteral("dbus-send"), QStringLiteral("--type=signal"), QStringLiteral("/KIO/Scheduler"),
            QStringLiteral("org.kde.KIO.Scheduler.reparseSlaveConfiguration"), QStringLiteral("string:")};
}

// The file's bytes, or none when it is not a regular file of `owner` (checked on the open file, so it
// cannot be swapped in between). A missing file is empty.
std::optional<QByteArray> readOwnFile(const QString& path, uid_t owner, bool checkOwner)
{
    // O_NOFOLLOW makes the open fail if the last path component is a symbolic link, and O_NONBLOCK
    // keeps a FIFO under this name from blocking the helper until a writer appears.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // Only ENOENT counts as an empty file. Other errors give none, so an unreadable file is not
    // taken for one without proxy keys.
    if (fd < 0)
        return errno == ENOENT ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    struct stat status
    {};
    std::optional<QByteArray> bytes;
    // A file over the size limit gives none instead of a truncated text, whose missing keys would
    // be saved as absent.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (!checkOwner || status.st_uid == owner) &&
        status.st_size <= KioslavercFile::kMaxFileSize) {
        QFile file;
        // DontCloseHandle leaves the descriptor to the close() below, which also covers the paths
        // where a check failed.
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            bytes = file.read(KioslavercFile::kMaxFileSize);
    }
    ::close(fd);
    return bytes;
}

} // namespace

KdeProxyBackend::KdeProxyBackend(QString tool)
    : m_tool(std::move(tool))
{}

QString KdeProxyBackend::storeName() const
{
    return QStringLiteral("kde");
}

// Callers append either a value or "--delete", so the key has to stay the last argument here.
QStringList KdeProxyBackend::run(const QString& key) const
{
    return QStringList{m_tool,
                       QStringLiteral("--file"),
                       QLatin1String(KioslavercFile::kFileName),
                       QStringLiteral("--group"),
                       QLatin1String(KioslavercFile::kGroup),
                       QStringLiteral("--key"),
                       key};
}

QStringList KdeProxyBackend::write(const QString& key, const QString& value) const
{
    // A value that looks like an option (a bypass entry "--delete") stays a value.
    if (value.startsWith(QLatin1Char('-')))
        return run(key) << QStringLiteral("--") << value;
    return run(key) << value;
}

// Here "--delete" is meant as an option, so unlike a value with a leading dash it gets no "--"
// before it.
QStringList KdeProxyBackend::remove(const QString& key) const
{
    return run(key) << QStringLiteral("--delete");
}

QList<QStringList> KdeProxyBackend::commands(const ProxyDictionary& settings) const
{
    const auto address = [](const char* scheme, const ProxyDictionary::Proxy& proxy) {
        return isUsable(proxy) ? QLatin1String(scheme) + QStringLiteral("://") + proxy.host +
                                     QLatin1Char(' ') + QString::number(proxy.port)
                               : QString();
    };
    const ProxyDictionary::Proxy http = settings.http();
    const ProxyDictionary::Proxy https = settings.https();
    const ProxyDictionary::Proxy socks = settings.socks();
    const auto pac = settings.pacUrl();
    const bool manual = isUsable(http) || isUsable(https) || isUsable(socks);
    // A PAC URL wins over manual addresses: with both present the type is 2, although the
    // addresses are still written. With neither it is 0, and the bypass list is emptied too.
    const int type = pac ? kPacProxy : manual ? kManualProxy : kNoProxy;

    // Every key is written, also when turning off, so no stale address stays behind.
    return {
        write(QLatin1String(KioslavercFile::kHttpProxy), address("http", http)),
        write(QLatin1String(KioslavercFile::kHttpsProxy), address("http", https)),
        write(QLatin1String(KioslavercFile::kSocksProxy), address("socks", socks)),
        write(QLatin1String(KioslavercFile::kConfigScript), pac.value_or(QString())),
        write(QLatin1String(KioslavercFile::kNoProxyFor),
              type == kNoProxy ? QString() : settings.exceptions().join(QLatin1Char(','))),
        write(QLatin1String(KioslavercFile::kProxyType), QString::number(type)),
        reparse(),
    };
}

QCoro::Task<std::optional<QJsonObject>> KdeProxyBackend::read(const ToolRunner& tools) const
{
    const CallerIdentity& user = tools.runAs();
    std::optional<QByteArray> text;
    {
        // Read with the user's rights, like every file the helper touches for a user: a file the user
        // could not reach (behind a folder of root's) is not read for them.
        const FileSystemIdentity as(user);
        // Without the user's identity the file is not opened at all, and the result is the same as
        // for an unreadable file.
        if (as.isValid())
            text = readOwnFile(KioslavercFile::path(tools.environment()), user.uid, user.needsSwitch());
    }
    // No result means the state is unknown; an object full of nulls means the file was read and
    // has none of the keys.
    if (!text)
        co_return std::nullopt;
    co_return savedFromText(*text);
}

QJsonObject KdeProxyBackend::savedFromText(const QByteArray& text)
{
    const QMap<QString, QString> entries =
        KioslavercFile::proxyGroup(text).value_or(QMap<QString, QString>());
    QJsonObject saved;
    for (const char* key : kWrittenKeys) {
        const auto it = entries.find(QLatin1String(key));
        // Null and empty text differ: an absent key is stored as null and later deleted, while a
        // key present with an empty value is written back empty.
        saved.insert(QLatin1String(key), it == entries.end() ? QJsonValue() : QJsonValue(*it));
    }
    return saved;
}

// A key missing from `saved` is not a string either, so it is deleted just like a null one.
QList<QStringList> KdeProxyBackend::restoreCommands(const QJsonObject& saved) const
{
    QList<QStringList> commands;
    for (const char* key : kWrittenKeys) {
        const QJsonValue value = saved.value(QLatin1String(key));
        commands << (value.isString() ? write(QLatin1String(key), value.toString())
                                      : remove(QLatin1String(key)));
    }
    return commands << reparse();
}

// Dropping the nulls gives a map like the one parsed from the file, where absent keys have no
// entry.
DesktopProxyValues KdeProxyBackend::values(const QJsonObject& saved) const
{
    QMap<QString, QString> entries;
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        if (it.value().isString())
            entries.insert(it.key(), it.value().toString());
    }
    return KioslavercFile::values(entries);
}

// Version 5 gets its own tool if installed; otherwise 6 is preferred and 5 is the fallback. With
// both installed, "5" gives kwriteconfig5, while "6" or an empty version gives kwriteconfig6.
QString KdeProxyBackend::chooseTool(const QString& sessionVersion, bool has5, bool has6)
{
    if (sessionVersion == QLatin1String("5") && has5)
        return QStringLiteral("kwriteconfig5");
    if (has6)
        return QStringLiteral("kwriteconfig6");
    if (has5)
        return QStringLiteral("kwriteconfig5");
    return {};
}

} // namespace fw
