/*
 * Holds only the plain constructor and destructor of an abstract interface.
 */
#include "platform/GlobalShortcutBackend.h"

namespace fw {

GlobalShortcutBackend::GlobalShortcutBackend(QObject* parent)
    : QObject(parent)
{}

GlobalShortcutBackend::~GlobalShortcutBackend() = default;

} // namespace fw
