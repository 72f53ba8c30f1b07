/*
 * Sends all health checks and delay tests at once and reports when the last one completes. A
 * shared block counts the requests and collects the measurements; each callback holds a reference
 * to it, so it lives as long as anything is outstanding.
 */
#include "backend/SpeedTestRun.h"

#include "base/MainQueue.h"
#include "base/StandardOutput.h"
#include "core/ApiRequest.h"
#include "models/ClashProviderResp.h"
#include "models/ClashProxyResp.h"

namespace fw {

namespace {

constexpr auto kGlobalGroup = "GLOBAL";

// The requests still out; the measurements wait here until the last one is in.
struct Outstanding
{
    SpeedTestRun::RowLookup rowOf;
    SpeedTestRun::Finished finished;
    QList<SpeedTestRun::Measurement> measured;
    // One per request still out, plus one that start() holds while sending.
    int count = 0;

    // Called exactly once for each count taken. The caller passes its own shared pointer so that
    // the queued lambda keeps the measurements alive after the last callback is released.
    void leave(const std::shared_ptr<Outstanding>& self)
    {
        if (--count > 0)
            return;
        MainQueue::async([self] { self->finished(self->measured); });
    }
};

} // namespace

void SpeedTestRun::start(ApiRequest& api, const std::shared_ptr<ClashProxyResp>& list, RowLookup rowOf,
                         Finished finished)
{
    auto outstanding = std::make_shared<Outstanding>();
    outstanding->rowOf = std::move(rowOf);
    outstanding->finished = std::move(finished);
    // Held while the requests go out, so an answer that comes back at once cannot end the run early.
    outstanding->count = 1;

    // Health checks add no measurement; they only delay the end of the run.
    if (list && list->enclosingProviderResp()) {
        for (const QString& provider : list->enclosingProviderResp()->providers().keys()) {
            ++outstanding->count;
            api.healthCheck(provider, [outstanding] { outstanding->leave(outstanding); });
        }
    }
    const auto global = list ? list->proxiesMap().value(QLatin1String(kGlobalGroup)) : nullptr;
    if (global && global->all) {
        for (const QString& name : *global->all) {
            ++outstanding->count;
            api.getProxyDelay(name, [outstanding, name](int delay) {
                // A node without a row is left out of the results but still has to count down
                // below, or the run would never finish.
                if (const auto row = outstanding->rowOf(name)) {
                    StandardOutput::printLine(QStringLiteral("speed test: ") + name + QStringLiteral("  ") +
                                              QString::number(delay));
                    outstanding->measured.append({*row, delay});
                }
                outstanding->leave(outstanding);
            });
        }
    }
    // Gives up the count held by start(). With two providers and three nodes the count reaches 6,
    // drops to 5 here and to 0 with the fifth answer; with nothing to test it goes from 1 to 0
    // here.
    outstanding->leave(outstanding);
}

} // namespace fw
