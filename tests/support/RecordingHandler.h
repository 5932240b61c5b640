#pragma once

// A handler that records its calls, for tests of events: how many, with which arguments, on
// which thread. Safe to call from any thread while the test reads. The handler it gives may
// outlive the RecordingHandler (as a subscription may): it then records nothing, and the
// records, which may hold the event's sender, are released with the RecordingHandler, so a
// recorded sender that holds the handler is no reference cycle.
//
//   RecordingHandler<const Ref<DeviceWatcher>&, const Ref<DeviceInformation>&> added;
//   watcher->Added(added.Handler());
//   ... backend.Drain();
//   EXPECT_EQ(added.Count(), 1u);
//   EXPECT_EQ(added.LastArg<1>()->Id(), u"a");

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Event.h"

namespace Vantorel::Testing {

template <class... Args>
class RecordingHandler {
  public:
    using Arguments = std::tuple<std::decay_t<Args>...>;
    struct Record {
        Arguments args;
        std::thread::id thread;
    };

    RecordingHandler() = default;
    ~RecordingHandler() {
        std::lock_guard lock(state_->mutex);
        state_->closed = true;
        state_->records.clear();
        state_->action = nullptr;
    }
    RecordingHandler(const RecordingHandler&) = delete;
    RecordingHandler& operator=(const RecordingHandler&) = delete;

    // A handler to subscribe: records the call, then runs the action set by Then (if any) with
    // the same arguments, so a test can make a handler fail or act.
    std::function<void(Args...)> Handler() const {
        return [state = state_](Args... args) {
            std::function<void(Args...)> action;
            {
                std::lock_guard lock(state->mutex);
                if (state->closed)
                    return;
                state->records.push_back({Arguments(args...), std::this_thread::get_id()});
                action = state->action;
            }
            if (action)
                action(args...);
        };
    }

    void Then(std::function<void(Args...)> action) {
        std::lock_guard lock(state_->mutex);
        state_->action = std::move(action);
    }

    std::size_t Count() const {
        std::lock_guard lock(state_->mutex);
        return state_->records.size();
    }

    std::vector<Record> Records() const {
        std::lock_guard lock(state_->mutex);
        return state_->records;
    }

    // The last call's arguments; std::logic_error when there was none.
    Arguments Last() const {
        std::lock_guard lock(state_->mutex);
        if (state_->records.empty())
            throw std::logic_error("the handler was never called");
        return state_->records.back().args;
    }

    template <std::size_t I>
    std::tuple_element_t<I, Arguments> LastArg() const {
        return std::get<I>(Last());
    }

    // The threads the calls ran on, in call order.
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(state_->mutex);
        std::vector<std::thread::id> threads;
        threads.reserve(state_->records.size());
        for (const Record& record : state_->records)
            threads.push_back(record.thread);
        return threads;
    }

  private:
    struct State {
        mutable std::mutex mutex;
        std::vector<Record> records;
        std::function<void(Args...)> action;
        bool closed = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// For the platform's typed events (sender, arguments).
template <class TSender, class TArgs>
using TypedRecordingHandler = RecordingHandler<const Windows::Foundation::Ref<TSender>&,
                                               const Windows::Foundation::Ref<TArgs>&>;

}  // namespace Vantorel::Testing
