/*
 * Keeps the installed core actions in one atomic pointer for the whole process, null until
 * setShared stores one.
 */
#include "system/control/CoreActions.h"

#include <atomic>

namespace fw {

namespace {
std::atomic<CoreActions*> g_actions{nullptr};
} // namespace

CoreActions::~CoreActions() = default;

CoreActions* CoreActions::shared()
{
    return g_actions.load();
}

void CoreActions::setShared(CoreActions* actions)
{
    g_actions.store(actions);
}

} // namespace fw
