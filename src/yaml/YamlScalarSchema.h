#pragma once

#include "yaml/YamlNode.h"

#include <optional>
#include <QStringView>

namespace fw {

// What a plain (unquoted) YAML scalar means. `resolve` types it by the YAML 1.2 core schema, the way
// the libyaml layer reads the core's files. `mayReadAsNonText` is the writers' caution: it also knows
// the YAML 1.1 forms (yes/no/on/off, 0b101, 1_000, 1:30, dates and timestamps, the value key "=") that
// other readers of the same files still take as Booleans, numbers or dates, or refuse, so a text
// written plain stays a text for all of them.
class YamlScalarSchema final
{
public:
    static YamlNode resolve(QString plain);
    // Whether `resolve` gives anything but a text.
    static bool readsAsNonText(QStringView plain);
    static bool mayReadAsNonText(QStringView plain);

    static bool isNull(QStringView plain);
    static std::optional<bool> boolean(QStringView plain);
    // What the proxy core makes of `node` when it reads it into a Boolean setting: a Boolean, or one of
    // the YAML 1.1 words it still takes there (y, yes, on and n, no, off, each in lower, title or upper
    // case), whether written plain or quoted. None for anything else, which the core refuses.
    static std::optional<bool> settingBoolean(const YamlNode& node);
    static std::optional<qint64> integer(QStringView plain);
    static std::optional<double> real(QStringView plain);

    // The shortest text that reads back as the same double, always with a point so that YAML 1.1 and
    // 1.2 readers both take it for a double (1.0, 0.25, 1.0e+300, 1.5e-07); ".nan", ".inf" and "-.inf"
    // for the others.
    static QString realText(double value);

    // The value of a hexadecimal digit, or -1.
    static int hexDigit(QChar c);
};

} // namespace fw
