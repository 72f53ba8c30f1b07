/*
 * Runs one delay test at a time for the store: it posts the notices, fetches the merged proxy
 * list, hands it to SpeedTestRun and writes the measured delays back. The running flag spans all
 * of this, from the first request to the final callback. Callbacks can outlive the store, so each
 * checks a guarded pointer before touching the store or this object.
 */
#include "backend/SpeedTest.h"

#include "backend/LumoStore.h"
#include "backend/SpeedTestRun.h"
#include "base/StandardOutput.h"
#include "base/UserNotificationCenter.h"
#include "core/ApiRequest.h"

#include <QPointer>

namespace fw {

SpeedTest::SpeedTest(LumoStore& store)
    : m_store(store)
{}

void SpeedTest::start()
{
    StandardOutput::printLine(QStringLiteral("actionSpeedTest"));
    UserNotificationCenter& notices = UserNotificationCenter::shared();
    if (m_isRunning) {
        notices.postBenchmarkProcessingNotice();
        return;
    }
    notices.postBenchmarkBeginNotice();
    m_isRunning = true;

    // The store owns this test: while the store lives, so does `this`.
    const QPointer<LumoStore> store(&m_store);
    ApiRequest::shared().requestMergedProxyList([this, store](std::shared_ptr<ClashProxyResp> list) {
        // Looks the node up when its delay arrives, so a row that has gone since the start gives
        // none.
        const auto rowOf = [store](const QString& name) -> std::optional<ServerItem> {
            if (!store)
                return std::nullopt;
            const ServerRows rows = store->servers();
            const auto found = rows.find(name);
            if (found == rows.end())
                return std::nullopt;
            return *found;
        };
        SpeedTestRun::start(ApiRequest::shared(), list, rowOf,
                            [this, store](const QList<SpeedTestRun::Measurement>& measured) {
                                // Posted before the store check, so the finished notice appears
                                // even when the store is already gone.
                                UserNotificationCenter::shared().postBenchmarkFinishedNotice();
                                if (!store)
                                    return;
                                // Only reached with a live store, since this member belongs to an
                                // object that the store owns.
                                m_isRunning = false;
                                LumoStore::ChangeBatch batch(*store);
                                for (const SpeedTestRun::Measurement& measurement : measured)
                                    store->setServerDelay(measurement.row, measurement.delay);
                            });
    });
}

} // namespace fw
