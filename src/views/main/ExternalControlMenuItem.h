#pragma once

#include "system/control/RemoteControl.h"

#include <optional>
#include <QAction>

namespace fw {

// A menu item that selects an external controller (or, without a model, the application's own core):
// triggering it hands its model to RemoteControlManager. Made in code only, from its model.
class ExternalControlMenuItem final : public QAction
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExternalControlMenuItem)

public:
    explicit ExternalControlMenuItem(std::optional<RemoteControl> model, QObject* parent = nullptr);
    ~ExternalControlMenuItem() override;

    const std::optional<RemoteControl>& model() const { return m_model; }

private:
    const std::optional<RemoteControl> m_model;
};

} // namespace fw
