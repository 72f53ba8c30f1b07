/*
 * Turns proxy settings into gsettings runs, reads the same keys back and builds the runs that
 * restore them. Only read() runs the tool; commands() and restoreCommands() just build argument
 * lists, in which withMode() places the mode. Saved values stay in the tool's own GVariant text,
 * so they can be handed back unchanged, and values() parses them only to tell what they mean.
 * writtenKeys() ties the halves together: a key that commands() writes must be listed there, or it
 * would be neither saved nor restored.
 */
#include "helper/GnomeProxyBackend.h"

#include "helper/ToolRunner.h"

#include <QJsonValue>

namespace fw {

namespace {

constexpr auto kTool = "gsettings";
constexpr auto kSchema = "org.gnome.system.proxy";
constexpr auto kMode = "mode";
constexpr auto kAutoconfigUrl = "autoconfig-url";
constexpr auto kIgnoreHosts = "ignore-hosts";
constexpr auto kHost = "host";
constexpr auto kPort = "port";
// commands() and values() pair these by position with their own arrays of HTTP, HTTPS and SOCKS
// entries and loop to a fixed 3, so order and count must change in all of them together.
constexpr const char* kProtocols[] = {"http", "https", "socks"};

QString schemaOf(const char* protocol)
{
    return QLatin1String(kSchema) + QLatin1Char('.') + QLatin1String(protocol);
}

// The keys the backend writes, as (schema, key).
QList<std::pair<QString, QString>> writtenKeys()
{
    // Nine keys in all: host and port for three protocols, then three of the parent schema.
    QList<std::pair<QString, QString>> keys;
    for (const char* protocol : kProtocols) {
        keys.append({schemaOf(protocol), QLatin1String(kHost)});
        keys.append({schemaOf(protocol), QLatin1String(kPort)});
    }
    for (const char* key : {kAutoconfigUrl, kIgnoreHosts, kMode})
        keys.append({QLatin1String(kSchema), QLatin1String(key)});
    return keys;
}

QString savedKey(const QString& schema, const QString& key)
{
    // parseListing() cuts schema and key at spaces, so neither holds one and the joined names
    // cannot collide, as in "org.gnome.system.proxy.http host".
    return schema + QLatin1Char(' ') + key;
}

QStringList set(const QString& schema, const QString& key, const QString& value)
{
    // `value` must already be GVariant text: strings go through quoted() or quotedList() first,
    // while a port is passed as bare digits.
    return {QLatin1String(kTool), QStringLiteral("set"), schema, key, value};
}

QStringList reset(const QString& schema, const QString& key)
{
    return {QLatin1String(kTool), QStringLiteral("reset"), schema, key};
}

// Applications follow the mode: it goes on only after every value is in place, and off before the
// values go.
QList<QStringList> withMode(QList<QStringList> values, const QStringList& modeCommand, bool active)
{
    if (active)
        return values << modeCommand;
    return QList<QStringList>{modeCommand} + values;
}

// One string literal starting at `pos`; `pos` moves past it.
std::optional<QString> readLiteral(const QString& text, qsizetype& pos)
{
    // Both quotes are accepted because GVariant prints a text that contains an apostrophe in
    // double quotes, as in "it's".
    if (pos >= text.size() || (text.at(pos) != QLatin1Char('\'') && text.at(pos) != QLatin1Char('"')))
        return std::nullopt;
    const QChar quote = text.at(pos++);
    QString value;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (c == quote)
            return value;
        if (c != QLatin1Char('\\')) {
            value += c;
            continue;
        }
        if (pos >= text.size())
            return std::nullopt;
        const QChar escaped = text.at(pos++);
        switch (escaped.unicode()) {
        case 'n':
            value += QLatin1Char('\n');
            break;
        case 't':
            value += QLatin1Char('\t');
            break;
        case 'r':
            value += QLatin1Char('\r');
            break;
        case 'u':
        case 'U': {
            const qsizetype digits = escaped == QLatin1Char('u') ? 4 : 8;
            bool ok = false;
            const uint code = text.mid(pos, digits).toUInt(&ok, 16);
            if (!ok || text.mid(pos, digits).size() != digits)
                return std::nullopt;
            pos += digits;
            // A code above 0xFFFF becomes two UTF-16 units: \U0001f600 adds a surrogate pair.
            value += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            break;
        }
        default:
            // This covers the backslash and both quotes, which stand for themselves once escaped.
            value += escaped;
        }
    }
    // The text ended before the closing quote.
    return std::nullopt;
}

} // namespace

QString GnomeProxyBackend::storeName() const
{
    return QStringLiteral("gnome");
}

QString GnomeProxyBackend::toolName() const
{
    return QLatin1String(kTool);
}

QList<QStringList> GnomeProxyBackend::commands(const ProxyDictionary& settings) const
{
    const QString schema = QLatin1String(kSchema);
    QList<QStringList> values;
    bool anyManual = false;
    const ProxyDictionary::Proxy proxies[] = {settings.http(), settings.https(), settings.socks()};
    for (int i = 0; i < 3; ++i) {
        const QString proxySchema = schemaOf(kProtocols[i]);
        if (isUsable(proxies[i])) {
            anyManual = true;
            values << set(proxySchema, QLatin1String(kHost), quoted(proxies[i].host))
                   << set(proxySchema, QLatin1String(kPort), QString::number(proxies[i].port));
        } else {
            // An unusable proxy is reset and not just skipped, or the address of an earlier run
            // would stay in the store.
            values << reset(proxySchema, QLatin1String(kHost)) << reset(proxySchema, QLatin1String(kPort));
        }
    }
    const auto pac = settings.pacUrl();
    values << (pac ? set(schema, QLatin1String(kAutoconfigUrl), quoted(*pac))
                   : reset(schema, QLatin1String(kAutoconfigUrl)));
    const bool active = pac || anyManual;
    values << (active ? set(schema, QLatin1String(kIgnoreHosts), quotedList(settings.exceptions()))
                      : reset(schema, QLatin1String(kIgnoreHosts)));

    // The PAC URL wins: with one set and a usable HTTP proxy as well, the mode is "auto", though
    // the proxy's host and port are still written.
    const QString mode = pac         ? QStringLiteral("auto")
                         : anyManual ? QStringLiteral("manual")
                                     : QStringLiteral("none");
    return withMode(values, set(schema, QLatin1String(kMode), quoted(mode)), active);
}

QCoro::Task<std::optional<QJsonObject>> GnomeProxyBackend::read(const ToolRunner& tools) const
{
    const std::optional<QString> program = tools.find(QLatin1String(kTool));
    if (!program)
        co_return std::nullopt;
    // Listing the parent schema recursively includes its http, https and socks children, so one
    // run yields every key that parseListing() asks for.
    const QStringList arguments{QStringLiteral("list-recursively"), QLatin1String(kSchema)};
    const ToolRunner::Result result = co_await tools.run(*program, arguments);
    if (!result.succeeded())
        co_return std::nullopt;
    co_return parseListing(result.output);
}

std::optional<QJsonObject> GnomeProxyBackend::parseListing(const QByteArray& listing)
{
    const QList<std::pair<QString, QString>> keys = writtenKeys();
    QJsonObject saved;
    for (const QByteArray& rawLine : listing.split('\n')) {
        const QString line = QString::fromUtf8(rawLine);
        // A line reads "schema key value", and only the first two spaces divide it, because the
        // value may contain more: org.gnome.system.proxy ignore-hosts ['localhost', '::1'].
        const qsizetype first = line.indexOf(QLatin1Char(' '));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(' '), first + 1);
        if (second < 0)
            continue;
        const std::pair<QString, QString> key{line.left(first), line.mid(first + 1, second - first - 1)};
        if (keys.contains(key))
            saved.insert(savedKey(key.first, key.second), line.mid(second + 1).trimmed());
    }
    // All or nothing: restoreCommands() resets a key it has no text for, so a partial result would
    // later wipe a value the user had set.
    if (saved.size() != keys.size())
        return std::nullopt;
    return saved;
}

QList<QStringList> GnomeProxyBackend::restoreCommands(const QJsonObject& saved) const
{
    QList<QStringList> values;
    QStringList modeCommand;
    // Walks the known keys and not those in `saved`, so an unknown entry never becomes a command.
    for (const auto& [schema, key] : writtenKeys()) {
        const QJsonValue value = saved.value(savedKey(schema, key));
        const QStringList command =
            value.isString() ? set(schema, key, value.toString()) : reset(schema, key);
        if (schema == QLatin1String(kSchema) && key == QLatin1String(kMode))
            modeCommand = command;
        else
            values << command;
    }
    // `this->` is needed because the local list hides the method. A saved mode of none is written
    // first, so the proxy is off while the other values change.
    return withMode(values, modeCommand, this->values(saved).mode != DesktopProxyValues::Mode::none);
}

DesktopProxyValues GnomeProxyBackend::values(const QJsonObject& saved) const
{
    const auto text = [&](const QString& schema, const char* key) {
        // A key that is absent or null gives an empty text, which ends up below as an empty
        // string, an empty list, port 0 or mode none.
        return saved.value(savedKey(schema, QLatin1String(key))).toString();
    };
    DesktopProxyValues values;
    // The saved text still has its quotes ('manual'), so it is parsed before it is compared.
    const QString mode = parseString(text(QLatin1String(kSchema), kMode)).value_or(QString());
    values.mode = mode == QLatin1String("manual") ? DesktopProxyValues::Mode::manual
                  : mode == QLatin1String("auto") ? DesktopProxyValues::Mode::automatic
                                                  : DesktopProxyValues::Mode::none;
    DesktopProxyValues::Endpoint* endpoints[] = {&values.http, &values.https, &values.socks};
    for (int i = 0; i < 3; ++i) {
        const QString schema = schemaOf(kProtocols[i]);
        endpoints[i]->host = parseString(text(schema, kHost)).value_or(QString());
        endpoints[i]->port = text(schema, kPort).toLongLong();
    }
    values.autoconfigUrl = parseString(text(QLatin1String(kSchema), kAutoconfigUrl)).value_or(QString());
    values.ignoreHosts = parseStringList(text(QLatin1String(kSchema), kIgnoreHosts)).value_or(QStringList());
    return values;
}

QString GnomeProxyBackend::quoted(const QString& text)
{
    QString literal = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            literal += QLatin1Char('\\') + QString(c);
        else if (c.category() == QChar::Other_Control)
            literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            literal += c;
    }
    return literal + QLatin1Char('\'');
}

QString GnomeProxyBackend::quotedList(const QStringList& list)
{
    // A bare [] does not tell GVariant its element type; the @as prefix marks it as an array of
    // strings.
    if (list.isEmpty())
        return QStringLiteral("@as []");
    QStringList items;
    for (const QString& item : list)
        items.append(quoted(item));
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

std::optional<QString> GnomeProxyBackend::parseString(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype pos = 0;
    std::optional<QString> value = readLiteral(trimmed, pos);
    // The literal must be the whole text: for 'a' 'b' reading stops at position 3 of 7, and the
    // result is none.
    if (!value || pos != trimmed.size())
        return std::nullopt;
    return value;
}

std::optional<QStringList> GnomeProxyBackend::parseStringList(const QString& text)
{
    QString body = text.trimmed();
    if (body.startsWith(QStringLiteral("@as")))
        body = body.mid(3).trimmed();
    if (!body.startsWith(QLatin1Char('[')) || !body.endsWith(QLatin1Char(']')))
        return std::nullopt;
    QStringList list;
    qsizetype pos = 1;
    // The index of the closing bracket. For ['a', 'b'] it is 9: the first item moves `pos` from 1
    // to 4, the comma and blank to 6, and the second item to 9, which ends the loop.
    const qsizetype end = body.size() - 1;
    const auto skipBlanks = [&] {
        while (pos < end && body.at(pos).isSpace())
            ++pos;
    };
    skipBlanks();
    while (pos < end) {
        std::optional<QString> item = readLiteral(body, pos);
        if (!item)
            return std::nullopt;
        list.append(*item);
        skipBlanks();
        if (pos < end) {
            // Two items without a comma between them make the whole list unreadable; no partial
            // list is returned.
            if (body.at(pos) != QLatin1Char(','))
                return std::nullopt;
            ++pos;
            skipBlanks();
        }
    }
    return list;
}

} // namespace fw
