#pragma once

#include <optional>
#include <QJsonValue>
#include <QString>

namespace fw {

// How a session refresh ended, as its callers show it: handled (true, 0, none); refused by the backend
// (false, the error's code or -1000, its message or "Server Error"); no answer (false, -1000,
// "Network Error"). The connect button reads code 403 as an expired session.
struct SessionResult
{
    static constexpr int kNoCode = -1000;
    static constexpr auto kNetworkError = "Network Error";
    static constexpr auto kServerError = "Server Error";

    bool ok = false;
    int code = kNoCode;
    std::optional<QString> message;

    static SessionResult handled() { return {true, 0, std::nullopt}; }
    static SessionResult noAnswer() { return {false, kNoCode, QLatin1String(kNetworkError)}; }
    // From the answer's non-empty "error" value: its integer "code" and text "message" when present.
    static SessionResult refused(const QJsonValue& error);

    bool operator==(const SessionResult&) const = default;
};

} // namespace fw
