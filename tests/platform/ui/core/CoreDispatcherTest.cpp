/*
 * Pins down how CoreDispatcher orders posts, finishes the action that each post returns, shuts
 * down and guards its thread. Tests on the OnUiThread fixture use the test's own thread as the UI
 * thread and pump the queue by hand, so their order is fixed. Tests with a UiThread run the loop
 * on a second thread and must go through Wait, WaitIdle or a latch before they read what handlers
 * wrote.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Async.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "support/AwaitAndLog.h"
#include "support/ErrorRaisedBy.h"
#include "support/OnUiThread.h"
#include "support/UiThread.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Core;
using Vantorel::Testing::AwaitAndLog;
using Vantorel::Testing::CodeRaisedBy;
using Vantorel::Testing::OnUiThread;
using Vantorel::Testing::UiThread;

// The order of the values carries meaning: a larger one runs earlier, so High at 1 comes first and
// Idle at -2 last.
static_assert(static_cast<int>(CoreDispatcherPriority::Idle) == -2);
static_assert(static_cast<int>(CoreDispatcherPriority::Low) == -1);
static_assert(static_cast<int>(CoreDispatcherPriority::Normal) == 0);
static_assert(static_cast<int>(CoreDispatcherPriority::High) == 1);

namespace {
using ADispatcher = OnUiThread;

// GetResults on a failed action throws its stored error, which CodeRaisedBy turns into a code to
// compare.
HResult CodeOfFailure(const Ref<IAsyncAction>& action) {
    return CodeRaisedBy([&] { action->GetResults(); });
}
}  // namespace

TEST_F(ADispatcher, RunsHigherPrioritiesFirstAndOnePriorityInPostingOrder) {
    const struct {
        CoreDispatcherPriority priority;
        const char* name;
    } posts[] = {
        {CoreDispatcherPriority::Low, "low1"},       {CoreDispatcherPriority::Normal, "normal1"},
        {CoreDispatcherPriority::Idle, "idle1"},     {CoreDispatcherPriority::High, "high1"},
        {CoreDispatcherPriority::Normal, "normal2"}, {CoreDispatcherPriority::High, "high2"},
        {CoreDispatcherPriority::Low, "low2"},       {CoreDispatcherPriority::Idle, "idle2"},
    };
    std::vector<std::string> log;
    for (const auto& post : posts)
        dispatcher->RunAsync(post.priority, [&log, name = post.name] { log.push_back(name); });

    // Posting only queues, so all eight items are waiting when the first is picked: "idle1" went
    // in third and comes out seventh.
    dispatcher->RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"high1", "high2", "normal1", "normal2", "low1", "low2",
                                             "idle1", "idle2"}));
}

// The next item is chosen afresh after each handler, not taken from a batch. While "first" runs,
// "second" already waits at Normal; the nested High post goes ahead of it and the nested Low post
// behind it.
TEST_F(ADispatcher, LetsAHighPriorityPostOvertakeQueuedWork) {
    std::vector<std::string> log;
    dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&] {
        log.push_back("first");
        dispatcher->RunAsync(CoreDispatcherPriority::Low, [&] { log.push_back("low"); });
        dispatcher->RunAsync(CoreDispatcherPriority::High, [&] { log.push_back("high"); });
    });
    dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&] { log.push_back("second"); });
    dispatcher->RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "high", "second", "low"}));
}

TEST_F(ADispatcher, CompletesTheActionOnlyAfterTheHandlerRan) {
    bool ran = false;
    auto action = dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&] { ran = true; });
    // A post from the UI thread itself is queued too and not run inline, so the action has not
    // finished yet.
    EXPECT_EQ(action->Status(), AsyncStatus::Started);
    EXPECT_TRUE(dispatcher->RunOne());
    EXPECT_TRUE(ran);
    EXPECT_EQ(action->Status(), AsyncStatus::Completed);
    EXPECT_FALSE(dispatcher->RunOne());
}

// A handler's error does not escape from RunUntilIdle. It is stored in the action, and GetResults
// throws it with the same code.
TEST_F(ADispatcher, FailsTheActionWithTheHandlersError) {
    auto action = dispatcher->RunAsync(CoreDispatcherPriority::Normal,
                                       [] { ThrowError(HResults::E_ACCESSDENIED, "Denied."); });
    dispatcher->RunUntilIdle();
    EXPECT_EQ(action->Status(), AsyncStatus::Error);
    EXPECT_EQ(CodeOfFailure(action), HResults::E_ACCESSDENIED);
}

// Shutdown affects posts on both sides of it: the queued one is dropped, and a later RunAsync does
// not throw but returns an action that has failed.
TEST_F(ADispatcher, FailsDroppedAndLaterPostsWithDisconnectedAfterShutdown) {
    bool ran = false;
    auto queued = dispatcher->RunAsync(CoreDispatcherPriority::Idle, [&] { ran = true; });
    dispatcher->Shutdown();
    auto late = dispatcher->RunAsync(CoreDispatcherPriority::High, [&] { ran = true; });

    EXPECT_TRUE(dispatcher->IsShutDown());
    EXPECT_FALSE(dispatcher->RunOne());
    EXPECT_FALSE(ran);
    EXPECT_EQ(CodeOfFailure(queued), HResults::RPC_E_DISCONNECTED);
    EXPECT_EQ(CodeOfFailure(late), HResults::RPC_E_DISCONNECTED);
    dispatcher->Shutdown();  // idempotent
}

// The queued item keeps an action alive that its caller let go of at once: the handler still
// runs (or is dropped at shutdown), its captures go, and the action is freed (the sanitizer
// runs catch a leak or a second free).
TEST(AQueuedAction, RunsOrIsDroppedWhenItsCallerLetGoOfIt) {
    const struct {
        const char* name;
        bool throws;
        bool shutDown;
    } cases[] = {
        {"runs", false, false},
        {"throws", true, false},
        {"dropped at shutdown", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dispatcher = CoreDispatcher::CreateForCurrentThread();
        // The use count shows whether the handler still exists: its copy of the pointer raises the
        // count, which must be back at 1 once the item has run, thrown or been dropped.
        auto capture = std::make_shared<int>(0);
        bool ran = false;
        dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&ran, capture, throws = c.throws] {
            ran = true;
            if (throws)
                ThrowError(HResults::E_FAIL, "Failed.");
        });
        if (c.shutDown)
            dispatcher->Shutdown();
        else
            dispatcher->RunUntilIdle();
        EXPECT_EQ(ran, !c.shutDown);
        EXPECT_EQ(capture.use_count(), 1);
        EXPECT_TRUE(dispatcher->IsIdle());
        dispatcher->Shutdown();
        // The next round creates a dispatcher on this same thread, so the thread has to give up
        // the current one first.
        CoreDispatcher::ClearForCurrentThread();
    }
}

// A caller may finish its action before the handler ran: the handler still runs, and the
// caller's outcome stands.
TEST_F(ADispatcher, KeepsTheOutcomeACallerGaveItsQueuedAction) {
    bool ran = false;
    auto cancelled = dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&] { ran = true; });
    auto failed = dispatcher->RunAsync(CoreDispatcherPriority::Idle, [] {});
    EXPECT_TRUE(cancelled->Cancel());
    EXPECT_TRUE(failed->Fail(HResults::E_ACCESSDENIED, "Denied."));
    // Takes the Normal item, whose handler runs although its action is already Canceled. The Idle
    // item stays queued for Shutdown, whose RPC_E_DISCONNECTED must not replace the E_ACCESSDENIED
    // set above.
    dispatcher->RunOne();
    dispatcher->Shutdown();  // drops the failed one

    EXPECT_TRUE(ran);
    EXPECT_EQ(cancelled->Status(), AsyncStatus::Canceled);
    EXPECT_EQ(CodeOfFailure(failed), HResults::E_ACCESSDENIED);
}

// Bad arguments are raised by RunAsync itself, not through an action, and leave nothing queued.
// The value 7 lies outside the range -2 to 1 of the known priorities.
TEST_F(ADispatcher, RefusesAnEmptyHandlerAndAnUnknownPriority) {
    const struct {
        CoreDispatcherPriority priority;
        DispatchedHandler handler;
    } cases[] = {
        {CoreDispatcherPriority::Normal, nullptr},
        {static_cast<CoreDispatcherPriority>(7), [] {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeRaisedBy([&] { dispatcher->RunAsync(c.priority, c.handler); }),
                  HResults::E_INVALIDARG);
    }
    EXPECT_TRUE(dispatcher->IsIdle());
}

TEST_F(ADispatcher, GrantsThreadAccessToItsUiThreadOnly) {
    EXPECT_TRUE(dispatcher->HasThreadAccess());
    EXPECT_EQ(CoreDispatcher::ForCurrentThread(), dispatcher);
    std::thread([&] {
        EXPECT_FALSE(dispatcher->HasThreadAccess());
        EXPECT_EQ(CoreDispatcher::ForCurrentThread(), nullptr);
    }).join();
}

TEST_F(ADispatcher, CountsANestedRunAsBusyUntilTheOuterHandlerReturns) {
    bool idleInside = true;
    dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&] {
        dispatcher->RunAsync(CoreDispatcherPriority::Normal, [] {});
        // The nested run empties the queue, but the outer handler is still on the stack, so the
        // dispatcher is not idle. idleInside starts as true so that the test also fails if the
        // handler never gets this far.
        dispatcher->RunUntilIdle();
        idleInside = dispatcher->IsIdle();
    });
    dispatcher->RunUntilIdle();
    EXPECT_FALSE(idleInside);
    EXPECT_TRUE(dispatcher->IsIdle());
}

// The queue is not pumped here, so both wakes come from the posts themselves. One post is made on
// another thread, hence the atomic counter.
TEST_F(ADispatcher, CallsItsWakeHookOnEveryAcceptedPost) {
    std::atomic<int> wakes = 0;
    dispatcher->SetWakeHook([&] { ++wakes; });
    dispatcher->RunAsync(CoreDispatcherPriority::Normal, [] {});
    std::thread([&] { dispatcher->RunAsync(CoreDispatcherPriority::Low, [] {}); }).join();
    EXPECT_EQ(wakes, 2);
}

// The thread ends with neither a run nor a Shutdown. The action outlives it in the test's
// reference and must end as failed, or anyone waiting on it would wait forever.
TEST(ADispatcherLeftRunning, FailsWhatIsStillQueuedWhenItsThreadEnds) {
    Ref<IAsyncAction> action;
    std::thread([&] {
        action = CoreDispatcher::CreateForCurrentThread()->RunAsync(CoreDispatcherPriority::Normal,
                                                                    [] {});
    }).join();
    EXPECT_EQ(CodeOfFailure(action), HResults::RPC_E_DISCONNECTED);
}

TEST(ADispatcherOnItsOwnThread, RunsPostsFromOtherThreadsOnItsThreadUntilShutdown) {
    std::thread::id ranOn;
    bool hadAccess = false;
    {
        UiThread ui;
        auto action = ui.Dispatcher().RunAsync(CoreDispatcherPriority::Normal, [&] {
            ranOn = std::this_thread::get_id();
            hadAccess = ui.Dispatcher().HasThreadAccess();
        });
        action->Wait();
        EXPECT_EQ(action->Status(), AsyncStatus::Completed);
        EXPECT_EQ(ranOn, ui.Id());
    }  // Shutdown from this thread ends Run() there
    EXPECT_TRUE(hadAccess);
}

TEST(ADispatcherOnItsOwnThread, WaitIdleReturnsAfterEveryPostedHandlerRan) {
    UiThread ui;
    int count = 0;  // touched by the UI thread only, read after WaitIdle
    constexpr int kPosts = 200;
    std::vector<std::thread> posters;
    for (int p = 0; p < 2; ++p) {
        posters.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i)
                ui.Dispatcher().RunAsync(CoreDispatcherPriority::Normal, [&] { ++count; });
        });
    }
    // The posters are joined before WaitIdle, because a post made after it returned would be
    // missing from the expected 400.
    for (auto& t : posters)
        t.join();
    ui.Dispatcher().WaitIdle();
    EXPECT_EQ(count, 2 * kPosts);
    EXPECT_TRUE(ui.Dispatcher().IsIdle());
}

namespace {
// The action is taken by value so that the suspended frame owns a reference to it; a reference
// parameter would dangle once the caller's variable is gone. The counter is a reference and must
// outlive the resumption.
fire_and_forget AwaitAndCount(Ref<IAsyncAction> action, std::atomic<int>& resumed) {
    co_await action;
    ++resumed;
}  // the frame drops the action's last reference on the UI thread
}  // namespace

// Every way a caller lets go of its action, on threads of its own while the UI thread runs
// the handlers: at once, after Wait(), or in a coroutine that awaits it and is resumed by the
// completion. Each action is completed and freed exactly once (the sanitizer runs catch a race,
// a leak or a second free).
TEST(ADispatcherOnItsOwnThread, EndsEachActionOnceWhileItsCallersLetGoOfIt) {
    UiThread ui;
    constexpr int kPosts = 300;
    std::atomic<int> ran = 0;
    std::atomic<int> resumed = 0;
    std::atomic<int> awaited = 0;
    std::vector<std::thread> callers;
    for (int t = 0; t < 2; ++t) {
        callers.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i) {
                auto action =
                    ui.Dispatcher().RunAsync(CoreDispatcherPriority::Normal, [&] { ++ran; });
                // Spreads the 300 posts of each thread evenly, 100 for each way of letting go, so
                // awaited ends at 200 over both threads.
                switch (i % 3) {
                    case 0:
                        break;
                    case 1:
                        action->Wait();
                        EXPECT_EQ(action->Status(), AsyncStatus::Completed);
                        break;
                    case 2:
                        ++awaited;
                        AwaitAndCount(std::move(action), resumed);
                        break;
                }
            }
        });
    }
    for (auto& t : callers)
        t.join();
    ui.Dispatcher().WaitIdle();
    EXPECT_EQ(ran, 2 * kPosts);
    // Relies on WaitIdle returning only after the completions are through, not just the handlers,
    // since the completions are what resume the coroutines.
    EXPECT_EQ(resumed, awaited.load());
}

// A completion on another thread while the UI thread is busy: the resumption waits its turn
// behind the running handler and what was posted before it.
TEST(ADispatcherOnItsOwnThread, QueuesAResumptionCompletedWhileItIsBusy) {
    UiThread ui;
    auto& dispatcher = ui.Dispatcher();
    std::vector<std::string> log;  // UI thread only
    auto awaited = make<IAsyncAction>();
    // The first latch tells the test that the UI thread has reached the blocking handler, and the
    // second lets that handler go on. Without them the action could complete before it is awaited
    // or after the queue has drained, and the order would vary.
    std::latch busy(1);
    std::latch release(1);

    dispatcher.RunAsync(CoreDispatcherPriority::Normal, [&] { AwaitAndLog(awaited, log); });
    dispatcher.RunAsync(CoreDispatcherPriority::Normal, [&] {
        busy.count_down();
        release.wait();
        log.push_back("busy handler");
    });
    dispatcher.RunAsync(CoreDispatcherPriority::Normal, [&] { log.push_back("posted before"); });
    busy.wait();
    awaited->Complete();  // from this thread, while the UI thread is in the busy handler
    // The resumption is in the queue by now, behind "posted before". It keeps its place as a
    // Normal post would, so "resumed" comes before this one.
    dispatcher.RunAsync(CoreDispatcherPriority::Normal, [&] { log.push_back("posted after"); });
    release.count_down();
    dispatcher.WaitIdle();

    EXPECT_EQ(log, (std::vector<std::string>{"busy handler", "posted before", "resumed",
                                             "posted after"}));
}

// A frame whose UI thread has gone cannot be resumed there any more. Completing the action then
// destroys the frame, which runs the destructors of its locals but none of the code after the
// co_await.
TEST(ADispatcherOnItsOwnThread, DestroysAWaitingFrameItRefusesAfterShutdown) {
    struct Local {
        std::atomic<bool>& destroyed;
        ~Local() { destroyed = true; }
    };
    std::atomic<bool> destroyed = false;
    std::atomic<bool> resumed = false;
    auto awaited = make<IAsyncAction>();
    {
        UiThread ui;
        // The Wait at the end makes sure that the coroutine has reached its co_await before ui is
        // destroyed; otherwise Shutdown could drop the post unrun.
        ui.Dispatcher()
            .RunAsync(CoreDispatcherPriority::Normal,
                      [&] {
                          // This lambda captures nothing and takes what it needs as parameters,
                          // because those are kept in the coroutine frame. Captures would live in
                          // the closure, which is gone when the call expression ends.
                          [](Ref<IAsyncAction> a, std::atomic<bool>& d,
                             std::atomic<bool>& r) -> fire_and_forget {
                              Local local{d};
                              co_await a;
                              r = true;
                          }(awaited, destroyed, resumed);
                      })
            ->Wait();
    }
    // Shutdown alone does not destroy the frame, as it waits on the action and not in the queue.
    EXPECT_FALSE(destroyed);
    awaited->Complete();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
}

// The UI thread's side of the dispatcher, called from a thread it does not belong to: with
// thread checks built in, the first such call ends the program and names itself.
struct WrongThreadCall {
    // Doubles as the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* says;  // a pattern of what standard error says
    void (*call)(CoreDispatcher&);
    bool fromTheUiThread;  // WaitIdle is the one call the UI thread must never make
    friend void PrintTo(const WrongThreadCall& c, std::ostream* os) { *os << c.name; }
};

class ADispatcherDeathTest : public ::testing::TestWithParam<WrongThreadCall> {};

TEST_P(ADispatcherDeathTest, EndsTheProgramAtTheFirstCallFromTheWrongThread) {
#if !defined(VANTOREL_THREAD_CHECKS)
    GTEST_SKIP() << "thread checks are not built in";
#else
    // This style runs the test binary anew for the child process instead of continuing from a
    // plain fork, which suits a statement that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const WrongThreadCall& c = GetParam();
    // The dispatcher is created inside the statement, so it exists in the child process only and
    // the parent's thread does not become a UI thread.
    EXPECT_DEATH(
        {
            auto dispatcher = CoreDispatcher::CreateForCurrentThread();
            dispatcher->RunAsync(CoreDispatcherPriority::Normal, [] {});
            if (c.fromTheUiThread)
                c.call(*dispatcher);
            else
                std::thread([&] { c.call(*dispatcher); }).join();
        },
        c.says);
#endif
}

// The first three calls pump the queue and are made from a fresh thread. WaitIdle is made from the
// UI thread, where it would wait for work that only this thread can run.
INSTANTIATE_TEST_SUITE_P(
    UiSide, ADispatcherDeathTest,
    ::testing::Values(
        WrongThreadCall{"RunOne", "vantorel: .*CoreDispatcher::RunOne\\(\\) called from the wrong",
                        [](CoreDispatcher& d) { d.RunOne(); }, false},
        WrongThreadCall{"RunUntilIdle",
                        "vantorel: .*CoreDispatcher::RunUntilIdle\\(\\) called from the wrong",
                        [](CoreDispatcher& d) { d.RunUntilIdle(); }, false},
        WrongThreadCall{"Run", "vantorel: .*CoreDispatcher::Run\\(\\) called from the wrong",
                        [](CoreDispatcher& d) { d.Run(); }, false},
        WrongThreadCall{"WaitIdleOnTheUiThread",
                        "vantorel: .*CoreDispatcher::WaitIdle\\(\\) const called from the wrong",
                        [](CoreDispatcher& d) { d.WaitIdle(); }, true}),
    [](const auto& param) { return std::string(param.param.name); });
