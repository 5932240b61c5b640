#pragma once

// The backend's own thread: it owns one bus connection and runs its event loop, the tasks other
// threads post to it, and its timers. Everything that touches the connection runs here, so the
// connection is never shared between threads. The loop-only calls check their thread where
// thread checks are built in.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/foundation/ThreadAffinity.h"

namespace sdbus {
class IConnection;
}

namespace Backends::Bluez {

class BusLoop {
  public:
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;
    using TimerId = std::uint64_t;

    BusLoop();
    ~BusLoop();
    BusLoop(const BusLoop&) = delete;
    BusLoop& operator=(const BusLoop&) = delete;

    // Starts the thread: `setup` runs first, then the loop, then (after Stop) every task already
    // posted, then `teardown`. Called once.
    void Start(Task setup, Task teardown);
    // Queues a task for the loop thread; false once the loop is stopping.
    bool Post(Task task);
    // Ends the loop and joins the thread. Idempotent; not from the loop thread.
    void Stop();
    // Any thread: Stop has begun, so posts are refused.
    bool IsStopping() const;

    // Loop thread only. The loop processes `bus` until it fails; then `onLost` runs once.
    void Attach(sdbus::IConnection& bus, Task onLost);
    TimerId AddTimer(Clock::duration delay, Task task);
    void CancelTimer(TimerId id);

  private:
    void Run(const Task& setup, const Task& teardown);
    bool RunTasks();
    void RunDueTimers();
    void ProcessBus();
    void WaitForWork();

    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    int wakeFd_ = -1;
    std::thread thread_;

    // Loop thread only, from here on.
    Windows::Foundation::ThreadAffinity loopThread_;
    sdbus::IConnection* bus_ = nullptr;
    Task onBusLost_;
    std::map<TimerId, std::pair<Clock::time_point, Task>> timers_;
    TimerId nextTimer_ = 0;
};

}  // namespace Backends::Bluez
