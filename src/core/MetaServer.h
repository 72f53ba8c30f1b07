#pragma once

#include <optional>
#include <QString>

namespace fw {

// The record that travels through the helper's core-start request: where the core's REST interface will
// listen and with which secret; the reply adds the core's start-up output in `log`.
struct MetaServer
{
    QString externalController;
    QString secret;
    QString log;

    // Pretty-printed JSON with the three string members ("secret" also when empty).
    QString toJson() const;
    // A reply is a start record only when it is a JSON object whose three members are all strings;
    // further members are ignored.
    static std::optional<MetaServer> fromJson(const QString& text);

    bool operator==(const MetaServer&) const = default;
};

} // namespace fw
