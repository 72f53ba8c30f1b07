/*
 * Ties a menu action to the controller it stands for and passes the stored model on when
 * triggered.
 */
#include "views/main/ExternalControlMenuItem.h"

#include "system/control/RemoteControlManager.h"

namespace fw {

// The base class is initialised before m_model, so the title is read before the model is moved
// from.
ExternalControlMenuItem::ExternalControlMenuItem(std::optional<RemoteControl> model, QObject* parent)
    : QAction(model ? model->name : QString(), parent)
    , m_model(std::move(model))
{
    connect(this, &QAction::triggered, this, [this]() { RemoteControlManager::didSelectMenuItem(m_model); });
}

ExternalControlMenuItem::~ExternalControlMenuItem() = default;

} // namespace fw
