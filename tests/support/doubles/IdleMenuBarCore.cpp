/*
 * Holds one state, fixed at construction, that no call changes afterwards.
 */
#include "support/doubles/IdleMenuBarCore.h"

namespace fw {

IdleMenuBarCore::IdleMenuBarCore(State state, QObject* parent)
    : MenuBarCore(parent)
    , m_state(state)
{}

IdleMenuBarCore::~IdleMenuBarCore() = default;

} // namespace fw
