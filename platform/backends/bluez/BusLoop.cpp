/*
 * Runs one thread that goes round posted tasks, due timers and bus messages, then sleeps in poll
 * until there is more. Other threads reach it through a locked queue and an eventfd that ends the
 * sleep. The bus pointer and the timers belong to the loop thread and have no lock, so they are
 * touched from setup, tasks and callbacks there.
 */
#include "platform/backends/bluez/BusLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <sdbus-c++/sdbus-c++.h>
#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Backends::Bluez {

BusLoop::BusLoop() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeFd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

BusLoop::~BusLoop() {
    Stop();
    close(wakeFd_);
}

void BusLoop::Start(Task setup, Task teardown) {
    thread_ = std::thread(
        [this, setup = std::move(setup), teardown = std::move(teardown)] { Run(setup, teardown); });
}

bool BusLoop::Post(Task task) {
    {
        // Checking and queueing under one lock means an accepted task is run: the loop ends only
        // once it sees stopping_ with an empty queue.
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        tasks_.push_back(std::move(task));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
    return true;
}

void BusLoop::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
    // A second Stop finds nothing to join. The loop thread must not call this, as it cannot join
    // itself.
    if (thread_.joinable())
        thread_.join();
}

bool BusLoop::IsStopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void BusLoop::Attach(sdbus::IConnection& bus, Task onLost) {
    loopThread_.Check();
    bus_ = &bus;
    onBusLost_ = std::move(onLost);
}

BusLoop::TimerId BusLoop::AddTimer(Clock::duration delay, Task task) {
    loopThread_.Check();
    const TimerId id = ++nextTimer_;
    timers_.emplace(id, std::make_pair(Clock::now() + delay, std::move(task)));
    return id;
}

void BusLoop::CancelTimer(TimerId id) {
    loopThread_.Check();
    timers_.erase(id);
}

void BusLoop::Run(const Task& setup, const Task& teardown) {
    // Comes before setup, which may already call Attach or AddTimer, and those check the thread.
    loopThread_.Rebind();
    setup();
    while (RunTasks()) {
        RunDueTimers();
        ProcessBus();
        WaitForWork();
    }
    // Tasks posted before Stop still run, so nothing posted is dropped unanswered.
    RunTasks();
    teardown();
    // Timers still waiting are dropped without being run.
    timers_.clear();
}

bool BusLoop::RunTasks() {
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty())
                return !stopping_;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Run without the lock, so a task may itself call Post.
        task();
    }
}

void BusLoop::RunDueTimers() {
    const auto now = Clock::now();
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->second.first > now) {
            ++it;
            continue;
        }
        // Taken out and erased before it runs, since the task may change the map; for the same
        // reason the search restarts from the beginning.
        Task task = std::move(it->second.second);
        timers_.erase(it);
        task();  // may add or cancel timers
        it = timers_.begin();
    }
}

void BusLoop::ProcessBus() {
    if (!bus_)
        return;
    try {
        while (bus_->processPendingRequest()) {
        }
    } catch (const sdbus::Error&) {
        // Cleared before the handler runs, so a bus it attaches is kept and the lost one is not
        // polled again.
        bus_ = nullptr;
        if (auto lost = std::exchange(onBusLost_, nullptr))
            lost();
    }
}

void BusLoop::WaitForWork() {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {-1, 0, 0}};
    int timeoutMs = -1;
    if (bus_) {
        const auto data = bus_->getEventLoopPollData();
        fds[1] = {data.fd, data.events, 0};
        timeoutMs = data.getPollTimeout();
    }
    if (!timers_.empty()) {
        auto next = std::min_element(timers_.begin(), timers_.end(), [](auto& a, auto& b) {
                        return a.second.first < b.second.first;
                    })->second.first;
        // Rounded up, so a timer due in 0.4 ms waits 1 ms instead of spinning at 0. Overdue timers
        // clamp to 0, and one 90 s away wakes the loop at 60 s, which then waits the rest.
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
        const int timerMs = static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
        timeoutMs = timeoutMs < 0 ? timerMs : std::min(timeoutMs, timerMs);
    }
    {
        std::lock_guard lock(mutex_);
        if (!tasks_.empty() || stopping_)
            timeoutMs = 0;
    }
    poll(fds, bus_ ? 2 : 1, timeoutMs);
    std::uint64_t count;
    // Resets the eventfd, or poll would return at once from then on. One read takes several wakes
    // together, which loses nothing because RunTasks empties the queue before the next wait.
    [[maybe_unused]] auto got = read(wakeFd_, &count, sizeof count);
}

}  // namespace Backends::Bluez
