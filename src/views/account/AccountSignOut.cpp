#include "views/account/AccountSignOut.h"

#include "backend/LumoStore.h"
#include "core/ClashCommand.h"

namespace fw {

void AccountSignOut::signOutLocally(LumoStore& store)
{
    ClashCommand::shared().removeUserConfig();
    store.logout();
    store.setRoute(Route::landing);
}

} // namespace fw
