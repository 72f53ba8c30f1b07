#pragma once

#include "base/Observable.h"
#include "base/ObserverList.h"

namespace fw {

// Passes each value to the observers subscribed at that moment; keeps nothing for later ones.
template<typename T> class PublishSubject final
{
public:
    void onNext(const T& value) { m_observers->deliver(value); }

    Observable<T> asObservable() const
    {
        auto observers = m_observers;
        return Observable<T>([observers](typename Observable<T>::Observer observer) {
            return observers->add(std::move(observer));
        });
    }

private:
    std::shared_ptr<ObserverList<T>> m_observers = ObserverList<T>::create();
};

} // namespace fw
