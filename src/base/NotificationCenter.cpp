/*
 * Keeps the observers as shared entries in one mutex-guarded list. A post copies the entries of
 * the matching name under the lock and calls their handlers after releasing it, so a handler may
 * itself add, dispose or post without deadlock. An observer added during a post first hears the
 * next one.
 */
#include "base/NotificationCenter.h"

#include <atomic>
#include <mutex>
#include <QObject>
#include <vector>

namespace fw {

namespace {
struct Entry
{
    QString name;
    NotificationCenter::Handler handler;
    std::atomic<bool> alive{true};
};
} // namespace

struct NotificationCenter::State
{
    std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter()
    : m_state(std::make_shared<State>())
{}

NotificationCenter::~NotificationCenter() = default;

Disposable NotificationCenter::addObserver(const QString& name, Handler handler, QObject* context)
{
    auto entry = std::make_shared<Entry>();
    entry->name = name;
    entry->handler = std::move(handler);
    {
        std::lock_guard lock(m_state->mutex);
        m_state->entries.push_back(entry);
    }
    // Weak, so a Disposable that outlives the centre neither keeps the list alive nor touches a
    // destroyed one.
    std::weak_ptr<State> weakState = m_state;
    Disposable disposable([weakState, entry] {
        // Cleared before the erase: a post may already have copied this entry, and the flag is
        // what makes its loop skip it.
        entry->alive = false;
        if (auto state = weakState.lock()) {
            std::lock_guard lock(state->mutex);
            std::erase(state->entries, entry);
        }
    });
    if (context)
        QObject::connect(context, &QObject::destroyed, [disposable] { disposable.dispose(); });
    return disposable;
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo)
{
    std::vector<std::shared_ptr<Entry>> matching;
    {
        std::lock_guard lock(m_state->mutex);
        for (const auto& entry : m_state->entries) {
            if (entry->name == name)
                matching.push_back(entry);
        }
    }
    const Notification notification{name, userInfo};
    for (const auto& entry : matching) {
        if (entry->alive)
            entry->handler(notification);
    }
}

} // namespace fw
