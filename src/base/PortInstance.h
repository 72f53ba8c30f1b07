#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace fw {

// The process-wide implementation of a port (an interface of a lower folder that a higher one
// implements): a test may put its own in place, the application installs a factory at launch, and the
// first use makes the instance, or `Fallback` when no factory was installed. The instance is kept for the
// process and on purpose never destroyed: nothing of it may be torn down during static destruction,
// after the application object.
template<typename Port, typename Fallback> class PortInstance final
{
public:
    using Factory = std::function<Port*()>;

    void setFactory(Factory factory)
    {
        const std::lock_guard lock(m_mutex);
        m_factory = std::move(factory);
    }

    void setOverride(Port* port) { m_override.store(port); }

    // `onFallback` runs once when the fallback is made, e.g. to log that nothing was installed.
    Port& get(const std::function<void()>& onFallback)
    {
        if (Port* overridden = m_override.load())
            return *overridden;
        const std::lock_guard lock(m_mutex);
        if (!m_instance) {
            m_instance = m_factory ? m_factory() : nullptr;
            if (!m_instance) {
                onFallback();
                m_instance = new Fallback;
            }
        }
        return *m_instance;
    }

private:
    std::atomic<Port*> m_override{nullptr};
    std::mutex m_mutex;
    Factory m_factory;
    Port* m_instance = nullptr;
};

} // namespace fw
