/*
 * Exercises the application object: which object counts as current, how launches and suspensions
 * reach the app's own code, and where errors go that escape that code. Each test gets a new
 * FixtureApp from the AnApplication fixture and calls Launch or Suspend on it directly. The
 * effects are checked as soon as the call returns, either in what the app and its handlers
 * recorded or in the entries of the UnhandledErrorRecorder.
 */
#include <gtest/gtest.h>

#include "FixtureApp.h"
#include "platform/application_model/SuspendingEventArgs.h"
#include "platform/foundation/Error.h"
#include "support/UnhandledErrorRecorder.h"

namespace Vantorel::Testing {
namespace {

using Windows::ApplicationModel::SuspendingEventArgs;
using Windows::Foundation::Error;
using Windows::Foundation::make;
using Windows::UI::Xaml::Application;
namespace HResults = Windows::Foundation::HResults;

// Leaves OnLaunched as the base class has it, so a launch of this app shows the default behaviour;
// FixtureApp overrides it and could not.
class PlainApp final : public Application {};

class AnApplication : public ::testing::Test {
  protected:
    // Declared before app, so it is built first and destroyed last and is in place for the whole
    // life of the application.
    Vantorel::Testing::UnhandledErrorRecorder unhandled;
    Ref<FixtureApp> app = make<FixtureApp>();
};

TEST_F(AnApplication, IsTheCurrentApplicationOnceMadeAndNotAfterItHasGone) {
    EXPECT_EQ(Application::Current(), Ref<Application>(app));
    // Drops the fixture's own reference. Current() must give null from here on, which also shows
    // that it does not keep the application alive by itself.
    app.reset();
    EXPECT_EQ(Application::Current(), nullptr);
}

TEST_F(AnApplication, HandsEachLaunchToOnLaunchedUnchanged) {
    auto prelaunch = make<LaunchArgs>(u"", true);
    auto launch = make<LaunchArgs>(u"--tile", false);
    app->Launch(prelaunch);
    app->Launch(launch);
    EXPECT_EQ(app->launches, (std::vector<Ref<LaunchArgs>>{prelaunch, launch}));
    EXPECT_TRUE(unhandled.Entries().empty());
}

TEST_F(AnApplication, SendsAnErrorEscapingOnLaunchedToTheUnhandledErrorPath) {
    app->onLaunched = [](const Ref<LaunchArgs>&) {
        throw Error(HResults::E_FAIL, "Failed to load Page Tests.Page");
    };
    app->Launch(make<LaunchArgs>(u"", false));
    const auto entries = unhandled.Entries();
    // An ASSERT, because the next lines index entries[0], which must not be read when nothing was
    // recorded.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].code, HResults::E_FAIL);
    EXPECT_EQ(entries[0].message, "Failed to load Page Tests.Page");
}

TEST_F(AnApplication, DoesNothingOnALaunchItDoesNotOverride) {
    auto plain = make<PlainApp>();
    plain->Launch(make<LaunchArgs>(u"x", false));
    EXPECT_TRUE(unhandled.Entries().empty());
}

TEST_F(AnApplication, RaisesSuspendingWithItselfAndNewArgumentsEachTime) {
    std::vector<Ref<Object>> senders;
    std::vector<Ref<SuspendingEventArgs>> seen;
    app->Suspending([&](const Ref<Object>& sender, const Ref<SuspendingEventArgs>& e) {
        senders.push_back(sender);
        seen.push_back(e);
    });
    auto first = app->Suspend();
    auto second = app->Suspend();
    // Suspend returns the same arguments object that the handler received, and the two calls give
    // two different ones.
    EXPECT_EQ(seen, (std::vector<Ref<SuspendingEventArgs>>{first, second}));
    EXPECT_NE(first, second);
    EXPECT_EQ(senders, (std::vector<Ref<Object>>{Ref<Object>(app), Ref<Object>(app)}));
}

TEST_F(AnApplication, CountsASuspensionCompleteWhenEveryDeferralTakenIsCompleted) {
    Ref<Windows::ApplicationModel::SuspendingDeferral> kept;
    app->Suspending([&](const Ref<Object>&, const Ref<SuspendingEventArgs>& e) {
        auto completedAtOnce = e->SuspendingOperation()->GetDeferral();
        completedAtOnce->Complete();
        completedAtOnce->Complete();  // counts once
        // Still open when Suspend returns. With the first deferral completed twice but counted
        // once, the operation stands at 2 taken and 1 completed, and becomes complete only when
        // this one is completed below.
        kept = e->SuspendingOperation()->GetDeferral();
    });
    auto args = app->Suspend();
    const auto& operation = args->SuspendingOperation();
    EXPECT_EQ(operation->DeferralsTaken(), 2);
    EXPECT_EQ(operation->DeferralsCompleted(), 1);
    EXPECT_FALSE(operation->IsComplete());
    kept->Complete();
    EXPECT_TRUE(operation->IsComplete());
}

TEST_F(AnApplication, SendsAnErrorEscapingASuspendingHandlerToTheUnhandledErrorPath) {
    app->Suspending([](const Ref<Object>&, const Ref<SuspendingEventArgs>&) {
        throw Error(HResults::E_ACCESSDENIED, "no");
    });
    auto args = app->Suspend();
    // The handler's error does not cut the suspension short: the caller still gets its arguments.
    EXPECT_NE(args, nullptr);
    const auto entries = unhandled.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].code, HResults::E_ACCESSDENIED);
}

}  // namespace
}  // namespace Vantorel::Testing
