#pragma once

#include "models/ColorScheme.h"

#include <functional>
#include <QList>
#include <QSize>
#include <QString>

class QWidget;

namespace fw {

class LumoStore;

namespace shots {

// What a scene may use while it is built: the store that the theme and the interface language follow.
// Its scheme and language are set for each picture; a scene sets other members to show a state.
struct ShotContext
{
    LumoStore& store;
};

// One picture subject: `make` builds the widget once; it is then shown in every scheme and language in
// turn (the store changes under it, as when a user switches), so a view that does not follow shows it.
// `width` fixes the width (the height follows the widget's height-for-width or size hint); 0 keeps the
// size hint's width.
struct ShotScene
{
    QString name;
    std::function<QWidget*(ShotContext&)> make;
    int width = 0;
};

// The scenes of all areas. Register from a source file of shots/ with a static object:
//
//     namespace {
//     const fw::shots::ShotRegistry::Registration menuBar{
//         {QStringLiteral("menu-bar"), [](fw::shots::ShotContext& context) -> QWidget* { ... }, 300}};
//     } // namespace
class ShotRegistry final
{
public:
    struct Registration
    {
        explicit Registration(ShotScene scene);
    };

    ShotRegistry() = delete;

    // In the order of the scenes' names.
    static QList<ShotScene> scenes();
};

} // namespace shots
} // namespace fw
