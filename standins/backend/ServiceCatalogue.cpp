/*
 * Builds the bodies that the service hands out: session and plan JSON, the update feed and the
 * checkout page. session() joins profile(), nodeTranslations() and the account's own JSON; the
 * first two derive node names through nodeName(), which keeps the translation keys equal to the
 * names in the profile. The methods are const and work from their arguments, the base URL and an
 * optional plan list, so the same account and region give the same profile again. The base URL is
 * joined with paths that begin with a slash, so it should not end in one.
 */
#include "ServiceCatalogue.h"

#include "AccountBook.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QUuid>

namespace fw::standin {

namespace {

// profile() and nodeTranslations() both count up to this, so nodes and translations stay in step.
// Three nodes also give each region one of each protocol that proxy() knows.
constexpr int kNodesPerRegion = 3;
constexpr int kFirstNodePort = 30001;
constexpr int kMixedPort = 7890;
constexpr int kHealthCheckIntervalSeconds = 300;

struct RegionName
{
    const char* code;
    const char* name;
};

// Codes are matched in lower case exactly as written here.
constexpr RegionName kRegionNames[] = {
    {"us", "United States"},  {"hk", "Hong Kong"}, {"jp", "Japan"},  {"sg", "Singapore"},
    {"gb", "United Kingdom"}, {"de", "Germany"},   {"tw", "Taiwan"}, {"kr", "Korea"},
};

QString regionName(const QString& code)
{
    for (const auto& entry : kRegionNames) {
        if (code == QLatin1String(entry.code))
            return QString::fromUtf8(entry.name);
    }
    // A region without an entry still gets a readable label: "fr" is shown as "FR".
    return code.toUpper();
}

QString nodeName(const QString& region, int index)
{
    // The number is padded to two digits, so region "us" with index 1 gives "US-01".
    return QStringLiteral("%1-%2").arg(region.toUpper()).arg(index, 2, 10, QLatin1Char('0'));
}

// A credential that is stable for one account and node, so repeated sessions hand out the same one.
QString nodeSecret(const StandinAccount& account, const QString& node)
{
    // The seed joins account id and node name, such as "7:US-01", so accounts get different
    // secrets for the same node. The colon keeps the number apart from the name. Changing this
    // format changes the credentials of all accounts.
    const QByteArray seed = QByteArray::number(account.id) + ':' + node.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(24));
}

// Describes one node; the index counts from 0 and sets both port and protocol. Index 0 is "ss" on
// port 30001, 1 is "trojan" on 30002 and 2 is "vmess" on 30003. The region plays no part in this,
// so the nodes of different regions share these ports.
QJsonObject proxy(const StandinAccount& account, const QString& name, int index)
{
    QJsonObject node{{QStringLiteral("name"), name},
                     {QStringLiteral("server"), QStringLiteral("127.0.0.1")},
                     {QStringLiteral("port"), kFirstNodePort + index},
                     {QStringLiteral("udp"), true}};
    switch (index % 3) {
    case 0:
        node.insert(QStringLiteral("type"), QStringLiteral("ss"));
        node.insert(QStringLiteral("cipher"), QStringLiteral("aes-128-gcm"));
        node.insert(QStringLiteral("password"), nodeSecret(account, name));
        break;
    case 1:
        node.insert(QStringLiteral("type"), QStringLiteral("trojan"));
        node.insert(QStringLiteral("password"), nodeSecret(account, name));
        node.insert(QStringLiteral("sni"), QStringLiteral("localhost"));
        break;
    default:
        node.insert(QStringLiteral("type"), QStringLiteral("vmess"));
        // This protocol identifies the user by a UUID instead of a password. A version 5 UUID is
        // computed from its input, not drawn at random, so it stays as stable as the secret it is
        // made from.
        node.insert(QStringLiteral("uuid"),
                    QUuid::createUuidV5(QUuid(), nodeSecret(account, name)).toString(QUuid::WithoutBraces));
        node.insert(QStringLiteral("alterId"), 0);
        node.insert(QStringLiteral("cipher"), QStringLiteral("auto"));
        break;
    }
    return node;
}

} // namespace

QJsonObject ServiceCatalogue::profile(const StandinAccount& account, const QString& region) const
{
    QJsonArray proxies;
    QJsonArray names;
    for (int i = 0; i < kNodesPerRegion; ++i) {
        // Names count from 1 while ports and protocols count from 0, so i = 0 gives node 01 on the
        // first port.
        const QString name = nodeName(region, i + 1);
        proxies.append(proxy(account, name, i));
        names.append(name);
    }
    // "Auto" refers to the second group below by name, so the two have to be renamed together,
    // along with the key in nodeTranslations(). It stands first because a select group starts out
    // with its first entry.
    QJsonArray selectable{QStringLiteral("Auto")};
    for (const auto& name : names)
        selectable.append(name);
    // "Proxy" lets the user choose a node or "Auto", and "Auto" picks among the nodes by timing
    // requests to this service's own ping route. "Auto" lists only nodes, since including itself
    // would make a loop.
    const QJsonArray groups{
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Proxy")},
                    {QStringLiteral("type"), QStringLiteral("select")},
                    {QStringLiteral("proxies"), selectable}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Auto")},
                    {QStringLiteral("type"), QStringLiteral("url-test")},
                    {QStringLiteral("proxies"), names},
                    {QStringLiteral("url"), m_baseUrl + QStringLiteral("/client/v1/ping")},
                    {QStringLiteral("interval"), kHealthCheckIntervalSeconds}},
    };
    // Rules are tried in order and the first match decides, so MATCH has to stay last: it sends
    // whatever the local rules left over to the "Proxy" group.
    return {{QStringLiteral("mixed-port"), kMixedPort},
            {QStringLiteral("allow-lan"), false},
            {QStringLiteral("mode"), QStringLiteral("rule")},
            {QStringLiteral("log-level"), QStringLiteral("info")},
            {QStringLiteral("proxies"), proxies},
            {QStringLiteral("proxy-groups"), groups},
            {QStringLiteral("rules"),
             QJsonArray{QStringLiteral("DOMAIN-SUFFIX,local,DIRECT"), QStringLiteral("GEOIP,LAN,DIRECT"),
                        QStringLiteral("MATCH,Proxy")}}};
}

QJsonObject ServiceCatalogue::nodeTranslations(const QString& region) const
{
    QJsonObject translations{{QStringLiteral("Auto"), QStringLiteral("Automatic")}};
    for (int i = 0; i < kNodesPerRegion; ++i)
        translations.insert(nodeName(region, i + 1),
                            QStringLiteral("%1 %2").arg(regionName(region)).arg(i + 1));
    return translations;
}

QJsonObject ServiceCatalogue::session(const StandinAccount& account, const QString& region,
                                      const QStringList& regions) const
{
    // The region is used as given and not compared with the list of regions, which is only passed
    // on to the account's JSON. A caller that needs the region to be an offered one has to check
    // it first.
    return {
        {QStringLiteral("session"), QJsonObject{{QStringLiteral("profile"), profile(account, region)},
                                                {QStringLiteral("region"), region},
                                                {QStringLiteral("node_translate"), nodeTranslations(region)},
                                                {QStringLiteral("account"), account.toJson(regions)}}}};
}

QJsonObject ServiceCatalogue::plans() const
{
    // A configured list replaces the built-in plans as a whole and is passed on unchanged, so its
    // entries have to bring their own checkout links.
    if (m_plans)
        return {{QStringLiteral("plan"), *m_plans}};
    struct PlanText
    {
        int id;
        const char* title;
        const char* badge;
        const char* bullet;
        double price;
    };
    // The savings in the texts follow from the prices, so change them together: three months at
    // 9.99 cost 29.97, and 25.49 is about 15% less; twelve cost 119.88, and 71.99 is about 40%
    // less.
    static constexpr PlanText kPlans[] = {
        {1, "Monthly", "Flexible", "All regions, unlimited traffic", 9.99},
        {2, "Quarterly", "Popular", "Save 15% against monthly", 25.49},
        {3, "Yearly", "Best value", "Save 40% against monthly", 71.99},
    };
    QJsonArray list;
    for (const auto& plan : kPlans) {
        // The body is an HTML fragment and the table's texts go into it unescaped, so a "<" or "&"
        // in them would count as markup.
        const QString body =
            QStringLiteral(
                "<div><span class=\"badge text-bg-light\">%1</span><ul class=\"list-unstyled\">"
                "<li><span class=\"d-inline-block bg-success rounded-circle p-1 gap-2\"></span>%2</span></li>"
                "<li><span class=\"d-inline-block bg-success rounded-circle p-1 gap-2\"></span>"
                "Up to 5 devices</span></li></ul></div>")
                .arg(QString::fromUtf8(plan.badge), QString::fromUtf8(plan.bullet));
        list.append(QJsonObject{
            {QStringLiteral("id"), plan.id},
            {QStringLiteral("title"), QString::fromUtf8(plan.title)},
            {QStringLiteral("body"), body},
            {QStringLiteral("currency"), QStringLiteral("USD")},
            {QStringLiteral("price"), plan.price},
            {QStringLiteral("checkout_url"), m_baseUrl + QStringLiteral("/checkout/%1").arg(plan.id)}});
    }
    return {{QStringLiteral("plan"), list}};
}

QByteArray ServiceCatalogue::appcast(const QString& latestVersion) const
{
    // The version lands in element text and in a quoted attribute, so it is escaped once here for
    // both uses.
    const QString version = latestVersion.toHtmlEscaped();
    // Both values are filled in by a single arg() call, which does not look for place markers in
    // the inserted text; a "%2" within the version would stay as it is. The date is fixed, so the
    // feed changes only with the version and the base URL.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<rss version=\"2.0\" xmlns:sparkle=\"urn:fernwick:sparkle\">\n"
                          "  <channel>\n"
                          "    <title>Fernwick</title>\n"
                          "    <item>\n"
                          "      <title>Version %1</title>\n"
                          "      <link>%2/releases/%1</link>\n"
                          "      <sparkle:version>%1</sparkle:version>\n"
                          "      <sparkle:shortVersionString>%1</sparkle:shortVersionString>\n"
                          "      <pubDate>Mon, 02 Jun 2025 10:00:00 +0000</pubDate>\n"
                          "      <enclosure url=\"%2/releases/fernwick-%1.tar.gz\" length=\"0\" "
                          "type=\"application/octet-stream\"/>\n"
                          "    </item>\n"
                          "  </channel>\n"
                          "</rss>\n")
        .arg(version, m_baseUrl)
        .toUtf8();
}

QByteArray ServiceCatalogue::checkoutPage(int planId) const
{
    // The plan is not looked up, so a number that plans() does not list gets a page too. Being an
    // integer, it needs no escaping.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><title>Checkout</title></head>"
               "<body><h1>Checkout of plan %1</h1><p>This stand-in takes no payments.</p></body></html>")
        .arg(planId)
        .toUtf8();
}

} // namespace fw::standin
