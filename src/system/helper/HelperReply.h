#pragma once

#include <optional>
#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace fw {

// One reply line of the privileged helper (see HelperProtocol.h): either the method's reply value or the
// reason a request was refused.
struct HelperReply
{
    // The reply value: a string, null or an object, depending on the method.
    QJsonValue value;
    // Set when the helper refused the request; `value` is then undefined.
    std::optional<QString> error;

    static HelperReply ofValue(const QJsonValue& value) { return {value, std::nullopt}; }
    static HelperReply ofError(const QString& text) { return {QJsonValue::Undefined, text}; }

    // The reply line: compact JSON followed by "\n".
    QByteArray encode() const;
    // Reads one line (without its "\n"); none when it is not a reply line.
    static std::optional<HelperReply> decode(const QByteArray& line);

    // The optional-string replies: a text, or none for null.
    static std::optional<QString> optionalString(const QJsonValue& value);

    bool operator==(const HelperReply&) const = default;
};

} // namespace fw
