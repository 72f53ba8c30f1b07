/*
 * Finds the interface of the default route by parsing the text of the kernel's route table.
 * readPrimaryInterface() loads the file and primaryInterface() does the parsing, so the rules also
 * work on a table given as bytes. The mutex covers only the path, which may be replaced while
 * another thread reads.
 */
#include "system/network/RouteTable.h"

#include <limits>
#include <QFile>
#include <QList>
#include <QMutex>

namespace fw {

namespace {

// Route flags of <linux/route.h>.
constexpr uint kRouteUp = 0x0001;

// Columns of /proc/net/route.
constexpr int kIfaceColumn = 0;
constexpr int kDestinationColumn = 1;
constexpr int kFlagsColumn = 3;
constexpr int kMetricColumn = 6;
constexpr int kMaskColumn = 7;

QMutex g_pathMutex;
QString g_path;

QString routePath()
{
    QMutexLocker lock(&g_pathMutex);
    return g_path.isEmpty() ? QString::fromLatin1(RouteTable::kProcRoutePath) : g_path;
}

} // namespace

std::optional<QString> RouteTable::primaryInterface(const QByteArray& table)
{
    std::optional<QString> best;
    qulonglong bestMetric = std::numeric_limits<qulonglong>::max();
    const QList<QByteArray> lines = table.split('\n');
    // The first line names the columns.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        // The mask is the highest column used, so this one check covers every index below and also
        // skips the empty line at the end.
        if (fields.size() <= kMaskColumn)
            continue;
        bool ok = false;
        const uint destination = fields.at(kDestinationColumn).toUInt(&ok, 16);
        if (!ok || destination != 0)
            continue;
        const uint mask = fields.at(kMaskColumn).toUInt(&ok, 16);
        if (!ok || mask != 0)
            continue;
        const uint flags = fields.at(kFlagsColumn).toUInt(&ok, 16);
        if (!ok || !(flags & kRouteUp))
            continue;
        // The metric is decimal, unlike the hexadecimal columns above.
        const qulonglong metric = fields.at(kMetricColumn).toULongLong(&ok);
        if (!ok)
            continue;
        // Strictly less keeps the first on a tie: wlan0 at 600, eth0 at 100, eth1 at 100 gives
        // eth0.
        if (!best || metric < bestMetric) {
            best = QString::fromLocal8Bit(fields.at(kIfaceColumn));
            bestMetric = metric;
        }
    }
    return best;
}

std::optional<QString> RouteTable::readPrimaryInterface()
{
    QFile file(routePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return primaryInterface(file.readAll());
}

void RouteTable::setPathForTesting(const QString& path)
{
    QMutexLocker lock(&g_pathMutex);
    g_path = path;
}

} // namespace fw
