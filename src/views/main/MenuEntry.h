#pragma once

#include <optional>
#include <QColor>
#include <QHashFunctions>
#include <QString>

namespace fw {

// One entry of a selectable menu list, known by its name: rows show the name, or a display name looked
// up from it. The image (a symbol of the icon table) and its colour are there for lists that want them;
// no menu of the application sets them.
struct MenuEntry
{
    QString name;
    std::optional<QString> image;
    std::optional<QColor> imageColor;

    bool operator==(const MenuEntry&) const = default;
};

// By name alone, as entries are identified.
inline size_t qHash(const MenuEntry& entry, size_t seed = 0) noexcept
{
    return qHash(entry.name, seed);
}

} // namespace fw
