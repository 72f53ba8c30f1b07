/*
 * Keeps keychain items in a hash keyed by service and account, and answers each operation from it
 * or with a scripted failure. One mutex guards the items, the counters and the reading of the
 * scripted statuses, so calls may come from several threads. The counters include failed attempts,
 * which lets a test tell "tried and refused" from "not tried".
 */
#include "support/doubles/InMemoryKeychain.h"

namespace fw {

namespace {
// Non-success results carry the same fixed text, so tests tell failures apart by status.
KeychainResult result(KeychainStatus status, QByteArray data = {})
{
    return KeychainResult{status, std::move(data),
                          status == KeychainStatus::success ? QString() : QStringLiteral("scripted")};
}
} // namespace

KeychainResult InMemoryKeychain::read(const QString& service, const QString& account)
{
    std::lock_guard lock(m_mutex);
    if (failReads)
        return result(*failReads);
    const auto found = m_items.constFind(Key(service, account));
    if (found == m_items.cend())
        return result(KeychainStatus::itemNotFound);
    return result(KeychainStatus::success, *found);
}

KeychainResult InMemoryKeychain::add(const QString& service, const QString& account, const QByteArray& data)
{
    std::function<void(InMemoryKeychain&)> hook;
    {
        std::lock_guard lock(m_mutex);
        // Taking the hook out under the lock makes it run once, even when the hook itself calls
        // add().
        hook = std::exchange(beforeNextAdd, nullptr);
    }
    // Runs without the lock: the mutex is not recursive, so a hook that calls setItem() would
    // deadlock under it.
    if (hook)
        hook(*this);
    std::lock_guard lock(m_mutex);
    ++m_adds;
    if (failAdds)
        return result(*failAdds);
    // Looked up after the hook, so an item the hook stored gives duplicateItem here.
    if (m_items.contains(Key(service, account)))
        return result(KeychainStatus::duplicateItem);
    m_items.insert(Key(service, account), data);
    return result(KeychainStatus::success);
}

KeychainResult InMemoryKeychain::write(const QString& service, const QString& account, const QByteArray& data)
{
    std::lock_guard lock(m_mutex);
    ++m_writes;
    if (failWrites)
        return result(*failWrites);
    // Unlike add(), this replaces an existing item.
    m_items.insert(Key(service, account), data);
    return result(KeychainStatus::success);
}

KeychainResult InMemoryKeychain::remove(const QString& service, const QString& account)
{
    std::lock_guard lock(m_mutex);
    return result(m_items.remove(Key(service, account)) ? KeychainStatus::success
                                                        : KeychainStatus::itemNotFound);
}

void InMemoryKeychain::setItem(const QString& service, const QString& account, const QByteArray& data)
{
    std::lock_guard lock(m_mutex);
    m_items.insert(Key(service, account), data);
}

std::optional<QByteArray> InMemoryKeychain::item(const QString& service, const QString& account) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_items.constFind(Key(service, account));
    if (found == m_items.cend())
        return std::nullopt;
    return *found;
}

int InMemoryKeychain::addCount() const
{
    std::lock_guard lock(m_mutex);
    return m_adds;
}

int InMemoryKeychain::writeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_writes;
}

} // namespace fw
