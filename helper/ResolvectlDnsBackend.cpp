/*
 * Lists the machine's network links from a sysfs folder and reads, sets and flushes their DNS
 * servers by running the resolvectl tool. services() hands out interface names as service ids, and
 * these ids come back as the link argument of serverAddresses() and setServerAddresses(). The
 * methods share only what the constructor was given, the tool path, the runner and the folder, and
 * change none of it, so they need no order of calls.
 */
#include "helper/ResolvectlDnsBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fw {

namespace {
// ARPHRD_ETHER in /sys/class/net/<name>/type.
constexpr auto kEthernetType = "1";
} // namespace

ResolvectlDnsBackend::ResolvectlDnsBackend(QString resolvectlPath, ToolRunner tools, QString sysClassNet)
    : m_resolvectl(std::move(resolvectlPath))
    , m_tools(std::move(tools))
    , m_sysClassNet(std::move(sysClassNet))
{}

QString ResolvectlDnsBackend::hardwareOf(const QString& sysClassNet, const QString& name)
{
    const QString base = sysClassNet + QLatin1Char('/') + name;
    // Wireless is tested first because a Wi-Fi link reports type 1 and has a device as well, so it
    // would pass for Ethernet below.
    if (QFileInfo::exists(base + QStringLiteral("/wireless")) ||
        QFileInfo::exists(base + QStringLiteral("/phy80211")))
        return QStringLiteral("Wi-Fi");
    QFile type(base + QStringLiteral("/type"));
    const bool ethernet = type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == kEthernetType;
    // Bridges, bonds and virtual links are Ethernet too by type; only a link with a device behind it is
    // a network port of the machine.
    if (ethernet && QFileInfo::exists(base + QStringLiteral("/device")) &&
        !QFileInfo::exists(base + QStringLiteral("/bridge")))
        return QStringLiteral("Ethernet");
    return QStringLiteral("Other");
}

QStringList ResolvectlDnsBackend::parseServers(const QByteArray& output)
{
    const QString text = QString::fromUtf8(output);
    const qsizetype colon = text.indexOf(QStringLiteral("):"));
    if (colon < 0)
        return {};
    return text.mid(colon + 2).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QCoro::Task<std::optional<QList<DnsBackend::Service>>> ResolvectlDnsBackend::services()
{
    const QDir folder(m_sysClassNet);
    // A missing folder gives nullopt, so the caller can tell it from a machine that has no link
    // but lo, which gives an empty list.
    if (!folder.exists())
        co_return std::nullopt;
    QList<Service> list;
    for (const QString& name :
         folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        if (name != QLatin1String("lo"))
            list.append({name, name, hardwareOf(m_sysClassNet, name)});
    }
    co_return list;
}

QCoro::Task<QStringList> ResolvectlDnsBackend::serverAddresses(QString serviceId)
{
    // Built outside the co_await: g++ 12 miscompiles initializer lists in a coroutine's await expression.
    QStringList arguments;
    arguments << QStringLiteral("dns") << serviceId;
    const ToolRunner::Result result = co_await m_tools.run(m_resolvectl, arguments);
    // A failed run and a link without servers look the same to the caller: both give an empty
    // list.
    co_return result.succeeded() ? parseServers(result.output) : QStringList();
}

QCoro::Task<bool> ResolvectlDnsBackend::setServerAddresses(Service service, QStringList servers)
{
    // An empty argument clears the link's servers.
    QStringList arguments;
    arguments << QStringLiteral("dns") << service.id;
    if (servers.isEmpty())
        arguments << QString();
    else
        arguments << servers;
    const ToolRunner::Result result = co_await m_tools.run(m_resolvectl, arguments);
    co_return result.succeeded();
}

QCoro::Task<> ResolvectlDnsBackend::flushCache()
{
    QStringList arguments;
    arguments << QStringLiteral("flush-caches");
    co_await m_tools.run(m_resolvectl, arguments);
}

} // namespace fw
