#pragma once

#include "base/Keychain.h"

#include <functional>
#include <mutex>
#include <optional>
#include <QHash>

namespace fw {

// The test double of the keychain: items in memory, with scripted failures.
class InMemoryKeychain final : public Keychain
{
public:
    // When set, every operation of that kind answers with this status and changes nothing.
    std::optional<KeychainStatus> failReads;
    std::optional<KeychainStatus> failAdds;
    std::optional<KeychainStatus> failWrites;
    // Runs once, right before the next `add` looks at the items: lets a test play another process
    // that stores the item in between a read and an add.
    std::function<void(InMemoryKeychain&)> beforeNextAdd;

    KeychainResult read(const QString& service, const QString& account) override;
    KeychainResult add(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult write(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult remove(const QString& service, const QString& account) override;

    // Direct access to the stored items, bypassing the scripted failures.
    void setItem(const QString& service, const QString& account, const QByteArray& data);
    std::optional<QByteArray> item(const QString& service, const QString& account) const;
    int addCount() const;
    int writeCount() const;

private:
    using Key = QPair<QString, QString>;

    mutable std::mutex m_mutex;
    QHash<Key, QByteArray> m_items;
    int m_adds = 0;
    int m_writes = 0;
};

} // namespace fw
