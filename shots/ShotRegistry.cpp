/*
 * Collects the scenes that static registration objects append, and hands each caller its own
 * copies of the two lists, sorted by name because initialisation order across source files is
 * unspecified.
 */
#include "ShotRegistry.h"

#include <algorithm>
#include <utility>

namespace fw::shots {

namespace {

QList<ShotScene>& registered()
{
    // Created on the first call, so a registration running during static initialisation finds the
    // list ready.
    static QList<ShotScene> scenes;
    return scenes;
}

QList<WindowScene>& registeredWindows()
{
    static QList<WindowScene> scenes;
    return scenes;
}

template<typename Scene> QList<Scene> byName(QList<Scene> scenes)
{
    std::sort(scenes.begin(), scenes.end(), [](const Scene& a, const Scene& b) { return a.name < b.name; });
    return scenes;
}

} // namespace

ShotRegistry::Registration::Registration(ShotScene scene)
{
    registered().append(std::move(scene));
}

ShotRegistry::WindowRegistration::WindowRegistration(WindowScene scene)
{
    registeredWindows().append(std::move(scene));
}

QList<ShotScene> ShotRegistry::scenes()
{
    return byName(registered());
}

QList<WindowScene> ShotRegistry::windowScenes()
{
    return byName(registeredWindows());
}

} // namespace fw::shots
