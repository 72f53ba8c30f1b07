#pragma once

#include <chrono>
#include <functional>

namespace fw::MainQueue {

// Runs `fn` on the main (GUI) thread in a later turn of its event loop. Always queued, also when called
// on the main thread, and in first-in, first-out order: several orderings of the application rely on it.
void async(std::function<void()> fn);

// Runs `fn` on the main thread after `delay`, scaled through Clock.
void after(std::chrono::milliseconds delay, std::function<void()> fn);

bool isMainThread();

} // namespace fw::MainQueue
