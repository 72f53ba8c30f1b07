#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <QObject>
#include <QString>

class QTimer;

namespace fw {

// Logs refused connections without letting a flood of them flood the log: for each reason, a refusal
// that comes while none of that reason was logged for kInterval is logged at once; the ones after it are
// counted, and the count is logged in one line when the interval is over (or when the log ends first).
// Every kind of refusal thus shows in the log at once, whatever else was refused just before.
class RefusalLog final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RefusalLog)

public:
    static constexpr auto kInterval = std::chrono::seconds(10);
    using Sink = std::function<void(const QString&)>;

    // Lines go to `sink`, or to the helper's log when there is none.
    explicit RefusalLog(Sink sink = {}, QObject* parent = nullptr);
    ~RefusalLog() override;

    // One connection refused for `reason`; `detail` (who it was) shows only when the line is logged at
    // once.
    void refused(const QString& reason, const QString& detail);

private:
    struct Reason
    {
        std::unique_ptr<QTimer> interval;
        int counted = 0;
    };

    void endInterval(const QString& reason);
    void logCount(const QString& reason, Reason& state);

    Sink m_sink;
    std::map<QString, Reason> m_reasons;
};

} // namespace fw
