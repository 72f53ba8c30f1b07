/*
 * Parses KDE's proxy settings from text without touching the file itself. proxyGroup() collects
 * the raw entries of one group, and values() interprets them, using endpoint() for each address.
 * Malformed input is not reported: such lines are skipped and such addresses come out empty, which
 * later count as off.
 */
#include "system/proxy/KioslavercFile.h"

#include <QDir>
#include <QUrl>

namespace fw {

namespace {

// KConfig's escapes in values.
QString unescaped(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            text += QLatin1Char(' ');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        default:
            // Covers the escaped backslash, and drops the backslash before an unknown letter: "\x"
            // becomes "x".
            text += next;
        }
    }
    return text;
}

} // namespace

QString KioslavercFile::path(const QProcessEnvironment& environment)
{
    QString folder = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = environment.value(QStringLiteral("HOME")) + QStringLiteral("/.config");
    return QDir::cleanPath(folder) + QLatin1Char('/') + QLatin1String(kFileName);
}

std::optional<QMap<QString, QString>> KioslavercFile::proxyGroup(const QByteArray& text)
{
    std::optional<QMap<QString, QString>> entries;
    bool inGroup = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        // Trimming also removes the carriage return of a CRLF line end.
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Only the exact header opens the group; any other header, a subgroup's included,
            // closes it. If the group appears twice, its entries are merged and a repeated key
            // takes the later value.
            inGroup = line == QLatin1Char('[') + QLatin1String(kGroup) + QLatin1Char(']');
            if (inGroup && !entries)
                entries.emplace();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without a key before "=" is skipped. Past this test inGroup is true, so entries
        // holds a map and can be dereferenced.
        if (!inGroup || equals <= 0)
            continue;
        QString key = line.left(equals).trimmed();
        // Options such as "[$e]" and locale variants ("key[de]") follow the key's name.
        if (const qsizetype bracket = key.indexOf(QLatin1Char('[')); bracket > 0) {
            // "ProxyType[$e]=1" is stored under "ProxyType", whereas "ProxyType[de]=1" is skipped
            // and cannot replace the plain entry.
            if (key.mid(bracket).startsWith(QStringLiteral("[$")))
                key.truncate(bracket);
            else
                continue;
        }
        // The value is trimmed before it is unescaped, so blanks written as "\s" at its ends
        // survive.
        entries->insert(key.trimmed(), unescaped(line.mid(equals + 1).trimmed()));
    }
    return entries;
}

DesktopProxyValues::Endpoint KioslavercFile::endpoint(const QString& entry)
{
    QString rest = entry.trimmed();
    const qsizetype scheme = rest.indexOf(QStringLiteral("://"));
    if (scheme >= 0)
        rest = rest.mid(scheme + 3);
    const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '));
    if (blank > 0) {
        bool ok = false;
        const qint64 port = rest.mid(blank + 1).toLongLong(&ok);
        QString host = rest.left(blank).trimmed();
        while (host.endsWith(QLatin1Char('/')))
            host.chop(1);
        // A port that is no number discards the host as well. Its range is not checked here.
        return ok ? DesktopProxyValues::Endpoint{host, port} : DesktopProxyValues::Endpoint{};
    }
    // The scheme cut off above is replaced by a fixed one, so an entry with or without a scheme is
    // parsed alike.
    const QUrl url(QStringLiteral("proxy://") + rest);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    // QUrl answers -1 for a missing port; it becomes 0, which toDictionary() treats as off.
    return {url.host(), qint64(std::max(url.port(), 0))};
}

DesktopProxyValues KioslavercFile::values(const QMap<QString, QString>& entries)
{
    DesktopProxyValues values;
    // A missing or non-numeric type reads as 0 and, like the numbers not listed, means no proxy.
    switch (entries.value(QLatin1String(kProxyType)).toInt()) {
    case 1:
        values.mode = DesktopProxyValues::Mode::manual;
        break;
    case 2:
        values.mode = DesktopProxyValues::Mode::automatic;
        break;
    default:
        values.mode = DesktopProxyValues::Mode::none;
    }
    values.http = endpoint(entries.value(QLatin1String(kHttpProxy)));
    values.https = endpoint(entries.value(QLatin1String(kHttpsProxy)));
    values.socks = endpoint(entries.value(QLatin1String(kSocksProxy)));
    values.autoconfigUrl = entries.value(QLatin1String(kConfigScript));
    for (const QString& host : entries.value(QLatin1String(kNoProxyFor)).split(QLatin1Char(','))) {
        if (!host.trimmed().isEmpty())
            values.ignoreHosts.append(host.trimmed());
    }
    return values;
}

} // namespace fw
