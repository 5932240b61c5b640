#pragma once

// The simulated backend's own thread (its "platform thread"): runs posted work one item at a
// time, in posting order. Watcher reports and completions of operations run here, never on the
// thread that scripted them, so code under test sees the threading of a real backend.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Backends::Simulated {

class BackendThread {
  public:
    using Work = std::function<void()>;

    // Starts the thread.
    BackendThread();
    // Stops the thread (see Stop).
    ~BackendThread();
    BackendThread(const BackendThread&) = delete;
    BackendThread& operator=(const BackendThread&) = delete;

    // Any thread. Queues `work` behind everything posted before it; false once Stop has begun
    // (the work is then dropped). An error escaping `work` goes to the unhandled-error path.
    bool Post(Work work);

    // Any thread but this one (raises std::logic_error there). Returns when nothing is queued
    // or running; at once after Stop.
    void Drain() const;
    bool IsIdle() const;
    // How many work items have run to their end; grows by one per item.
    std::uint64_t ItemsRun() const;

    std::thread::id Id() const noexcept { return id_; }
    bool IsCurrent() const noexcept { return std::this_thread::get_id() == id_; }

    // Any thread but this one. Drops the work still queued (it never runs), runs `last` on this
    // thread, and joins it. Idempotent: a later call only waits for the first to end.
    void Stop(Work last = {});

  private:
    void Loop();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Work> queue_;
    Work last_;
    bool running_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    std::uint64_t itemsRun_ = 0;
    std::mutex joinMutex_;
    std::thread thread_;
    std::thread::id id_;
};

}  // namespace Backends::Simulated
