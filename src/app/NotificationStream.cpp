/*
 * Registers a centre observer for each subscription, handing addObserver()'s result back as the
 * subscription's handle; the name is captured by value.
 */
#include "app/NotificationStream.h"

namespace fw {

Observable<Notification> notificationStream(const QString& name)
{
    return Observable<Notification>([name](Observable<Notification>::Observer observer) {
        return NotificationCenter::defaultCenter().addObserver(name, std::move(observer));
    });
}

} // namespace fw
