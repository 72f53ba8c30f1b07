#pragma once

#include "views/style/Tr.h"

#include <optional>
#include <QString>

namespace fw {

// A line a sheet shows: a fixed text, kept as its key so that it follows a change of language while it is
// shown, or an outside text (the backend's own words), looked up in the tables as well: a message the
// tables know shows in the interface language, any other as it came.
// What a sheet says when no answer came.
inline constexpr auto kServerError = fw::trNoop("Server Error");

struct AccountMessage
{
    const char* key = nullptr;
    QString verbatim;

    static AccountMessage fixed(const char* key) { return {key, QString()}; }
    // The backend's message when it gave one, else the fixed text of `fallbackKey` (a failure without an
    // answer has no message).
    static AccountMessage either(const std::optional<QString>& outside, const char* fallbackKey)
    {
        return outside ? AccountMessage{nullptr, *outside} : fixed(fallbackKey);
    }

    // In the interface language now.
    QString text() const;
    bool isEmpty() const { return !key && verbatim.isEmpty(); }
};

} // namespace fw
