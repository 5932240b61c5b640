/*
 * Checks how coroutines wait on asynchronous operations: where they resume, how errors reach them,
 * and what becomes of their frames. Small coroutines write what happened into a Probe, a log or a
 * counter owned by the test, which completes the operation from its own or another thread and then
 * reads the record. Without a dispatcher on the awaiting thread the resumption runs inside
 * Complete(); with one it is queued, and the test must call RunUntilIdle() before it can see it.
 * Further tests cover finishing once, blocking waits, and the route of errors that escape a
 * fire_and_forget. Threads are joined before their results are read, since most of the shared
 * records have no lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Async.h"
#include "platform/foundation/UnhandledError.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "support/AwaitAndLog.h"
#include "support/ErrorRaisedBy.h"
#include "support/OnUiThread.h"

using namespace Windows::Foundation;
using Vantorel::Testing::AwaitAndLog;
using Vantorel::Testing::CodeRaisedBy;
using Vantorel::Testing::OnUiThread;
using Windows::UI::Core::CoreDispatcher;
using Windows::UI::Core::CoreDispatcherPriority;

namespace {

// What one awaiting coroutine did. Read after a join or a dispatcher run, which orders it.
struct Probe {
    // Tells a frame that ran on from one that was merely destroyed: in the second case
    // frameDestroyed is true while this stays false.
    bool resumed = false;
    bool frameDestroyed = false;
    int value = 0;
    HResult error = HResults::S_OK;
    std::thread::id resumedOn;
};

// A local of the frame: its destructor shows that the frame was destroyed.
struct FrameLocal {
    // Held by reference, so the Probe must outlive the coroutine frame. The tests ensure it by
    // declaring the Probe before the wait and ending the frame before they return.
    Probe& probe;
    ~FrameLocal() { probe.frameDestroyed = true; }
};

// Takes the operation by value, so the frame itself holds a reference for as long as it exists.
// Both outcomes of the wait go on to the last two lines: a result sets value, an Error sets error,
// and resumed becomes true either way. If the frame is destroyed while suspended, only the
// destructor of its local leaves a trace.
fire_and_forget Await(Ref<IAsyncOperation<int>> op, Probe& probe) {
    FrameLocal local{probe};
    try {
        probe.value = co_await op;
    } catch (const Error& e) {
        probe.error = e.code();
    }
    probe.resumedOn = std::this_thread::get_id();
    probe.resumed = true;
}

// Increments after the wait with no try block, so a resumption that happened twice would show as a
// count that is too high.
fire_and_forget AwaitAndCount(Ref<IAsyncOperation<int>> op, std::atomic<int>& resumes) {
    co_await op;
    ++resumes;
}

Ref<IAsyncOperation<int>> CompletedWith(int value) {
    auto op = make<IAsyncOperation<int>>();
    op->Complete(value);
    return op;
}

// Returns after the join, so whatever an inline resumption wrote on the other thread can be read
// without a lock.
void CompleteOnAnotherThread(const Ref<IAsyncOperation<int>>& op, int value,
                             std::thread::id* completer = nullptr) {
    std::thread t([&] { op->Complete(value); });
    // The id is read before the join because a joined std::thread gives the default id, which
    // would match no thread.
    if (completer)
        *completer = t.get_id();
    t.join();
}

// The test's thread as a plain thread, whatever an earlier test made of it.
class OffUiThread : public ::testing::Test {
  protected:
    // A dispatcher left on this thread by an earlier test would make awaits queue their resumption
    // instead of running it inline.
    void SetUp() override { CoreDispatcher::ClearForCurrentThread(); }
};

using AnAwaitOffTheUiThread = OffUiThread;
using AnAwaitOnTheUiThread = OnUiThread;

}  // namespace

TEST_F(AnAwaitOffTheUiThread, GoesOnAtOnceWhenTheOperationHasCompleted) {
    Probe probe;
    Await(CompletedWith(3), probe);
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.value, 3);
    EXPECT_EQ(probe.resumedOn, std::this_thread::get_id());
}

TEST_F(AnAwaitOnTheUiThread, GoesOnAtOnceWhenTheOperationHasCompleted) {
    Probe probe;
    Await(CompletedWith(3), probe);
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.value, 3);
    // An idle dispatcher shows that the await of a completed operation went straight on and did
    // not take a detour through the queue.
    EXPECT_TRUE(dispatcher->IsIdle());
}

TEST_F(AnAwaitOffTheUiThread, ResumesInlineOnTheThreadThatCompletesTheOperation) {
    auto op = make<IAsyncOperation<int>>();
    Probe probe;
    Await(op, probe);
    // Await() has returned although its body has not finished: the coroutine is suspended at the
    // co_await.
    EXPECT_FALSE(probe.resumed);

    std::thread::id completer;
    CompleteOnAnotherThread(op, 8, &completer);
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.value, 8);
    EXPECT_EQ(probe.resumedOn, completer);
}

TEST_F(AnAwaitOnTheUiThread, ResumesThroughTheDispatcherAfterWhatWasPostedBefore) {
    std::vector<std::string> log;
    auto action = make<IAsyncAction>();
    AwaitAndLog(action, log);
    // Queued after the await began but before the completion. The resumption takes its place in
    // the queue when the action completes, not when the wait starts, hence "before", "resumed",
    // "after".
    dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&] { log.push_back("before"); });

    std::thread([&] { action->Complete(); }).join();
    // The completing thread has been joined, so an inline resumption would already have written to
    // the log.
    EXPECT_TRUE(log.empty());
    dispatcher->RunAsync(CoreDispatcherPriority::Normal, [&] { log.push_back("after"); });

    dispatcher->RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "resumed", "after"}));
}

TEST_F(AnAwaitOnTheUiThread, IsPostedEvenWhenTheUiThreadItselfCompletes) {
    auto op = make<IAsyncOperation<int>>();
    Probe probe;
    Await(op, probe);
    // Completing on the UI thread must not run the rest of the coroutine inside Complete(), so the
    // caller is not re-entered.
    op->Complete(4);
    EXPECT_FALSE(probe.resumed);

    dispatcher->RunUntilIdle();
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.value, 4);
    EXPECT_EQ(probe.resumedOn, std::this_thread::get_id());
}

// Completion on a real other thread races the co_await, round after round; `settle` lets the
// resumption run where it was posted. The frame must resume exactly once each round.
static void RaceCompletionWithTheAwait(const std::function<void()>& settle) {
    constexpr int kRounds = 2000;
    std::atomic<int> resumes = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto op = make<IAsyncOperation<int>>();
        // Two parties, the completer and this thread, are let go together. Completion may then
        // land before, during or after the suspension, and the rounds give all of these a chance.
        std::latch start(2);
        std::thread completer([&] {
            start.arrive_and_wait();
            op->Complete(round);
        });
        start.arrive_and_wait();
        AwaitAndCount(op, resumes);
        // After the join the resumption has either run inline on one of the two threads or been
        // queued, so settle() cannot come too early.
        completer.join();
        settle();
        // Checked in each round, so a lost resumption and a double one cannot cancel out. In round
        // 0 the count must be 1, in round 1 it must be 2.
        ASSERT_EQ(resumes, round + 1);
    }
}

TEST_F(AnAwaitOffTheUiThread, ResumesExactlyOnceWhenCompletionRacesTheAwait) {
    // Nothing to settle: without a dispatcher the coroutine has run to its end by the time the
    // completer is joined.
    RaceCompletionWithTheAwait([] {});
}

TEST_F(AnAwaitOnTheUiThread, ResumesExactlyOnceWhenCompletionRacesTheAwait) {
    RaceCompletionWithTheAwait([this] { dispatcher->RunUntilIdle(); });
}

TEST_F(AnAwaitOffTheUiThread, SurvivesTheResumedFrameDroppingTheLastReference) {
    auto op = make<IAsyncOperation<int>>();
    // A plain pointer, since a second Ref would keep the operation alive and defeat the test. It
    // is valid up to the Complete() call, because the suspended frame still holds its reference.
    IAsyncOperation<int>* producer = op.get();
    Probe probe;
    Await(std::move(op), probe);  // the frame holds the only reference
    // The coroutine runs to its end inside Complete() and its frame drops the last reference
    // there, so Complete() has to get by with its own object being released under it.
    std::thread([producer] { producer->Complete(1); }).join();
    EXPECT_TRUE(probe.resumed);
    EXPECT_TRUE(probe.frameDestroyed);
}

TEST_F(AnAwaitOnTheUiThread, SurvivesTheResumedFrameDroppingTheLastReference) {
    auto op = make<IAsyncOperation<int>>();
    WeakRef<IAsyncOperation<int>> weak(op);
    Probe probe;
    Await(op, probe);
    // The exchange empties op, and the temporary it returns lasts only until this statement ends.
    // After that the test holds no strong reference, and the weak one can show whether the resumed
    // frame let go of the operation.
    CompleteOnAnotherThread(std::exchange(op, nullptr), 2);
    dispatcher->RunUntilIdle();
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(AnAwaitOnTheUiThread, IsDestroyedWithoutResumingWhenTheDispatcherRefusesIt) {
    auto op = make<IAsyncOperation<int>>();
    Probe probe;
    Await(op, probe);
    // Shut down before the completion, so there is no queue to take the resumption. The frame must
    // then be destroyed rather than leaked or resumed on the completing thread.
    dispatcher->Shutdown();
    CompleteOnAnotherThread(op, 1);
    EXPECT_TRUE(probe.frameDestroyed);
    EXPECT_FALSE(probe.resumed);
}

TEST_F(AnAwaitOnTheUiThread, IsDestroyedWithoutResumingWhenQueuedAtShutdown) {
    auto op = make<IAsyncOperation<int>>();
    Probe probe;
    Await(op, probe);
    op->Complete(1);
    // The resumption is waiting in the queue at this point; this makes sure that the shutdown is
    // what destroys the frame.
    ASSERT_FALSE(probe.frameDestroyed);
    dispatcher->Shutdown();
    EXPECT_TRUE(probe.frameDestroyed);
    EXPECT_FALSE(probe.resumed);
}

TEST_F(AnAwaitOffTheUiThread, RaisesEPointerForANullOperation) {
    Probe probe;
    // The error is raised inside the coroutine, where its own catch block records it, not at this
    // call.
    Await(nullptr, probe);
    EXPECT_EQ(probe.error, HResults::E_POINTER);
}

// Failed and cancelled operations raise their error at the co_await, whether they finished
// before the wait or during it.
struct Ending {
    const char* name;
    // Finishes the operation in the way the case describes. It is a plain function pointer, so the
    // case table can hold it without any state.
    void (*finish)(IAsyncOperation<int>&);
    HResult code;
    AsyncStatus status;
    // True finishes the operation on the test's thread before the co_await; false finishes it on
    // another thread once the coroutine is suspended.
    bool beforeTheWait;
};

class AnUnsuccessfulAwait : public OffUiThread, public ::testing::WithParamInterface<Ending> {};

TEST_P(AnUnsuccessfulAwait, RaisesTheOperationsErrorAtTheAwait) {
    const Ending& ending = GetParam();
    auto op = make<IAsyncOperation<int>>();
    Probe probe;
    if (ending.beforeTheWait)
        ending.finish(*op);
    Await(op, probe);
    if (!ending.beforeTheWait)
        std::thread([&] { ending.finish(*op); }).join();

    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.error, ending.code);
    // The operation keeps its status and code after the wait has taken the error, so both can
    // still be read here.
    EXPECT_EQ(op->Status(), ending.status);
    EXPECT_EQ(op->ErrorCode(), ending.code);
}

void FailDenied(IAsyncOperation<int>& op) {
    op.Fail(HResults::E_ACCESSDENIED, "Denied.");
}
void CancelIt(IAsyncOperation<int>& op) {
    op.Cancel();
}
void FailWithNothing(IAsyncOperation<int>& op) {
    // Fails without saying why. The operation must still end with an error code, and the case
    // below expects E_FAIL.
    op.Fail(nullptr);
}

// The last argument names each case after its first field. GoogleTest requires these names to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Endings, AnUnsuccessfulAwait,
    ::testing::Values(
        Ending{"FailedBefore", FailDenied, HResults::E_ACCESSDENIED, AsyncStatus::Error, true},
        Ending{"FailedDuring", FailDenied, HResults::E_ACCESSDENIED, AsyncStatus::Error, false},
        Ending{"CancelledBefore", CancelIt, HResults::ERROR_CANCELLED, AsyncStatus::Canceled, true},
        Ending{"CancelledDuring", CancelIt, HResults::ERROR_CANCELLED, AsyncStatus::Canceled,
               false},
        Ending{"FailedWithoutError", FailWithNothing, HResults::E_FAIL, AsyncStatus::Error, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AnOperation, FinishesOnceAndIgnoresLaterAttempts) {
    auto op = make<IAsyncOperation<int>>();
    EXPECT_EQ(op->Status(), AsyncStatus::Started);
    // Asking for the result before the operation has finished is an error of the caller; it does
    // not block.
    EXPECT_EQ(CodeRaisedBy([&] { op->GetResults(); }), HResults::E_ILLEGAL_METHOD_CALL);
    // Complete, Cancel and Fail return whether this call was the one that finished the operation.
    // The first wins with 1, and the later attempts change neither the result nor the code.
    EXPECT_TRUE(op->Complete(1));
    EXPECT_FALSE(op->Complete(2));
    EXPECT_FALSE(op->Cancel());
    EXPECT_FALSE(op->Fail(HResults::E_FAIL, "late"));
    EXPECT_EQ(op->GetResults(), 1);
    EXPECT_EQ(op->ErrorCode(), HResults::S_OK);
}

TEST(AnOperation, WaitReturnsOnceAnotherThreadFinishesIt) {
    auto op = make<IAsyncOperation<std::string>>();
    std::thread producer([&] { op->Complete("done"); });
    // The producer may finish before or after this call begins; Wait() has to return in both
    // orders.
    op->Wait();
    EXPECT_EQ(op->GetResults(), "done");
    producer.join();
}

// Completion on another thread races the blocking wait, round after round; two threads wait
// on each operation. Every wait returns (a lost wake-up would hang the test).
TEST(AnOperation, WaitReturnsForEveryWaiterWhenCompletionRacesIt) {
    constexpr int kRounds = 1000;
    for (int round = 0; round < kRounds; ++round) {
        auto op = make<IAsyncOperation<int>>();
        // Three parties: the completer, the other waiter and this thread.
        std::latch start(3);
        std::thread completer([&] {
            start.arrive_and_wait();
            op->Complete(round);
        });
        std::thread otherWaiter([&] {
            start.arrive_and_wait();
            op->Wait();
        });
        start.arrive_and_wait();
        op->Wait();
        ASSERT_EQ(op->GetResults(), round);
        completer.join();
        otherWaiter.join();
    }
}

namespace {
struct UnhandledReport {
    HResult code;
    std::string message;
};

class AFireAndForget : public OffUiThread {
  protected:
    void SetUp() override {
        // Still needed, because this override hides the base step that takes the dispatcher off
        // the thread.
        OffUiThread::SetUp();
        previous_ = SetUnhandledErrorSink([this](HResult code, const std::string& message) {
            // Errors can arrive from the thread that completes an action, so the list is guarded
            // here and in Reports().
            std::lock_guard lock(mutex_);
            reports_.push_back({code, message});
        });
    }
    // The installed sink captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override { SetUnhandledErrorSink(std::move(previous_)); }

    // Returns a copy made under the lock, which the test can examine without holding it.
    std::vector<UnhandledReport> Reports() {
        std::lock_guard lock(mutex_);
        return reports_;
    }

  private:
    UnhandledErrorSink previous_;
    std::mutex mutex_;
    std::vector<UnhandledReport> reports_;
};

fire_and_forget StepThrough(Ref<IAsyncAction> action, int& step) {
    step = 1;
    co_await action;
    step = 2;
}

fire_and_forget ThrowAfterWait(Ref<IAsyncAction> action, HResult code) {
    co_await action;
    ThrowError(code, "From the handler.");
}

// The co_return is never reached, but it makes this function a coroutine. Without it the throw
// would go straight to the caller instead of through fire_and_forget's error handling.
fire_and_forget ThrowAtOnce(HResult code) {
    ThrowError(code, "Before any wait.");
    co_return;
}

fire_and_forget AwaitDispatcher(CoreDispatcher& dispatcher, bool& ranOn) {
    co_await dispatcher.RunAsync(CoreDispatcherPriority::Normal, [] {});
    ranOn = true;
}
}  // namespace

TEST_F(AFireAndForget, ReturnsToItsCallerAtItsFirstRealSuspension) {
    auto action = make<IAsyncAction>();
    int step = 0;
    StepThrough(action, step);
    EXPECT_EQ(step, 1);
    // No dispatcher belongs to this thread, so the rest of the coroutine runs within this call and
    // step is 2 right after it.
    action->Complete();
    EXPECT_EQ(step, 2);
}

TEST_F(AFireAndForget, SendsItsEscapingErrorToTheUnhandledErrorSink) {
    // One error escapes before any suspension and one after a resumption on another thread. Both
    // must reach the sink, in that order, and neither the caller nor the completing thread sees an
    // exception.
    ThrowAtOnce(HResults::E_ACCESSDENIED);
    auto action = make<IAsyncAction>();
    ThrowAfterWait(action, HResults::E_NOTIMPL);
    std::thread([&] { action->Complete(); }).join();

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].code, HResults::E_ACCESSDENIED);
    EXPECT_EQ(reports[0].message, "Before any wait.");
    EXPECT_EQ(reports[1].code, HResults::E_NOTIMPL);
    EXPECT_EQ(reports[1].message, "From the handler.");
}

TEST_F(AFireAndForget, EndsQuietlyWhenItsWaitFailsBecauseTheDispatcherShutDown) {
    // RPC_E_DISCONNECTED is the code that counts as a quiet end: thrown directly it must leave no
    // report, just as the failed wait below must not.
    ThrowAtOnce(HResults::RPC_E_DISCONNECTED);
    auto dispatcher = CoreDispatcher::CreateForCurrentThread();
    dispatcher->Shutdown();
    // Takes the dispatcher off the thread, while the local reference keeps the object usable for
    // the call below.
    CoreDispatcher::ClearForCurrentThread();
    bool ranOn = false;
    AwaitDispatcher(*dispatcher, ranOn);

    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(Reports().empty());
}
