/*
 * Thins out repeated refusals, separately for each reason. The first goes to the sink with its
 * detail and starts an interval, during which further ones are only counted. At its end a count
 * above zero becomes one summary line and a new interval starts; after a quiet interval the timer
 * stays stopped, so the next refusal is told in full. Five refusals in quick succession thus give
 * one full line, then "4 more".
 */
#include "helper/RefusalLog.h"

#include "base/Clock.h"
#include "helper/HelperLog.h"

#include <QTimer>

namespace fw {

RefusalLog::RefusalLog(Sink sink, QObject* parent)
    : QObject(parent)
    , m_sink(std::move(sink))
{
    if (!m_sink)
        m_sink = [](const QString& line) { qCWarning(lcHelper).noquote() << line; };
}

RefusalLog::~RefusalLog()
{
    // Refusals counted but not yet told are told now, rather than never.
    for (auto& [reason, state] : m_reasons)
        logCount(reason, state);
}

void RefusalLog::refused(const QString& reason, const QString& detail)
{
    Reason& state = m_reasons[reason];
    if (!state.interval) {
        state.interval = std::make_unique<QTimer>();
        state.interval->setSingleShot(true);
        // The reason is captured by value, as the timer fires after this call's reference may be
        // gone.
        connect(state.interval.get(), &QTimer::timeout, this, [this, reason] { endInterval(reason); });
    }
    if (state.interval->isActive()) {
        ++state.counted;
        return;
    }
    m_sink(QStringLiteral("refused a connection: ") + reason + QStringLiteral(" (") + detail +
           QLatin1Char(')'));
    state.interval->start(Clock::scaledMs(kInterval));
}

void RefusalLog::endInterval(const QString& reason)
{
    Reason& state = m_reasons[reason];
    if (state.counted == 0)
        return;
    logCount(reason, state);
    // Still refusing: the next ones are counted again for a whole interval.
    state.interval->start(Clock::scaledMs(kInterval));
}

void RefusalLog::logCount(const QString& reason, Reason& state)
{
    if (state.counted == 0)
        return;
    m_sink(QStringLiteral("refused %1 more connections in the last %2 s: ")
               .arg(state.counted)
               .arg(std::chrono::seconds(kInterval).count()) +
           reason);
    // Starts the next interval from zero, so no refusal is told twice.
    state.counted = 0;
}

} // namespace fw
