/*
 * Turns URL text into a command, or into nothing when any step rejects it. parse() lets QUrl judge
 * the syntax but reads scheme and host from the raw text, then has queryItems() split the still
 * encoded query and firstValue() look names up in it. No state is kept between calls.
 */
#include "app/UrlSchemeHandler.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

namespace fw {

namespace {

// One query item as a URL-components parser reads it: the name, and the value when there is an "=".
struct QueryItem
{
    QString name;
    std::optional<QString> value;
};

QList<QueryItem> queryItems(const QString& query)
{
    QList<QueryItem> items;
    // Splitting comes before decoding, so an escaped delimiter stays in its value:
    // "url=a%26b&name=c" gives "a&b" and "c".
    for (const QString& part : query.split(QLatin1Char('&'))) {
        // The first "=" alone separates, so "url=x?k=v" keeps "x?k=v" as the value.
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        const QString rawName = equals < 0 ? part : part.left(equals);
        QueryItem item{QUrl::fromPercentEncoding(rawName.toUtf8()), std::nullopt};
        if (equals >= 0)
            item.value = QUrl::fromPercentEncoding(part.mid(equals + 1).toUtf8());
        items.append(item);
    }
    return items;
}

// The first item of that name decides, even without a value: "url&url=x" yields none.
std::optional<QString> firstValue(const QList<QueryItem>& items, const QString& name)
{
    for (const QueryItem& item : items) {
        if (item.name == name)
            return item.value;
    }
    return std::nullopt;
}

// The host exactly as written: QUrl folds host names to lower case, but the commands are told apart
// case-sensitively.
std::optional<QString> rawHost(const QString& url, qsizetype schemeEnd)
{
    if (url.mid(schemeEnd, 3) != QLatin1String("://"))
        return std::nullopt;
    const qsizetype start = schemeEnd + 3;
    qsizetype end = start;
    while (end < url.size() && !QStringLiteral("/?#").contains(url.at(end)))
        ++end;
    QString authority = url.mid(start, end - start);
    // User information goes first, because it may hold a colon that the port search would hit:
    // "u:p@install-config:80" becomes "install-config". A bracketed IPv6 host skips the port cut,
    // as its colons are part of it.
    authority = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    if (!authority.startsWith(QLatin1Char('['))) {
        const qsizetype colon = authority.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            authority.truncate(colon);
    }
    if (authority.isEmpty())
        return std::nullopt;
    return QUrl::fromPercentEncoding(authority.toUtf8());
}

} // namespace

std::optional<UrlSchemeHandler::Command> UrlSchemeHandler::parse(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return std::nullopt;
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return std::nullopt;
    // Compared as typed, since QUrl would lower the case and let "Clash" through.
    const QString scheme = url.left(colon);
    if (!scheme.startsWith(QLatin1String(kSchemePrefix)))
        return std::nullopt;
    const std::optional<QString> host = rawHost(url, colon);
    if (!host)
        return std::nullopt;

    if (*host == QLatin1String(kUpdateConfigHost))
        return Command{Command::Kind::updateConfig, {}};
    if (*host != QLatin1String(kInstallConfigHost))
        return std::nullopt;

    if (!parsed.hasQuery())
        return std::nullopt;
    // Fully encoded, so that queryItems() does the only decoding, after the split.
    const QList<QueryItem> items = queryItems(parsed.query(QUrl::FullyEncoded));
    const std::optional<QString> address = firstValue(items, QStringLiteral("url"));
    // An empty value, as in "url=", still counts as given; a missing one ends here.
    if (!address)
        return std::nullopt;
    QVariantMap userInfo{{QStringLiteral("url"), *address}};
    if (const std::optional<QString> name = firstValue(items, QStringLiteral("name")))
        userInfo.insert(QStringLiteral("name"), *name);
    return Command{Command::Kind::installConfig, userInfo};
}

} // namespace fw
