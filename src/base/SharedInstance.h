#pragma once

#include <atomic>
#include <mutex>

namespace fw {

// The storage behind a `shared()` instance: made on first use (once, also when first asked for from two
// threads at a time) and kept for the process.
//
// Tests run many cases in one process, each with a fresh HOME and settings: resetForTesting() has the
// next use make a new instance from the environment as it is then. The instance it replaces is never
// destroyed, just as the application never destroys its shared instances: replies, timers and threads of
// the finished case may still reach it.
template<typename T> class SharedInstance final
{
public:
    constexpr SharedInstance() = default;
    SharedInstance(const SharedInstance&) = delete;
    SharedInstance& operator=(const SharedInstance&) = delete;

    // The instance, made by `make` (which returns a new T*) when there is none.
    template<typename Make> T& get(Make&& make)
    {
        if (T* instance = m_instance.load(std::memory_order_acquire))
            return *instance;
        std::lock_guard lock(m_mutex);
        if (T* instance = m_instance.load(std::memory_order_relaxed))
            return *instance;
        T* made = make();
        m_instance.store(made, std::memory_order_release);
        return *made;
    }

    // The instance when one was made, else nullptr.
    T* current() const { return m_instance.load(std::memory_order_acquire); }

    // `retire`, when given, quiets the replaced instance (stops its timers) so it acts no more.
    template<typename Retire> void resetForTesting(Retire&& retire)
    {
        std::lock_guard lock(m_mutex);
        if (T* replaced = m_instance.exchange(nullptr, std::memory_order_acq_rel))
            retire(*replaced);
    }
    void resetForTesting()
    {
        resetForTesting([](T&) {});
    }

private:
    std::atomic<T*> m_instance{nullptr};
    std::mutex m_mutex;
};

} // namespace fw
