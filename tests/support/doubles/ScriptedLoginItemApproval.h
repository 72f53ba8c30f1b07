#pragma once

#include "platform/LoginItemApproval.h"

#include <QStringList>

namespace fw {

// The test double of the approval layer: answers with a fixed status, records the services asked about
// and counts how often the settings were opened. Installs itself as the shared layer for its lifetime.
class ScriptedLoginItemApproval final : public LoginItemApproval
{
public:
    explicit ScriptedLoginItemApproval(Status status = Status::requiresApproval);
    ~ScriptedLoginItemApproval() override;
    ScriptedLoginItemApproval(const ScriptedLoginItemApproval&) = delete;
    ScriptedLoginItemApproval& operator=(const ScriptedLoginItemApproval&) = delete;

    Status status;
    QStringList askedPaths;
    int settingsOpened = 0;

    Status statusForLegacyService(const QString& servicePath) override;
    void openSystemSettingsLoginItems() override;
};

} // namespace fw
