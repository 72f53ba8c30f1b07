/*
 * Parses JSON, hands the root object to UniYAML as a QVariant and returns the YAML text, or none
 * when a step fails. The other overloads turn their input into a QByteArray and share that one
 * path.
 */
#include "yaml/JsonToYamlConverter.h"

#include "base/StandardOutput.h"
#include "yaml/UniYAML.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace fw {

std::optional<QString> JsonToYamlConverter::convert(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        StandardOutput::printLine(QStringLiteral("convert json to yaml error: ") + parseError.errorString());
        return std::nullopt;
    }
    // An array such as `[1, 2]` parses without error, so it is turned away only here.
    if (!document.isObject())
        return std::nullopt;
    auto result = UniYAML::encode(QVariant(document.object()), UniYAMLNotation::yaml);
    if (!result) {
        StandardOutput::printLine(QStringLiteral(" parse error: ") + u' ' + result.error.detail);
        return std::nullopt;
    }
    return std::move(result.text);
}

std::optional<QString> JsonToYamlConverter::convert(const QString& json)
{
    return convert(json.toUtf8());
}

std::optional<QString> JsonToYamlConverter::convert(const char* json)
{
    // A null pointer gives an empty QByteArray, which ends as a parse error.
    return convert(QByteArray(json));
}

} // namespace fw
