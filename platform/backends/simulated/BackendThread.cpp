/*
 * Runs posted work one item at a time on a single thread, with one mutex and one condition
 * variable shared by both sides. Post queues and wakes the loop; the loop runs each item unlocked,
 * then wakes whoever waits in Drain. Stop sets a flag that the loop checks before the queue, so
 * work still queued is discarded, the work given to Stop runs last, and the thread ends.
 */
#include "platform/backends/simulated/BackendThread.h"

#include <stdexcept>
#include <utility>

#include "platform/foundation/UnhandledError.h"

namespace Backends::Simulated {

BackendThread::BackendThread() {
    thread_ = std::thread([this] { Loop(); });
    id_ = thread_.get_id();
}

BackendThread::~BackendThread() {
    Stop();
}

bool BackendThread::Post(Work work) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        queue_.push_back(std::move(work));
    }
    // Drain waits on the same variable, so waking just one waiter could miss the loop.
    changed_.notify_all();
    return true;
}

void BackendThread::Drain() const {
    if (IsCurrent())
        throw std::logic_error("Drain called on the simulated backend's own thread");
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_ || (queue_.empty() && !running_); });
}

bool BackendThread::IsIdle() const {
    std::lock_guard lock(mutex_);
    return finished_ || (queue_.empty() && !running_);
}

std::uint64_t BackendThread::ItemsRun() const {
    std::lock_guard lock(mutex_);
    return itemsRun_;
}

void BackendThread::Stop(Work last) {
    if (IsCurrent())
        throw std::logic_error("Stop called on the simulated backend's own thread");
    // A second caller blocks here until the first has joined, then finds stopping_ set and
    // returns.
    std::lock_guard join(joinMutex_);
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
        last_ = std::move(last);
    }
    changed_.notify_all();
    thread_.join();
}

void BackendThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            break;
        Work work = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        Windows::Foundation::InvokeAppCode(work);
        work = nullptr;  // what the work held goes before the thread counts as idle
        lock.lock();
        running_ = false;
        ++itemsRun_;
        changed_.notify_all();
    }
    // Moved out so that the work is destroyed unlocked: a destructor that calls Post would
    // otherwise block on mutex_.
    std::deque<Work> dropped = std::move(queue_);
    Work last = std::move(last_);
    lock.unlock();
    dropped.clear();
    if (last)
        Windows::Foundation::InvokeAppCode(last);
    last = nullptr;
    lock.lock();
    finished_ = true;
    changed_.notify_all();
}

}  // namespace Backends::Simulated
