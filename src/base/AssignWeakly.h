#pragma once

#include "base/Disposable.h"
#include "base/Observable.h"

#include <memory>
#include <QObject>
#include <QPointer>
#include <type_traits>

namespace fw {

// Writes every value of `source` into `member` of `object` while the object exists; once it is gone the
// values are dropped. The object is held weakly. The returned subscription ends the writing when
// disposed. Values are written on the thread that delivers them: deliver on the main thread when the
// object belongs to a view.
template<typename T, typename Object, typename Member>
Disposable assignWeakly(const Observable<T>& source, const std::shared_ptr<Object>& object,
                        Member Object::*member)
{
    std::weak_ptr<Object> weak = object;
    return source.subscribe([weak, member](const T& value) {
        if (auto target = weak.lock())
            (*target).*member = value;
    });
}

// The same for a QObject and one of its setters, e.g. assignWeakly(enabled, button, &QWidget::setEnabled).
template<typename T, typename Object, typename Owner, typename Argument>
requires std::is_base_of_v<QObject, Object> && std::is_base_of_v<Owner, Object>
    Disposable assignWeakly(const Observable<T>& source, Object* object, void (Owner::*setter)(Argument))
{
    QPointer<Object> weak(object);
    return source.subscribe([weak, setter](const T& value) {
        if (Object* target = weak.data())
            (target->*setter)(value);
    });
}

} // namespace fw
