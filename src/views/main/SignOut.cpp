#include "views/main/SignOut.h"

#include "backend/LumoStore.h"
#include "views/main/MenuBarCore.h"

namespace fw {

void SignOut::perform(LumoStore& store, MenuBarCore& core)
{
    core.removeUserConfig();
    store.logout();
    store.setRoute(Route::landing);
}

} // namespace fw
