#pragma once

#include "base/Observable.h"

#include <optional>
#include <QString>

namespace fw {

class SettingsStore;

// Observations of single Boolean settings keys: the current value on subscription, then the value after every
// change of that key, delivered on the thread that wrote it. Only a stored Boolean counts; an absent
// key or a value of another kind gives none.
class SettingObservation final
{
public:
    SettingObservation() = delete;

    // `store` must outlive every subscription; nullptr means the standard store.
    static Observable<std::optional<bool>> boolValue(const QString& key, SettingsStore* store = nullptr);
};

} // namespace fw
