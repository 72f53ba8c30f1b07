#include "yaml/JsonToYamlConverter.h"

#include "yaml/UniYAML.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstdio>

namespace fw {

namespace {

void printLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

std::optional<QString> JsonToYamlConverter::convert(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        printLine(QStringLiteral("convert json to yaml error: ") + parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject())
        return std::nullopt;
    auto result = UniYAML::encode(QVariant(document.object()), UniYAMLNotation::yaml);
    if (!result) {
        printLine(QStringLiteral(" parse error: ") + u' ' + result.error.detail);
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
    return convert(QByteArray(json));
}

} // namespace fw
