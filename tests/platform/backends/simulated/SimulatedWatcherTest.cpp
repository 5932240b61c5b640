// Watcher reports of the simulated backend, seen through the public device API.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices/DeviceWatcher.h"
#include "platform/media/audio/AudioPlaybackConnection.h"
#include "support/InstalledSimulatedBackend.h"
#include "support/RecordingHandler.h"
#include "support/UnhandledErrorRecorder.h"

using namespace Windows::Devices::Enumeration;
using Vantorel::Testing::InstalledSimulatedBackend;
using Vantorel::Testing::TypedRecordingHandler;
using Vantorel::Testing::UnhandledErrorRecorder;
using Windows::Foundation::Error;
using Windows::Foundation::Ref;
using Windows::Foundation::ToUtf8;
using Windows::Media::Audio::AudioPlaybackConnection;

namespace {

// Both events of one watcher, written as "+id:name" and "-id" in the order they arrived.
class ReportLog {
  public:
    // Both handlers capture this and are not removed again, so the log must stay in place and
    // alive until the last report has been delivered.
    explicit ReportLog(const Ref<DeviceWatcher>& watcher) {
        watcher->Added([this](const Ref<DeviceWatcher>&, const Ref<DeviceInformation>& device) {
            Append("+" + ToUtf8(device->Id()) + ":" + ToUtf8(device->Name()));
        });
        watcher->Removed(
            [this](const Ref<DeviceWatcher>&, const Ref<DeviceInformationUpdate>& update) {
                Append("-" + ToUtf8(update->Id()));
            });
    }
    // Returns a copy made under the lock, because reports are appended on the backend's thread.
    std::vector<std::string> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

  private:
    void Append(std::string entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

class ASimulatedWatcher : public ::testing::Test {
  protected:
    // Reports still in flight must not reach the logs as they go.
    void TearDown() override { sim->Stop(); }

    static Ref<DeviceWatcher> MakeWatcher() {
        return DeviceInformation::CreateWatcher(AudioPlaybackConnection::GetDeviceSelector());
    }

    UnhandledErrorRecorder errors;
    InstalledSimulatedBackend sim;
    // The order of these members matters: the watcher is made once sim is installed, and log
    // subscribes to the finished watcher. Destruction runs the other way, so log goes first.
    Ref<DeviceWatcher> watcher = MakeWatcher();
    ReportLog log{watcher};
};

using Entries = std::vector<std::string>;

TEST_F(ASimulatedWatcher, ReportsNothingBeforeStart) {
    sim->AddDevice(u"a", u"Phone A");
    sim->Drain();
    EXPECT_EQ(log.Entries(), Entries{});

    // The device added earlier was not reported, but it was listed, and Start reports the list.
    watcher->Start();
    sim->Drain();
    EXPECT_EQ(log.Entries(), Entries{"+a:Phone A"});
}

TEST_F(ASimulatedWatcher, ReportsTheListedDevicesAtStartInListingOrder) {
    sim->AddDevice(u"a", u"A");
    sim->AddDevice(u"b", u"B");
    sim->AddDevice(u"c", u"C");
    // Comes before Start, so "b" leaves no trace at all: neither an addition nor a removal is
    // reported.
    sim->RemoveDevice(u"b");
    watcher->Start();
    sim->Drain();
    EXPECT_EQ(log.Entries(), (Entries{"+a:A", "+c:C"}));
}

TEST_F(ASimulatedWatcher, DeliversScriptedReportsInScriptOrderDuplicatesAndStraysIncluded) {
    sim->AddDevice(u"a", u"A");
    watcher->Start();
    sim->AddDevice(u"b", u"B");
    sim->RemoveDevice(u"a");
    // Reports a removal without needing a listed device, where RemoveDevice would raise.
    sim->ReportRemoval(u"never-listed");
    // "b" is still listed here. Adding it again is allowed and yields a second "+b:B", as a real
    // duplicate report would look to a handler.
    sim->AddDevice(u"b", u"B");
    sim->ReportRemoval(u"b");
    sim->Drain();
    EXPECT_EQ(log.Entries(), (Entries{"+a:A", "+b:B", "-a", "-never-listed", "+b:B", "-b"}));
}

TEST_F(ASimulatedWatcher, RaisesEveryReportOnItsOwnThread) {
    TypedRecordingHandler<DeviceWatcher, DeviceInformation> added;
    TypedRecordingHandler<DeviceWatcher, DeviceInformationUpdate> removed;
    watcher->Added(added.Handler());
    watcher->Removed(removed.Handler());
    // One device is listed before Start and one added after, so both the initial listing and later
    // additions are checked for their thread.
    sim->AddDevice(u"present", u"P");
    watcher->Start();
    sim->AddDevice(u"later", u"L");
    sim->RemoveDevice(u"present");
    sim->Drain();

    ASSERT_EQ(added.Count(), 2u);
    ASSERT_EQ(removed.Count(), 1u);
    // Rules out delivery inline on the test's thread, which would make the thread comparisons
    // below say nothing.
    EXPECT_NE(sim->ThreadId(), std::this_thread::get_id());
    for (auto thread : added.Threads())
        EXPECT_EQ(thread, sim->ThreadId());
    EXPECT_EQ(removed.Threads().front(), sim->ThreadId());
    EXPECT_EQ(added.LastArg<0>(), watcher);
    EXPECT_EQ(removed.LastArg<1>()->Id(), u"present");
}

TEST_F(ASimulatedWatcher, ReportsToEveryStartedWatcherAndEachDeviceOnceToALateOne) {
    watcher->Start();
    sim->AddDevice(u"a", u"A");
    // Starts without a Drain after "a" was added, so the report of "a" to the first watcher may
    // still be under way. The late one must get "a" once, from the list, and "b" as it is added.
    auto late = MakeWatcher();
    ReportLog lateLog{late};
    late->Start();
    sim->AddDevice(u"b", u"B");
    sim->Drain();
    EXPECT_EQ(log.Entries(), (Entries{"+a:A", "+b:B"}));
    EXPECT_EQ(lateLog.Entries(), (Entries{"+a:A", "+b:B"}));
    // One selector for each started watcher, equal ones included, hence two copies.
    EXPECT_EQ(sim->StartedWatcherSelectors(),
              (std::vector<Windows::Foundation::hstring>(2, sim->kSelector)));
}

TEST_F(ASimulatedWatcher, ReportsNothingToAWatcherThatHasGone) {
    TypedRecordingHandler<DeviceWatcher, DeviceInformation> added;
    watcher->Added(added.Handler());
    watcher->Start();
    // Drops the fixture's reference after Start. Being started must not keep reports coming,
    // although the recorder that would receive them still exists.
    watcher = nullptr;
    sim->AddDevice(u"a", u"A");
    sim->Drain();
    EXPECT_EQ(added.Count(), 0u);
}

TEST_F(ASimulatedWatcher, ReportsNothingAfterStop) {
    watcher->Start();
    sim->Stop();
    // Scripting a stopped backend is accepted without an error; the calls just produce no report.
    sim->AddDevice(u"a", u"A");
    sim->ReportRemoval(u"a");
    sim->Drain();
    EXPECT_EQ(log.Entries(), Entries{});
}

TEST_F(ASimulatedWatcher, HandsAHandlerErrorToTheUnhandledErrorPathAndReportsOn) {
    TypedRecordingHandler<DeviceWatcher, DeviceInformation> added;
    // Raises for "bad" alone, so the report of "good" shows that delivery goes on after a handler
    // has thrown.
    added.Then([](const auto&, const Ref<DeviceInformation>& device) {
        if (device->Id() == u"bad")
            throw Error(Windows::Foundation::HResults::E_FAIL, "handler");
    });
    watcher->Added(added.Handler());
    watcher->Start();
    sim->AddDevice(u"bad", u"X");
    sim->AddDevice(u"good", u"Y");
    sim->Drain();
    ASSERT_EQ(errors.Entries().size(), 1u);
    EXPECT_EQ(errors.Entries()[0].code, Windows::Foundation::HResults::E_FAIL);
    // The call that threw is counted too, so 2 means both reports reached the handler.
    EXPECT_EQ(added.Count(), 2u);
}

TEST(ASimulatedBackend, RaisesALogicErrorForARemovalOfADeviceNotListed) {
    InstalledSimulatedBackend sim;
    sim->AddDevice(u"a", u"A");
    sim->RemoveDevice(u"a");
    // The first removal took "a" off the list, so the second has nothing to remove. A stray
    // removal is scripted with ReportRemoval instead.
    EXPECT_THROW(sim->RemoveDevice(u"a"), std::logic_error);
}

}  // namespace
