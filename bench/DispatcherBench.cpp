#include <benchmark/benchmark.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ui/core/CoreDispatcher.h"

using namespace Windows::UI::Core;

namespace {

// The least a queue of posted work can do: a mutex, a deque, and a shared completion flag per
// post. The dispatcher is measured against it in the same run.
class MinimalQueue {
  public:
    struct Action {
        std::atomic<bool> done{false};
    };

    std::shared_ptr<Action> Post(std::function<void()> handler) {
        auto action = std::make_shared<Action>();
        std::lock_guard lock(mutex_);
        items_.emplace_back(std::move(handler), action);
        return action;
    }

    bool RunOne() {
        std::pair<std::function<void()>, std::shared_ptr<Action>> item;
        {
            std::lock_guard lock(mutex_);
            if (items_.empty())
                return false;
            item = std::move(items_.front());
            items_.pop_front();
        }
        item.first();
        item.second->done.store(true, std::memory_order_release);
        return true;
    }

  private:
    std::mutex mutex_;
    std::deque<std::pair<std::function<void()>, std::shared_ptr<Action>>> items_;
};

void ReportPerPost(benchmark::State& state, std::int64_t batch) {
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["per_post"] =
        benchmark::Counter(static_cast<double>(state.iterations() * batch),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Posts a batch of handlers from the UI thread and runs them: queueing, the action each post
// returns, and running in order.
void PostAndRun(benchmark::State& state) {
    auto dispatcher = CoreDispatcher::CreateForCurrentThread();
    const auto batch = state.range(0);
    std::int64_t ran = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i)
            dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&ran] { ++ran; });
        dispatcher->RunUntilIdle();
    }
    benchmark::DoNotOptimize(ran);
    ReportPerPost(state, batch);
    dispatcher->Shutdown();
    CoreDispatcher::ClearForCurrentThread();
}
BENCHMARK(PostAndRun)->Arg(1)->Arg(64)->Arg(1024);

// The same batches through the minimal queue: the baseline PostAndRun is read against.
void PostAndRunMinimalQueue(benchmark::State& state) {
    MinimalQueue queue;
    const auto batch = state.range(0);
    std::int64_t ran = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i)
            queue.Post([&ran] { ++ran; });
        while (queue.RunOne()) {
        }
    }
    benchmark::DoNotOptimize(ran);
    ReportPerPost(state, batch);
}
BENCHMARK(PostAndRunMinimalQueue)->Arg(1)->Arg(64)->Arg(1024);

// As PostAndRun, with the poster holding every action until the batch ran, as a caller that
// awaits them does: each action is then completed.
void PostAndRunHoldingTheActions(benchmark::State& state) {
    auto dispatcher = CoreDispatcher::CreateForCurrentThread();
    const auto batch = state.range(0);
    std::vector<Windows::Foundation::Ref<Windows::Foundation::IAsyncAction>> held;
    held.reserve(static_cast<std::size_t>(batch));
    std::int64_t ran = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i)
            held.push_back(dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&ran] { ++ran; }));
        dispatcher->RunUntilIdle();
        held.clear();
    }
    benchmark::DoNotOptimize(ran);
    ReportPerPost(state, batch);
    dispatcher->Shutdown();
    CoreDispatcher::ClearForCurrentThread();
}
BENCHMARK(PostAndRunHoldingTheActions)->Arg(64)->Arg(1024);

void PostAndRunHoldingTheActionsMinimalQueue(benchmark::State& state) {
    MinimalQueue queue;
    const auto batch = state.range(0);
    std::vector<std::shared_ptr<MinimalQueue::Action>> held;
    held.reserve(static_cast<std::size_t>(batch));
    std::int64_t ran = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i)
            held.push_back(queue.Post([&ran] { ++ran; }));
        while (queue.RunOne()) {
        }
        held.clear();
    }
    benchmark::DoNotOptimize(ran);
    ReportPerPost(state, batch);
}
BENCHMARK(PostAndRunHoldingTheActionsMinimalQueue)->Arg(64)->Arg(1024);

}  // namespace
