#include "platform/backends/bluez/BusLoop.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using Backends::Bluez::BusLoop;

// The loop's timers belong to its thread; where thread checks are built in, a call from any
// other thread ends the program at once instead of racing the loop.
TEST(ABusLoopDeathTest, EndsTheProgramWhenItsTimersAreTouchedFromAnotherThread) {
#if defined(VANTOREL_THREAD_CHECKS)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            BusLoop loop;
            std::promise<void> running;
            loop.Start([&] { running.set_value(); }, [] {});
            running.get_future().wait();
            loop.AddTimer(BusLoop::Clock::duration::zero(), [] {});
        },
        "AddTimer");
#else
    GTEST_SKIP() << "built without thread checks";
#endif
}

}  // namespace
