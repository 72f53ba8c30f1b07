/*
 * Turns one key of a settings store into a stream of optional Booleans: subscribing connects to
 * the store's valueChanged signal and reports the present value at once, then each change of that
 * key is read afresh and reported until the returned Disposable cuts the connection.
 */
#include "config/SettingObservation.h"

#include "base/SettingsStore.h"

#include <QMetaType>
#include <QObject>

namespace fw {

Observable<std::optional<bool>> SettingObservation::boolValue(const QString& key, SettingsStore* given)
{
    SettingsStore* store = given ? given : &SettingsStore::standard();
    auto read = [store, key]() -> std::optional<bool> {
        const QVariant value = store->object(key);
        // The stored type is compared before toBool(), which would convert: a stored text "true"
        // or number 1 gives none here, not true.
        if (value.metaType().id() != QMetaType::Bool)
            return std::nullopt;
        return value.toBool();
    };
    using Observer = Observable<std::optional<bool>>::Observer;
    return Observable<std::optional<bool>>([store, key, read](Observer observer) {
        // Connected before the first read, so a write between the two is never missed.
        const auto connection = QObject::connect(store, &SettingsStore::valueChanged,
                                                 [key, read, observer](const QString& changed) {
                                                     if (changed == key)
                                                         observer(read());
                                                 });
        observer(read());
        return Disposable([connection] { QObject::disconnect(connection); });
    });
}

} // namespace fw
