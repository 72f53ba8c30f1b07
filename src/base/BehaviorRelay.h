#pragma once

#include "base/Observable.h"
#include "base/ObserverList.h"

#include <mutex>

namespace fw {

// A current value that subscribers receive at once and then on every change. Reads are thread-safe;
// `accept` delivers on the calling thread.
template<typename T> class BehaviorRelay final
{
public:
    explicit BehaviorRelay(T initial = T())
        : m_core(std::make_shared<Core>(std::move(initial)))
    {}

    T value() const
    {
        std::lock_guard lock(m_core->observers->mutex());
        return m_core->value;
    }

    void accept(T value)
    {
        {
            std::lock_guard lock(m_core->observers->mutex());
            m_core->value = value;
        }
        m_core->observers->deliver(value);
    }

    Observable<T> asObservable() const
    {
        auto core = m_core;
        return Observable<T>([core](typename Observable<T>::Observer observer) {
            return core->observers->add(std::move(observer),
                                        [&core](const auto& added) { added(core->value); });
        });
    }

private:
    struct Core
    {
        explicit Core(T initial)
            : value(std::move(initial))
        {}
        T value;
        std::shared_ptr<ObserverList<T>> observers = ObserverList<T>::create();
    };
    std::shared_ptr<Core> m_core;
};

} // namespace fw
