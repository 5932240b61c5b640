/*
 * Checks an event's handler list: registration, removal by token, raising, and what holds when
 * these overlap. The fixture's handlers append their names to one string, so a test reads order
 * and omissions from it. A raise works on the handlers present when it began, which lets handlers
 * edit the list and lets other threads raise meanwhile. Weak handlers are tested apart, as they
 * must not extend their owner's life.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Event.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Foundation;
using Vantorel::Testing::CodeRaisedBy;

namespace {
class AnEvent : public ::testing::Test {
  protected:
    // Adds a handler that appends `name` to the log.
    EventRegistrationToken Log(const std::string& name) {
        // The name is copied into the handler, since the argument may be a temporary that is gone
        // before the event is raised.
        return event.add([this, name](int) { log += name; });
    }

    Event<int> event;
    std::string log;
};
}  // namespace

TEST_F(AnEvent, CallsItsHandlersInRegistrationOrderWithTheArguments) {
    int seen = 0;
    Log("a");
    event.add([&](int value) { seen = value; });
    Log("b");
    event(7);
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(seen, 7);
}

TEST_F(AnEvent, RemovesAHandlerByItsTokenOnly) {
    const auto a = Log("a");
    const auto b = Log("b");
    EXPECT_NE(a, b);
    event.remove(a);
    event.remove(a);                            // removing twice is harmless
    event.remove(EventRegistrationToken{999});  // so is an unknown token
    event(0);
    EXPECT_EQ(log, "b");
    EXPECT_EQ(event.size(), 1u);
}

TEST_F(AnEvent, RaisesFromTheSnapshotTakenWhenTheRaiseBegan) {
    // Both tokens are declared before the handler, which captures them by reference; later gets
    // its value only after the handler has been added.
    EventRegistrationToken self{};
    EventRegistrationToken later{};
    self = event.add([&](int) {
        log += "self";
        event.remove(self);   // removes itself
        event.remove(later);  // and a handler after it
        Log("new");           // and adds one
    });
    later = Log("later");

    // Self removes both handlers and adds "new" during this raise, yet "later" still runs and
    // "new" does not.
    event(0);
    EXPECT_EQ(log, "selflater");  // this raise: the snapshot
    log.clear();
    event(0);
    EXPECT_EQ(log, "new");  // the next: the changes
}

TEST_F(AnEvent, PassesAHandlersErrorToTheRaiserAndSkipsTheRest) {
    // The first handler throws, so "after" is not called and the log stays empty.
    event.add([](int) { ThrowError(HResults::E_ACCESSDENIED, "Denied."); });
    Log("after");
    EXPECT_EQ(CodeRaisedBy([&] { event(0); }), HResults::E_ACCESSDENIED);
    EXPECT_EQ(log, "");
}

TEST_F(AnEvent, RefusesAnEmptyHandler) {
    // Refused when it is added, so that a raise does not come upon an empty function.
    EXPECT_EQ(CodeRaisedBy([&] { event.add(nullptr); }), HResults::E_INVALIDARG);
    EXPECT_TRUE(event.empty());
}

// Platform threads raise while the UI thread subscribes and unsubscribes.
TEST(AnEventRaisedFromSeveralThreads, ReachesItsStandingHandlerEveryTimeWhileOthersComeAndGo) {
    constexpr int kRaisers = 3;
    constexpr int kRaises = 2000;
    Event<int> event;
    // Atomic because several raisers run the same handler at once.
    std::atomic<int> standing = 0;
    std::atomic<int> transient = 0;
    event.add([&](int) { ++standing; });

    std::latch start(kRaisers + 1);
    std::vector<std::thread> raisers;
    for (int i = 0; i < kRaisers; ++i) {
        raisers.emplace_back([&] {
            start.arrive_and_wait();
            for (int k = 0; k < kRaises; ++k)
                event(k);
        });
    }
    start.arrive_and_wait();
    // Each pass adds a handler and removes it at once. How many raises catch one depends on
    // timing, so the transient count is not checked.
    for (int k = 0; k < kRaises; ++k)
        event.remove(event.add([&](int) { ++transient; }));
    for (auto& t : raisers)
        t.join();

    // 3 raisers times 2000 raises: exactly 6000 calls, so editing the list made no raise miss the
    // standing handler or call it twice.
    EXPECT_EQ(standing, kRaisers * kRaises);
    EXPECT_EQ(event.size(), 1u);
}

namespace {
class Owner : public Object {
  public:
    void OnValue(int value) { last = value; }
    int last = 0;
};
}  // namespace

TEST(AWeakHandler, CallsItsOwnerWhileItLivesWithoutKeepingItAlive) {
    Event<int> event;
    auto owner = make<Owner>();
    WeakRef<Owner> weak(owner);
    event.add(WeakHandler(owner.get(), &Owner::OnValue));
    event(5);
    EXPECT_EQ(owner->last, 5);

    owner = nullptr;
    // The handler is still registered, yet the owner is gone, so the event held no strong
    // reference to it.
    EXPECT_EQ(weak.get(), nullptr);
    event(6);  // nothing to call, nothing to crash
}
