#pragma once

#include "base/Disposable.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace fw {

// The observers of one relay or subject. Delivery happens outside the lock on a snapshot, so an
// observer may subscribe, dispose or publish again from inside its callback; a disposed observer is
// never called afterwards, not even from a snapshot taken before it was disposed.
template<typename T> class ObserverList final
{
public:
    using Observer = std::function<void(const T&)>;

    // Adds `observer`; `onAdded` runs under the list's lock right after, which lets a behaviour relay
    // replay its current value before any newer value can reach the new observer.
    Disposable add(Observer observer, const std::function<void(const Observer&)>& onAdded = {})
    {
        auto entry = std::make_shared<Entry>();
        entry->observer = std::move(observer);
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(entry);
            if (onAdded)
                onAdded(entry->observer);
        }
        std::weak_ptr<ObserverList> weakList = m_self;
        return Disposable([weakList, entry] {
            entry->alive = false;
            if (auto list = weakList.lock())
                list->remove(entry);
        });
    }

    void deliver(const T& value)
    {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(m_mutex);
            snapshot = m_entries;
        }
        for (const auto& entry : snapshot) {
            if (entry->alive)
                entry->observer(value);
        }
    }

    std::recursive_mutex& mutex() { return m_mutex; }

    static std::shared_ptr<ObserverList> create()
    {
        auto list = std::shared_ptr<ObserverList>(new ObserverList);
        list->m_self = list;
        return list;
    }

private:
    struct Entry
    {
        Observer observer;
        std::atomic<bool> alive{true};
    };

    ObserverList() = default;

    void remove(const std::shared_ptr<Entry>& entry)
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_entries, entry);
    }

    std::recursive_mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
    std::weak_ptr<ObserverList> m_self;
};

} // namespace fw
