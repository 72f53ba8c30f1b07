/*
 * Answers approval questions with the status field as it stands at the call, so a test may change
 * it midway.
 */
#include "support/doubles/ScriptedLoginItemApproval.h"

namespace fw {

ScriptedLoginItemApproval::ScriptedLoginItemApproval(Status status)
    : status(status)
{
    setShared(this);
}

ScriptedLoginItemApproval::~ScriptedLoginItemApproval()
{
    // shared() gives a reference here, hence the address; a later replacement stays installed.
    if (&shared() == this)
        setShared(nullptr);
}

LoginItemApproval::Status ScriptedLoginItemApproval::statusForLegacyService(const QString& servicePath)
{
    askedPaths.append(servicePath);
    return status;
}

void ScriptedLoginItemApproval::openSystemSettingsLoginItems()
{
    ++settingsOpened;
}

} // namespace fw
