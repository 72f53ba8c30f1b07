/*
 * Ends the sign-in on this machine, at once or after a delay and one more turn of the main queue.
 */
#include "views/account/AccountSignOut.h"

#include "backend/LumoStore.h"
#include "base/MainQueue.h"
#include "core/ClashCommand.h"

#include <QPointer>

namespace fw {

void AccountSignOut::signOutLocally(LumoStore& store)
{
    ClashCommand::shared().removeUserConfig();
    store.logout();
    store.setRoute(Route::landing);
}

void AccountSignOut::signOutLater(LumoStore& store, std::chrono::milliseconds delay,
                                  std::function<void()> first)
{
    // `first` runs even when the store has gone; the store is tested only in the last turn, just
    // before its use.
    MainQueue::after(delay, [store = QPointer(&store), first = std::move(first)] {
        if (first)
            first();
        MainQueue::async([store] {
            if (store)
                signOutLocally(*store);
        });
    });
}

} // namespace fw
