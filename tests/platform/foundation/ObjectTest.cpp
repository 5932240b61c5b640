/*
 * Checks the lifetime rules of reference-counted objects and their weak references. The test
 * classes count their destructions in a counter owned by the test and take references at awkward
 * moments: in a constructor, in a destructor, or just before a constructor throws. The threaded
 * tests line up their threads on a latch, join them, and then check that the object died exactly
 * once and that the weak reference gives null.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/foundation/Object.h"

using namespace Windows::Foundation;

namespace {

class Counted : public Object {
  public:
    explicit Counted(std::atomic<int>& destroyed) : destroyed_(destroyed) {}
    // Counts through a reference, so the counter must outlive the object. A second destruction
    // would show as 2.
    ~Counted() override { ++destroyed_; }
    int value = 42;

  private:
    std::atomic<int>& destroyed_;
};

// Hands itself out from its constructor, the way a page gives itself to its bindings.
class HandsOutItself : public Counted {
  public:
    // Takes a strong and a weak reference before make() has returned the object. The local one is
    // dropped when the constructor ends, which must not destroy the object.
    HandsOutItself(std::atomic<int>& destroyed, WeakRef<HandsOutItself>& weakOut)
        : Counted(destroyed) {
        Ref<HandsOutItself> strong(this);
        weakOut = WeakRef<HandsOutItself>(this);
        // The object now refers to itself and would not die until DropHolder() breaks the cycle.
        holder_ = strong;
    }
    void DropHolder() { holder_.reset(); }

  private:
    Ref<HandsOutItself> holder_;
};

class TakesItselfWhileDying : public Counted {
  public:
    using Counted::Counted;
    // Takes and drops a reference when the count has already reached its end. The drop must not
    // start a second destruction.
    ~TakesItselfWhileDying() override { Ref<TakesItselfWhileDying> self(this); }
};

class ThrowsAfterHandingOut : public Object {
  public:
    explicit ThrowsAfterHandingOut(WeakRef<ThrowsAfterHandingOut>& weakOut) {
        weakOut = WeakRef<ThrowsAfterHandingOut>(this);
        // The constructor did not finish, so this class's destructor will not run, yet a weak
        // reference to the object is already outside.
        throw std::runtime_error("constructor failed");
    }
};

}  // namespace

TEST(AnObject, SurvivesItsConstructorHandingOutThisAndDroppingIt) {
    std::atomic<int> destroyed = 0;
    WeakRef<HandsOutItself> weak;
    auto object = make<HandsOutItself>(destroyed, weak);
    object->DropHolder();

    // The holder is gone, so the reference from make() alone keeps the object alive.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(weak.get(), object);
    object = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(AnObject, IsDestroyedOnceWhenItsDestructorTakesAndDropsAReference) {
    std::atomic<int> destroyed = 0;
    auto object = make<TakesItselfWhileDying>(destroyed);
    WeakRef<TakesItselfWhileDying> weak(object);
    object = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(AWeakRef, GivesNullOnceTheLastStrongReferenceIsGone) {
    std::atomic<int> destroyed = 0;
    auto object = make<Counted>(destroyed);
    WeakRef<Counted> weak(object);
    // A copied weak reference must notice the end of the object just as the first one does.
    WeakRef<Counted> copy = weak;
    auto second = object;

    object = nullptr;
    // One strong reference is left, so the weak one still gives the object.
    EXPECT_EQ(weak.get(), second);

    second = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST(AWeakRef, GivesNullWhenTheConstructorThrewAfterHandingOutThis) {
    WeakRef<ThrowsAfterHandingOut> weak;
    EXPECT_THROW(make<ThrowsAfterHandingOut>(weak), std::runtime_error);
    EXPECT_EQ(weak.get(), nullptr);
}

// get() on other threads races the last Release: each either gets a live object or null,
// and the object is destroyed exactly once.
TEST(AWeakRef, IsSafeWhenGetRacesTheLastReleaseOnOtherThreads) {
    constexpr int kRounds = 500;
    constexpr int kGetters = 3;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> destroyed = 0;
        auto object = make<Counted>(destroyed);
        WeakRef<Counted> weak(object);
        std::latch start(kGetters + 1);
        std::vector<std::thread> getters;
        for (int i = 0; i < kGetters; ++i) {
            getters.emplace_back([&] {
                start.arrive_and_wait();
                for (int k = 0; k < 20; ++k) {
                    auto strong = weak.get();
                    // Reading the value touches the object, so a reference handed out too late
                    // would be a use after free, which memory checkers can report.
                    ASSERT_TRUE(strong == nullptr || strong->value == 42);
                }
            });
        }
        start.arrive_and_wait();
        // Drops the test's reference while the getters run. A getter may hold the last one for a
        // moment, so the destruction can happen on any of these threads.
        object = nullptr;
        for (auto& t : getters)
            t.join();
        ASSERT_EQ(destroyed, 1);
        ASSERT_EQ(weak.get(), nullptr);
    }
}

// The first weak reference moves the count into a block while other threads add and drop
// references: no reference is lost or counted twice, so the object dies once, at the end.
TEST(AWeakRef, IsTakenFirstWhileOtherThreadsAddAndDropReferences) {
    constexpr int kRounds = 300;
    constexpr int kHolders = 3;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> destroyed = 0;
        auto object = make<Counted>(destroyed);
        std::latch start(kHolders + 1);
        std::vector<std::thread> holders;
        for (int i = 0; i < kHolders; ++i) {
            // The init capture gives each thread a strong reference of its own, taken before the
            // race starts.
            holders.emplace_back([&, copy = object] {
                start.arrive_and_wait();
                for (int k = 0; k < 50; ++k) {
                    Ref<Counted> again = copy;
                    again.reset();
                }
            });
        }
        start.arrive_and_wait();
        // The first weak reference to this object, taken while the holders change the count.
        WeakRef<Counted> weak(object);
        for (auto& t : holders)
            t.join();
        holders.clear();
        ASSERT_EQ(weak.get(), object);
        // The holders' copies must be gone by now, making this the last reference. A lost
        // decrement would leave destroyed at 0.
        object = nullptr;
        ASSERT_EQ(destroyed, 1);
        ASSERT_EQ(weak.get(), nullptr);
    }
}
