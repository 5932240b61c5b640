/*
 * Checks that completing an awaited operation does not resume the coroutine at once. The
 * resumption is queued on the dispatcher of the awaiting thread, so result stays 0 until
 * RunUntilIdle drains the queue and 7 is stored.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Async.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/ObservableVector.h"
#include "platform/ui/core/CoreDispatcher.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Core;

namespace {
fire_and_forget AwaitAndRecord(Ref<IAsyncOperation<int>> op, int& out) { out = co_await op; }
}  // namespace

TEST(AsyncSmoke, ResumesThroughTheDispatcherOfTheThreadThatAwaited) {
    auto dispatcher = CoreDispatcher::CreateForCurrentThread();
    auto op = make<IAsyncOperation<int>>();
    int result = 0;
    AwaitAndRecord(op, result);
    op->Complete(7);
    EXPECT_EQ(result, 0);
    dispatcher->RunUntilIdle();
    EXPECT_EQ(result, 7);
    dispatcher->Shutdown();
}
