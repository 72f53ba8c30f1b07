#pragma once

#include "base/NotificationCenter.h"
#include "base/Observable.h"

#include <QString>

namespace fw {

// The notifications of one name on the default notification centre as an observable stream, delivered
// on the posting thread like the centre's own observers.
Observable<Notification> notificationStream(const QString& name);

} // namespace fw
