#include "helper/RefusalLog.h"

#include "base/Clock.h"
#include "helper/HelperLog.h"

namespace fw {

RefusalLog::RefusalLog(Sink sink, QObject* parent)
    : QObject(parent)
    , m_sink(std::move(sink))
{
    if (!m_sink)
        m_sink = [](const QString& line) { qCWarning(lcHelper).noquote() << line; };
    m_interval.setSingleShot(true);
    connect(&m_interval, &QTimer::timeout, this, &RefusalLog::endInterval);
}

void RefusalLog::refused(const QString& reason, const QString& detail)
{
    if (m_interval.isActive()) {
        ++m_counted[reason];
        return;
    }
    m_sink(QStringLiteral("refused a connection: ") + reason + QStringLiteral(" (") + detail +
           QLatin1Char(')'));
    m_interval.start(Clock::scaledMs(kInterval));
}

void RefusalLog::endInterval()
{
    if (m_counted.empty())
        return;
    for (const auto& [reason, count] : m_counted) {
        m_sink(QStringLiteral("refused %1 more connections in the last %2 s: ")
                   .arg(count)
                   .arg(std::chrono::seconds(kInterval).count()) +
               reason);
    }
    m_counted.clear();
    // Still refusing: the next ones are counted again for a whole interval.
    m_interval.start(Clock::scaledMs(kInterval));
}

} // namespace fw
