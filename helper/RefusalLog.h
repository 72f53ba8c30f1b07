#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <QObject>
#include <QString>
#include <QTimer>

namespace fw {

// Logs refused connections without letting a flood of them flood the log: a refusal that comes while
// none was logged for kInterval is logged at once; the ones after it are counted, and each reason's
// count is logged in one line when the interval is over.
class RefusalLog final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RefusalLog)

public:
    static constexpr auto kInterval = std::chrono::seconds(10);
    using Sink = std::function<void(const QString&)>;

    // Lines go to `sink`, or to the helper's log when there is none.
    explicit RefusalLog(Sink sink = {}, QObject* parent = nullptr);

    // One connection refused for `reason`; `detail` (who it was) shows only when the line is logged at
    // once.
    void refused(const QString& reason, const QString& detail);

private:
    void endInterval();

    Sink m_sink;
    QTimer m_interval;
    std::map<QString, int> m_counted;
};

} // namespace fw
