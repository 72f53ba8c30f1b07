#pragma once

#include "base/PropertyList.h"
#include "base/SettingsStore.h"

#include <QString>

namespace fw {

// One settings key bound to a typed value with a default. Reads go to the store every time (no cache),
// so values written elsewhere are seen at once; a key that is absent or holds a value that does not
// convert to `T` reads as the default, which is never written by a read.
template<typename T> class UserDefault final
{
public:
    UserDefault(QString key, T defaultValue, SettingsStore* store = nullptr)
        : m_key(std::move(key))
        , m_defaultValue(std::move(defaultValue))
        , m_store(store)
    {}

    const QString& key() const { return m_key; }
    const T& defaultValue() const { return m_defaultValue; }

    T value() const
    {
        auto converted = PropertyList::convert<T>(store().object(m_key));
        return converted ? *converted : m_defaultValue;
    }

    void setValue(const T& value) const
    {
        if constexpr (std::is_same_v<T, QStringList>)
            store().set(m_key, QVariant(value));
        else
            store().set(m_key, QVariant::fromValue(value));
    }

private:
    SettingsStore& store() const { return m_store ? *m_store : SettingsStore::standard(); }

    QString m_key;
    T m_defaultValue;
    SettingsStore* m_store;
};

} // namespace fw
