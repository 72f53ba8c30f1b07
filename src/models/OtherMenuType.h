#pragma once

#include <optional>
#include <QList>
#include <QString>

namespace fw {

// The help entries of the settings sidebar by their titles. Declared for the settings pages; the
// titles are the raw values.
enum class OtherMenuType
{
    help,
    feedback,
    terms,
    privacy,
    about,
};

namespace OtherMenuTypes {

// Every case, in declaration order.
const QList<OtherMenuType>& allCases();
QString toRaw(OtherMenuType type);
// The case whose title is exactly `raw`; none for any other text.
std::optional<OtherMenuType> fromRaw(const QString& raw);

} // namespace OtherMenuTypes

} // namespace fw
