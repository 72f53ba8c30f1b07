#pragma once

#include <chrono>
#include <QObject>

class QTimer;

namespace fw {

class CoreRequestServices;

// The delegate's geo-database update: asks the core to update its geo databases, then watches the
// core's rules until its first rule is the start configuration's marker again (the core reloaded), and
// pushes the user's configuration back. One update at a time. A refused update request ends it at once
// with a notice, and so does a core that has not come back within kGiveUpAfter: the polling never runs
// on for the rest of the application's life.
class GeoDatabaseUpdate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GeoDatabaseUpdate)

public:
    // The timer's first interval; it is fired by hand once the core answered the update request.
    static constexpr std::chrono::milliseconds kInitialInterval = std::chrono::seconds(500);
    // Each look at the rules moves the next one this far away, in case the answer never comes...
    static constexpr std::chrono::milliseconds kUnansweredInterval = std::chrono::seconds(5);
    // ...and an answer without the marker brings it back to this.
    static constexpr std::chrono::milliseconds kPollInterval{500};
    static constexpr std::chrono::milliseconds kGiveUpAfter = std::chrono::minutes(2);

    explicit GeoDatabaseUpdate(CoreRequestServices& services, QObject* parent = nullptr);
    ~GeoDatabaseUpdate() override;

    // Whether an update runs (its timer exists).
    bool isRunning() const { return m_timer != nullptr; }
    // Starts an update unless one runs.
    void start();

private:
    void poll();
    void finish();
    void fail();
    void stopTimers();

    CoreRequestServices& m_services;
    QTimer* m_timer = nullptr;
    QTimer* m_giveUp = nullptr;
};

} // namespace fw
