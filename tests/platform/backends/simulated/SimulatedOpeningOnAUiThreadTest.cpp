// An opening as the app does it: begun on a real UI thread, finished by the script, drained
// with DrainAll. The completion runs on the backend's thread; the waits resume on the UI thread.

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/audio/AudioPlaybackConnection.h"
#include "support/DrainAll.h"
#include "support/InstalledSimulatedBackend.h"
#include "support/UiThread.h"

using namespace Windows::Media::Audio;
using namespace Windows::Foundation;
using Vantorel::Testing::DrainAll;
using Vantorel::Testing::InstalledSimulatedBackend;
using Vantorel::Testing::UiThread;

namespace {

struct Trace {
    std::mutex mutex;
    std::vector<std::thread::id> threads;  // where the opening ran: before, after each wait
    AudioPlaybackConnectionOpenResultStatus status{};
    AudioPlaybackConnectionState state{};

    void Here() {
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
    }
};

fire_and_forget Open(hstring id, std::shared_ptr<Trace> trace) {
    trace->Here();
    auto connection = AudioPlaybackConnection::TryCreateFromId(id);
    co_await connection->StartAsync();
    trace->Here();
    auto result = co_await connection->OpenAsync();
    trace->Here();
    std::lock_guard lock(trace->mutex);
    trace->status = result->Status();
    trace->state = connection->State();
}

TEST(AnOpeningOnTheUiThread, WaitsForTheScriptAndResumesOnTheUiThread) {
    InstalledSimulatedBackend sim;
    UiThread ui;
    auto drain = [&] { DrainAll(*sim, [&] { ui.Drain(); }); };
    sim->AddDevice(u"a", u"A");
    auto trace = std::make_shared<Trace>();

    ui.Post([trace] { Open(u"a", trace); });
    drain();
    EXPECT_EQ(sim->PendingStarts(u"a"), 1u);
    sim->CompleteStart(u"a");
    drain();
    EXPECT_EQ(sim->PendingOpens(u"a"), 1u);
    sim->CompleteOpen(u"a", AudioPlaybackConnectionOpenResultStatus::Success);
    drain();

    std::lock_guard lock(trace->mutex);
    EXPECT_EQ(trace->threads, std::vector<std::thread::id>(3, ui.Id()));
    EXPECT_EQ(trace->status, AudioPlaybackConnectionOpenResultStatus::Success);
    EXPECT_EQ(trace->state, AudioPlaybackConnectionState::Opened);
}

TEST(AnOpeningOnTheUiThread, IsDestroyedWithoutResumingWhenCancelledAfterTheUiThreadEnded) {
    InstalledSimulatedBackend sim;
    sim->AddDevice(u"a", u"A");
    auto trace = std::make_shared<Trace>();
    {
        UiThread ui;
        ui.Post([trace] { Open(u"a", trace); });
        DrainAll(*sim, [&] { ui.Drain(); });
    }
    sim->Stop();  // cancels the start; the shut-down dispatcher refuses the resumption
    std::lock_guard lock(trace->mutex);
    EXPECT_EQ(trace->threads.size(), 1u);
    EXPECT_EQ(trace.use_count(), 1);  // the frame, which held the other reference, is gone
}

}  // namespace
