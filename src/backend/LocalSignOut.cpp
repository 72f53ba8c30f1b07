/*
 * Ends a sign-in locally, at once or after a delay, by dropping the user configuration, clearing
 * the store and routing to landing.
 */
#include "backend/LocalSignOut.h"

#include "backend/LumoStore.h"
#include "base/MainQueue.h"
#include "core/ClashCommand.h"

#include <QPointer>

namespace fw {

void LocalSignOut::perform(LumoStore& store, const RemoveUserConfig& removeUserConfig)
{
    if (removeUserConfig)
        removeUserConfig();
    else
        ClashCommand::shared().removeUserConfig();
    store.logout();
    store.setRoute(Route::landing);
}

void LocalSignOut::later(LumoStore& store, std::chrono::milliseconds delay, std::function<void()> first)
{
    // `first` runs even when the store has gone; the store is checked only in the inner turn.
    MainQueue::after(delay, [store = QPointer(&store), first = std::move(first)] {
        if (first)
            first();
        MainQueue::async([store] {
            if (store)
                perform(*store);
        });
    });
}

} // namespace fw
