/*
 * Listens on its own bus connection for the mock's signal and turns each one into an entry in
 * calls_. Record runs on the connection's event loop thread while tests call WaitFor and Calls
 * from theirs, so mutex_ guards the list and changed_ wakes the waiters.
 */
#pragma once

// Records the calls the fake BlueZ reports (org.freedesktop.DBus.Mock.MethodCalled) as they
// happen, so a test waits for a call it expects instead of polling for it.

#include <sdbus-c++/sdbus-c++.h>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/bluez/PrivateBus.h"

namespace Vantorel::Testing {

class MethodCallLog {
  public:
    struct Call {
        std::string path;
        std::string method;
        // Empty when the call had no arguments or its first one is not a string.
        std::string firstArgument;
    };

    explicit MethodCallLog(const PrivateBus& bus)
        : bus_(sdbus::createSessionBusConnectionWithAddress(bus.Address())) {
        match_ = bus_->addMatch(
            "type='signal',interface='org.freedesktop.DBus.Mock',member='MethodCalled'",
            [this](sdbus::Message& message) { Record(message); });
        bus_->enterEventLoopAsync();
    }
    ~MethodCallLog() {
        // The loop thread has to end first: mutex_, changed_ and calls_ are destroyed before bus_,
        // and Record uses them.
        bus_->leaveEventLoop();
        match_.reset();
    }

    // True once `method` was called on `path`, `count` times in all, before the deadline.
    bool WaitFor(const std::string& path, const std::string& method, std::size_t count = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        // The count covers the whole log, including calls recorded before the wait began: to wait
        // for a second identical call, pass 2, not 1 again.
        return changed_.wait_for(lock, timeout, [&] { return Count(path, method) >= count; });
    }
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

  private:
    // The caller must hold mutex_; WaitFor's predicate runs with it locked.
    std::size_t Count(const std::string& path, const std::string& method) const {
        std::size_t n = 0;
        for (const auto& call : calls_)
            n += call.path == path && call.method == method;
        return n;
    }
    void Record(sdbus::Message& message) {
        std::string method;
        std::vector<sdbus::Variant> args;
        // Extraction follows the order of the signal's body: the method name, then its arguments
        // as variants.
        message >> method >> args;
        Call call{message.getPath(), method, {}};
        if (!args.empty() && args.front().containsValueOfType<std::string>())
            call.firstArgument = args.front().get<std::string>();
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
        }
        changed_.notify_all();
    }

    std::unique_ptr<sdbus::IConnection> bus_;
    sdbus::Slot match_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
};

}  // namespace Vantorel::Testing
