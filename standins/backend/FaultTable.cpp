/*
 * Translates faults between text, JSON and the Fault struct, and keeps the active ones by route. A
 * fault comes in through parse() or fromJson(), is stored with set(), and is handed out by take()
 * once per request, which also uses up its count.
 */
#include "FaultTable.h"

namespace fw::standin {

namespace {

struct ModeName
{
    FaultMode mode;
    const char* name;
};

// Both directions of the name lookup read this table, so a new mode needs a row here to be parsed
// and to be written back under its own name.
constexpr ModeName kModeNames[] = {
    {FaultMode::None, "ok"},       {FaultMode::Drop, "drop"}, {FaultMode::Cut, "cut"},
    {FaultMode::Hang, "hang"},     {FaultMode::Slow, "slow"}, {FaultMode::Status, "status"},
    {FaultMode::Refuse, "refuse"}, {FaultMode::Html, "html"},
};

std::optional<FaultMode> modeFromName(const QString& name)
{
    for (const auto& entry : kModeNames) {
        if (name == QLatin1String(entry.name))
            return entry.mode;
    }
    return std::nullopt;
}

QString nameOfMode(FaultMode mode)
{
    for (const auto& entry : kModeNames) {
        if (entry.mode == mode)
            return QLatin1String(entry.name);
    }
    return QStringLiteral("ok");
}

} // namespace

std::optional<Fault> Fault::parse(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const auto mode = modeFromName(colon < 0 ? text : text.left(colon));
    if (!mode)
        return std::nullopt;
    Fault fault;
    fault.mode = *mode;
    if (fault.mode == FaultMode::Html)
        fault.status = 200;
    // Slow has no usable default delay, so it alone requires an argument: "slow" is refused,
    // "slow:250" waits 250 ms, and "html" keeps the status 200 set above.
    if (colon < 0)
        return (fault.mode == FaultMode::Slow) ? std::nullopt : std::optional(fault);
    bool ok = false;
    const int argument = text.mid(colon + 1).toInt(&ok);
    if (!ok || argument < 0)
        return std::nullopt;
    switch (fault.mode) {
    case FaultMode::Slow:
        fault.delayMs = argument;
        break;
    case FaultMode::Status:
    case FaultMode::Refuse:
    case FaultMode::Html:
        if (argument < 100 || argument > 599)
            return std::nullopt;
        fault.status = argument;
        break;
    // The remaining modes take no argument, so "drop:1" is refused rather than read as "drop".
    default:
        return std::nullopt;
    }
    return fault;
}

std::optional<Fault> Fault::fromJson(const QJsonObject& object)
{
    const auto mode = modeFromName(object.value(QLatin1String("mode")).toString());
    if (!mode)
        return std::nullopt;
    Fault fault;
    fault.mode = *mode;
    fault.delayMs = object.value(QLatin1String("delay_ms")).toInt(0);
    // Missing members fall back to defaults, so unlike in parse() a slow fault without a delay is
    // accepted, with a delay of 0.
    fault.status = object.value(QLatin1String("status")).toInt(fault.mode == FaultMode::Html ? 200 : 500);
    fault.remaining = object.value(QLatin1String("count")).toInt(-1);
    if (fault.delayMs < 0 || fault.status < 100 || fault.status > 599)
        return std::nullopt;
    return fault;
}

QJsonObject Fault::toJson() const
{
    return {{QStringLiteral("mode"), nameOfMode(mode)},
            {QStringLiteral("delay_ms"), delayMs},
            {QStringLiteral("status"), status},
            {QStringLiteral("count"), remaining}};
}

void FaultTable::set(const QString& route, const Fault& fault)
{
    // Removing the entry means that the route falls back to the "*" fault if there is one; "ok"
    // does not shield it from that.
    if (fault.mode == FaultMode::None)
        m_faults.remove(route);
    else
        m_faults.insert(route, fault);
}

void FaultTable::clear()
{
    m_faults.clear();
}

Fault FaultTable::take(const QString& path)
{
    auto it = m_faults.find(path);
    if (it == m_faults.end())
        it = m_faults.find(QStringLiteral("*"));
    if (it == m_faults.end())
        return {};
    // Copied first because erasing invalidates the iterator. With a count of 2, the first request
    // leaves 1 and the second removes the entry, after which "*" can apply to the path. A count on
    // "*" is shared by the paths that fall back to it.
    const Fault fault = it.value();
    if (it->remaining > 0 && --it->remaining == 0)
        m_faults.erase(it);
    return fault;
}

QJsonObject FaultTable::toJson() const
{
    QJsonObject object;
    for (auto it = m_faults.cbegin(); it != m_faults.cend(); ++it)
        object.insert(it.key(), it->toJson());
    return object;
}

} // namespace fw::standin
