/*
 * Holds the constructor and destructor of the abstract core interface.
 */
#include "views/main/MenuBarCore.h"

namespace fw {

MenuBarCore::MenuBarCore(QObject* parent)
    : QObject(parent)
{}

MenuBarCore::~MenuBarCore() = default;

} // namespace fw
