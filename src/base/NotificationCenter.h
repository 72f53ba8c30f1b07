#pragma once

#include "base/Disposable.h"

#include <functional>
#include <memory>
#include <QString>
#include <QVariantMap>

class QObject;

namespace fw {

struct Notification
{
    QString name;
    QVariantMap userInfo;
};

// Named notifications with user information, delivered synchronously on the posting thread to every
// observer of that name, in the order the observers were added.
class NotificationCenter final
{
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Observes `name` until the result is disposed or `context` (when given) is destroyed.
    Disposable addObserver(const QString& name, Handler handler, QObject* context = nullptr);
    void post(const QString& name, const QVariantMap& userInfo = {});

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace fw
