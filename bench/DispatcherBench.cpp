#include <benchmark/benchmark.h>

#include "platform/ui/core/CoreDispatcher.h"

using namespace Windows::UI::Core;

namespace {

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
    state.SetItemsProcessed(state.iterations() * batch);
    dispatcher->Shutdown();
    CoreDispatcher::ClearForCurrentThread();
}
BENCHMARK(PostAndRun)->Arg(1)->Arg(64)->Arg(1024);

}  // namespace
