/*
 * Loads a library and looks up its symbols, giving null when either step fails.
 */
#include "base/LoadedLibrary.h"

#include <dlfcn.h>

namespace fw {

LoadedLibrary::LoadedLibrary(const char* name)
    : m_handle(::dlopen(name, RTLD_NOW | RTLD_LOCAL))
{}

void* LoadedLibrary::symbol(const char* name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

} // namespace fw
