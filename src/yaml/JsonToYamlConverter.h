#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace fw {

// Turns the account's JSON configuration profile into the YAML text of a configuration file (the
// `Utils.convertJSONToYAML` operation). It lives beside the writer because the shared utilities in base
// must not depend on the YAML library.
class JsonToYamlConverter final
{
public:
    // The YAML text of a JSON object, or none: for a top-level value that is not an object (silently),
    // for malformed JSON (after the line "convert json to yaml error: " and the parser's description on
    // the standard output), and for a tree the writer cannot express, such as one holding a null (after
    // the line " parse error: ", a blank and the writer's detail).
    static std::optional<QString> convert(const QByteArray& json);
    static std::optional<QString> convert(const QString& json);
    static std::optional<QString> convert(const char* json);
};

} // namespace fw
