#include "ShotRegistry.h"

#include <algorithm>
#include <utility>

namespace fw::shots {

namespace {

QList<ShotScene>& registered()
{
    static QList<ShotScene> scenes;
    return scenes;
}

} // namespace

ShotRegistry::Registration::Registration(ShotScene scene)
{
    registered().append(std::move(scene));
}

QList<ShotScene> ShotRegistry::scenes()
{
    QList<ShotScene> sorted = registered();
    std::sort(sorted.begin(), sorted.end(),
              [](const ShotScene& a, const ShotScene& b) { return a.name < b.name; });
    return sorted;
}

} // namespace fw::shots
