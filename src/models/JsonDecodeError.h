#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QJsonValue;
struct QJsonParseError;

namespace fw {

// Why a record did not decode and where: the reason found at the innermost value, and the path of keys
// and indexes from the top of the answer down to it, e.g.
//   providers.default.proxies[2].xudp: key not found
// The REST client logs the description and shows it to the user, so it reads as plain English and
// never carries more than a short excerpt of what the peer sent.
class JsonDecodeError final
{
public:
    JsonDecodeError() = default;
    explicit JsonDecodeError(QString reason);

    static JsonDecodeError missingKey();
    // "expected a Boolean, found the string "yes""
    static JsonDecodeError wrongType(QStringView expected, const QJsonValue& found);
    // "unknown mode "Rule""
    static JsonDecodeError unknownValue(QStringView what, QStringView text);
    static JsonDecodeError notJson(const QJsonParseError& error);

    // Called while unwinding, innermost first: the value that failed sits below `key` or at `index`.
    JsonDecodeError&& atKey(QStringView key) &&;
    JsonDecodeError&& atIndex(qsizetype index) &&;

    QString reason() const { return m_reason; }
    // The path from the top, empty for the top value itself.
    QString codingPath() const;
    // "<path>: <reason>", or the reason alone for the top value.
    QString description() const;

private:
    QString m_reason;
    // Innermost segment first; each already formatted (".name", "[\"odd name\"]", "[3]").
    QStringList m_reversedPath;
};

} // namespace fw
