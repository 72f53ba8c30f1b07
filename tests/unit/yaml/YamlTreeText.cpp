/*
 * Turns a YAML tree into one string by recursing through arrays and dictionaries, so that a test
 * can compare a whole tree at once.
 */
#include "YamlTreeText.h"

#include <QStringList>

namespace fw::test {

QString describeTree(const YAML& node)
{
    switch (node.type) {
    case YAMLType::string:
        return u'"' + node.stringValue().value_or(QStringLiteral("?")) + u'"';
    case YAMLType::array: {
        QStringList parts;
        for (const auto& element : node.arrayValue().value_or(YAML::Array()))
            parts << describeTree(element);
        return u'[' + parts.join(u',') + u']';
    }
    case YAMLType::dictionary: {
        QStringList parts;
        for (const auto& [key, value] : node.dictionaryValue().value_or(YAML::Dictionary()))
            parts << key + u'=' + describeTree(value);
        return u'{' + parts.join(u',') + u'}';
    }
    // Number nodes end here too, so 1 and 2 both give integer.
    default:
        return toRaw(node.type);
    }
}

} // namespace fw::test
