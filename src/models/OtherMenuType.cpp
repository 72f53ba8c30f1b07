/*
 * Maps menu entries to their titles and back, with the switch in toRaw as the single table of
 * titles. Reading back walks allCases and compares each title, so an entry missing from that list
 * could be written but not read.
 */
#include "models/OtherMenuType.h"

namespace fw::OtherMenuTypes {

const QList<OtherMenuType>& allCases()
{
    static const QList<OtherMenuType> cases{OtherMenuType::help, OtherMenuType::feedback,
                                            OtherMenuType::terms, OtherMenuType::privacy,
                                            OtherMenuType::about};
    return cases;
}

QString toRaw(OtherMenuType type)
{
    switch (type) {
    case OtherMenuType::help:
        return QStringLiteral("How to use");
    case OtherMenuType::feedback:
        return QStringLiteral("Submit Feedback");
    case OtherMenuType::terms:
        return QStringLiteral("Terms of Use");
    case OtherMenuType::privacy:
        return QStringLiteral("Privacy Policy");
    case OtherMenuType::about:
        return QStringLiteral("About Fernwick");
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the result is a
    // null string.
    return {};
}

std::optional<OtherMenuType> fromRaw(const QString& raw)
{
    for (const OtherMenuType type : allCases()) {
        if (toRaw(type) == raw)
            return type;
    }
    return std::nullopt;
}

} // namespace fw::OtherMenuTypes
