#pragma once

#include <optional>
#include <QHash>
#include <QJsonObject>
#include <QString>

namespace fw::standin {

// How one route misbehaves, so that the client's time-outs, retries and fail-over can be exercised.
enum class FaultMode
{
    None,   // answer normally
    Drop,   // close the connection without an answer (Qt's client then sends once more by itself)
    Cut,    // send the head of an answer, then close before the body is complete: a transport failure
            // that no client repeats on its own, so every send of the client arrives exactly once
    Hang,   // never answer: the client's time-out fires
    Slow,   // answer normally after `delayMs`
    Status, // answer with an error object and the status `status`
    Refuse, // answer with an error object that has a code but no message, and the status `status`
    Html,   // answer with an HTML page instead of JSON
};

struct Fault
{
    FaultMode mode = FaultMode::None;
    int delayMs = 0;
    int status = 500;
    // How many more requests the fault applies to; negative means every request.
    int remaining = -1;

    // "ok", "drop", "cut", "hang", "slow:MS", "status:CODE", "refuse", "refuse:CODE", "html" or
    // "html:CODE".
    static std::optional<Fault> parse(const QString& text);
    // {"mode": text as in parse without the argument, "delay_ms": n, "status": n, "count": n}
    static std::optional<Fault> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
};

// Faults by route path; "*" applies to every route that has no fault of its own.
class FaultTable final
{
public:
    void set(const QString& route, const Fault& fault);
    void clear();
    // The fault for a request to `path`, counting it against the fault's remaining uses.
    Fault take(const QString& path);
    QJsonObject toJson() const;

private:
    QHash<QString, Fault> m_faults;
};

} // namespace fw::standin
