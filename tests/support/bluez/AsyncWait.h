#pragma once

// Waits, with a deadline, for an asynchronous action or operation to finish, whatever the
// thread that finishes it.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/foundation/Async.h"

namespace Vantorel::Testing {

template <class Op>
bool FinishesWithin(const Windows::Foundation::Ref<Op>& op,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    struct Done {
        std::mutex mutex;
        std::condition_variable changed;
        bool finished = false;
    };
    auto done = std::make_shared<Done>();
    [](Windows::Foundation::Ref<Op> awaited,
       std::shared_ptr<Done> state) -> Windows::Foundation::fire_and_forget {
        try {
            co_await awaited;
        } catch (...) {
        }
        {
            std::lock_guard lock(state->mutex);
            state->finished = true;
        }
        state->changed.notify_all();
    }(op, done);
    std::unique_lock lock(done->mutex);
    return done->changed.wait_for(lock, timeout, [&] { return done->finished; });
}

}  // namespace Vantorel::Testing
