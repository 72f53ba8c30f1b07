/*
 * Builds, reads and checks proxy settings held as one JSON object. The accessors convert members
 * on demand and never fail, falling back to off, empty or 0, and isActive() and
 * pointsAtApplication() decide on top of them. isWellFormed() looks at the raw JSON instead,
 * because the lenient accessors would hide a member of the wrong kind. Nothing here changes the
 * object after construction.
 */
#include "system/proxy/ProxyDictionary.h"

#include <initializer_list>
#include <QHostAddress>
#include <QJsonArray>

namespace fw {

namespace {

constexpr qint64 kMaxPort = 65535;

// Any number but 0 is on. An absent member or a string converts to 0 and is off.
bool isOn(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    return value.toDouble() != 0;
}

// Looks for Unicode's control category, which includes line breaks, tabs and the null character.
bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

ProxyDictionary::ProxyDictionary(QJsonObject object)
    : m_object(std::move(object))
{}

ProxyDictionary ProxyDictionary::enabled(qint64 port, qint64 socksPort, const std::optional<QString>& pac,
                                         const QStringList& ignoreList)
{
    const QString host = QLatin1String(kLoopbackHost);
    QJsonObject object{
        {kHTTPProxy, host},
        {kHTTPEnable, 1},
        {kHTTPSProxy, host},
        {kHTTPSEnable, 1},
        {kSOCKSProxy, host},
        {kSOCKSEnable, 1},
        {kHTTPPort, port},
        {kHTTPSPort, port},
        {kSOCKSPort, socksPort},
        {kExcludeSimpleHostnames, true},
        {kExceptionsList, QJsonArray::fromStringList(ignoreList)},
    };
    // An empty URL is treated like none: the flag is 0 and the URL member is left out.
    const bool hasPac = pac && !pac->isEmpty();
    object.insert(QLatin1String(kProxyAutoConfigEnable), hasPac ? 1 : 0);
    if (hasPac)
        object.insert(QLatin1String(kProxyAutoConfigURLString), *pac);
    return ProxyDictionary(object);
}

ProxyDictionary ProxyDictionary::disabled()
{
    // These are the same members and values that DesktopProxyValues::toDictionary() gives for mode
    // none with an empty bypass list, so the two compare equal and switching between them is no
    // change.
    return ProxyDictionary(QJsonObject{
        {kHTTPProxy, QString()},
        {kHTTPEnable, 0},
        {kHTTPSProxy, QString()},
        {kHTTPSEnable, 0},
        {kSOCKSProxy, QString()},
        {kSOCKSEnable, 0},
        {kProxyAutoConfigEnable, 0},
        {kExceptionsList, QJsonArray()},
    });
}

ProxyDictionary::Proxy ProxyDictionary::proxy(const char* enableKey, const char* hostKey,
                                              const char* portKey) const
{
    // A member of the wrong kind reads like an absent one: a numeric host gives an empty string, a
    // port given as text gives 0.
    return Proxy{isOn(m_object.value(QLatin1String(enableKey))),
                 m_object.value(QLatin1String(hostKey)).toString(),
                 m_object.value(QLatin1String(portKey)).toInteger()};
}

ProxyDictionary::Proxy ProxyDictionary::http() const
{
    return proxy(kHTTPEnable, kHTTPProxy, kHTTPPort);
}

ProxyDictionary::Proxy ProxyDictionary::https() const
{
    return proxy(kHTTPSEnable, kHTTPSProxy, kHTTPSPort);
}

ProxyDictionary::Proxy ProxyDictionary::socks() const
{
    return proxy(kSOCKSEnable, kSOCKSProxy, kSOCKSPort);
}

std::optional<QString> ProxyDictionary::pacUrl() const
{
    const QString url = m_object.value(QLatin1String(kProxyAutoConfigURLString)).toString();
    // The flag and the URL are both needed; a URL left behind with the flag at 0 is not reported.
    if (!isOn(m_object.value(QLatin1String(kProxyAutoConfigEnable))) || url.isEmpty())
        return std::nullopt;
    return url;
}

QStringList ProxyDictionary::exceptions() const
{
    QStringList list;
    // An item that is no string becomes an empty string and keeps its place in the list.
    for (const QJsonValue& item : m_object.value(QLatin1String(kExceptionsList)).toArray())
        list.append(item.toString());
    return list;
}

bool ProxyDictionary::isActive() const
{
    // The flag alone is not enough: an enabled entry with a host but port 0 is not active.
    const auto on = [](const Proxy& p) { return p.enabled && !p.host.isEmpty() && p.port > 0; };
    return on(http()) || on(https()) || on(socks()) || pacUrl().has_value();
}

bool ProxyDictionary::pointsAtApplication(qint64 port, qint64 socksPort) const
{
    const auto pointsAt = [](const Proxy& p, qint64 target) {
        // The target must be positive, or an enabled entry without a port, which reads as 0, would
        // match a caller's port of 0. With port 8080, an enabled HTTP entry at "localhost" 8080
        // matches; a SOCKS entry there matches only if socksPort is 8080 too.
        return target > 0 && p.enabled && p.port == target && isLoopback(p.host);
    };
    return pointsAt(http(), port) || pointsAt(https(), port) || pointsAt(socks(), socksPort);
}

bool ProxyDictionary::isLoopbackHost(const QString& host)
{
    return isLoopback(host);
}

bool ProxyDictionary::isWellFormed() const
{
    // Absent members pass, so an empty object is well formed.
    for (const char* key : {kHTTPProxy, kHTTPSProxy, kSOCKSProxy, kProxyAutoConfigURLString}) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isUndefined() && (!value.isString() || hasControlCharacter(value.toString())))
            return false;
    }
    for (const char* key : {kHTTPPort, kHTTPSPort, kSOCKSPort}) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            continue;
        // The fallback of -1 marks a number that is not whole: 3128.5 reads as -1 and is refused,
        // as 70000 is for exceeding the maximum.
        const qint64 number = value.toInteger(-1);
        if (!value.isDouble() || number < 0 || number > kMaxPort || number != value.toInteger(kMaxPort + 1))
            return false;
    }
    // Stricter than isOn(): a flag given as text is refused here, where reading would quietly take
    // it as off.
    for (const char* key :
         {kHTTPEnable, kHTTPSEnable, kSOCKSEnable, kProxyAutoConfigEnable, kExcludeSimpleHostnames}) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isBool() && !value.isDouble())
            return false;
    }
    const QJsonValue list = m_object.value(QLatin1String(kExceptionsList));
    if (list.isUndefined())
        return true;
    if (!list.isArray())
        return false;
    const QJsonArray array = list.toArray();
    // An empty list passes, and a single bad item fails the whole dictionary.
    return std::all_of(array.begin(), array.end(), [](const QJsonValue& item) {
        return item.isString() && !hasControlCharacter(item.toString());
    });
}

} // namespace fw
