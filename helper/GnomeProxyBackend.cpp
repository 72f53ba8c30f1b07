#include "helper/GnomeProxyBackend.h"

namespace fw {

namespace {

constexpr auto kTool = "gsettings";
constexpr auto kSchema = "org.gnome.system.proxy";

QStringList set(const QString& schema, const QString& key, const QString& value)
{
    return {QLatin1String(kTool), QStringLiteral("set"), schema, key, value};
}

QStringList reset(const QString& schema, const QString& key)
{
    return {QLatin1String(kTool), QStringLiteral("reset"), schema, key};
}

} // namespace

QString GnomeProxyBackend::toolName() const
{
    return QLatin1String(kTool);
}

QList<QStringList> GnomeProxyBackend::commands(const ProxyDictionary& settings) const
{
    const QString schema = QLatin1String(kSchema);
    QList<QStringList> values;
    bool anyManual = false;
    const std::pair<const char*, ProxyDictionary::Proxy> proxies[] = {
        {"http", settings.http()}, {"https", settings.https()}, {"socks", settings.socks()}};
    for (const auto& [name, proxy] : proxies) {
        const QString proxySchema = schema + QLatin1Char('.') + QLatin1String(name);
        if (isUsable(proxy)) {
            anyManual = true;
            values << set(proxySchema, QStringLiteral("host"), quoted(proxy.host))
                   << set(proxySchema, QStringLiteral("port"), QString::number(proxy.port));
        } else {
            values << reset(proxySchema, QStringLiteral("host"))
                   << reset(proxySchema, QStringLiteral("port"));
        }
    }
    const auto pac = settings.pacUrl();
    values << (pac ? set(schema, QStringLiteral("autoconfig-url"), quoted(*pac))
                   : reset(schema, QStringLiteral("autoconfig-url")));
    const bool active = pac || anyManual;
    values << (active ? set(schema, QStringLiteral("ignore-hosts"), quotedList(settings.exceptions()))
                      : reset(schema, QStringLiteral("ignore-hosts")));

    const QString mode = pac         ? QStringLiteral("auto")
                         : anyManual ? QStringLiteral("manual")
                                     : QStringLiteral("none");
    const QStringList modeCommand = set(schema, QStringLiteral("mode"), quoted(mode));
    // Applications follow the mode: switch it on only after every value is in place, and off before
    // the values go.
    if (active)
        return values << modeCommand;
    return QList<QStringList>{modeCommand} + values;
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
    if (list.isEmpty())
        return QStringLiteral("@as []");
    QStringList items;
    for (const QString& item : list)
        items.append(quoted(item));
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace fw
