#include "helper/KdeProxyBackend.h"

namespace fw {

namespace {
enum ProxyType
{
    kNoProxy = 0,
    kManualProxy = 1,
    kPacProxy = 2
};
} // namespace

KdeProxyBackend::KdeProxyBackend(QString tool)
    : m_tool(std::move(tool))
{}

QList<QStringList> KdeProxyBackend::commands(const ProxyDictionary& settings) const
{
    const auto write = [this](const QString& key, const QString& value) {
        return QStringList{m_tool,
                           QStringLiteral("--file"),
                           QStringLiteral("kioslaverc"),
                           QStringLiteral("--group"),
                           QStringLiteral("Proxy Settings"),
                           QStringLiteral("--key"),
                           key,
                           value};
    };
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
    const int type = pac ? kPacProxy : manual ? kManualProxy : kNoProxy;

    // Every key is written, also when turning off, so no stale address stays behind.
    return {
        write(QStringLiteral("httpProxy"), address("http", http)),
        write(QStringLiteral("httpsProxy"), address("http", https)),
        write(QStringLiteral("socksProxy"), address("socks", socks)),
        write(QStringLiteral("Proxy Config Script"), pac.value_or(QString())),
        write(QStringLiteral("NoProxyFor"),
              type == kNoProxy ? QString() : settings.exceptions().join(QLatin1Char(','))),
        write(QStringLiteral("ProxyType"), QString::number(type)),
        {QStringLiteral("dbus-send"), QStringLiteral("--type=signal"), QStringLiteral("/KIO/Scheduler"),
         QStringLiteral("org.kde.KIO.Scheduler.reparseSlaveConfiguration"), QStringLiteral("string:")},
    };
}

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
