#include <benchmark/benchmark.h>

#include "platform/foundation/Async.h"

using namespace Windows::Foundation;

namespace {

fire_and_forget AwaitCompleted(Ref<IAsyncOperation<int>> op, int& out) {
    out += co_await op;
}

// A co_await on an operation that has already completed: the coroutine goes on at once.
void AwaitACompletedOperation(benchmark::State& state) {
    auto op = make<IAsyncOperation<int>>();
    op->Complete(1);
    int sum = 0;
    for (auto _ : state)
        AwaitCompleted(op, sum);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AwaitACompletedOperation);

}  // namespace
