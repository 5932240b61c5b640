// How long the BlueZ backend takes to open a connection, against a raw ConnectProfile round
// trip on the same fake BlueZ in the same run, and how long Close takes to return while BlueZ
// withholds its answer to DisconnectProfile.
//
// An opening is what the page does from "Open Connection" to "Connected": on a UI thread,
// TryCreateFromId, then co_await StartAsync and OpenAsync, timed until the page's coroutine
// has resumed with the result. The raw round trip is a blocking ConnectProfile from a bus
// connection of the bench's own. Samples of the two alternate, so drift touches both alike.
//
//     build-rel/bench/bluez/vantorel_bluez_bench [runs] [openings per run] [closes per run]

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/bluez/BluezDeviceBackend.h"
#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/String.h"
#include "platform/media/audio/AudioPlaybackConnection.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "support/bluez/FakeBluez.h"
#include "support/bluez/PrivateBus.h"

namespace {

namespace Bluez = Backends::Bluez;
using Clock = std::chrono::steady_clock;
using Micros = std::chrono::duration<double, std::micro>;
using Windows::Foundation::fire_and_forget;
using Windows::Foundation::Ref;
using Windows::Media::Audio::AudioPlaybackConnection;
using Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus;
using Windows::UI::Core::CoreDispatcher;

// One thing that happens once, waited for by another thread.
class Latch {
  public:
    void Set() {
        {
            std::lock_guard lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return set_; });
        set_ = false;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

// A thread that is a UI thread and runs its dispatcher, as the app's is.
class UiThread {
  public:
    UiThread() {
        Latch made;
        thread_ = std::thread([&] {
            dispatcher_ = CoreDispatcher::CreateForCurrentThread();
            made.Set();
            dispatcher_->Run();
        });
        made.Wait();
    }
    ~UiThread() {
        dispatcher_->Shutdown();
        thread_.join();
    }
    // Runs `work` on the UI thread and returns once it has called its `done`.
    void RunAndWait(const std::function<void(std::function<void()> done)>& work) {
        Latch finished;
        dispatcher_->RunAsync(Windows::UI::Core::CoreDispatcherPriority::Normal,
                              [&] { work([&] { finished.Set(); }); });
        finished.Wait();
    }

  private:
    std::thread thread_;
    Ref<CoreDispatcher> dispatcher_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    double open;   // µs, median
    double raw;    // µs, median
    double close;  // µs, median
};

class Bench {
  public:
    Bench() : bluez_(bus_) {
        bluez_.Start();
        bluez_.AddAdapter();
        phone_ = bluez_.AddDevice("00:11:22:33:44:01", "Pixel");
        bluez_.Pair("00:11:22:33:44:01");
        bluez_.SetProfileAnswer(phone_, "", "", std::chrono::milliseconds(0));

        backend_ = std::make_shared<Bluez::BluezDeviceBackend>();
        Windows::Devices::Backend::InstallDeviceBackend(backend_);
        watcher_ = Windows::Foundation::make<Windows::Devices::Enumeration::DeviceWatcher>(
            backend_->AudioPlaybackSelector());
        watcher_->Added([this](const auto&, const auto&) { listed_.Set(); });
        backend_->StartWatcher(watcher_);
        listed_.Wait();

        raw_ = sdbus::createSystemBusConnection();
        rawProxy_ = sdbus::createProxy(*raw_, "org.bluez", phone_);
    }
    ~Bench() {
        Windows::Devices::Backend::InstallDeviceBackend(nullptr);
        backend_->Stop();
    }

    Run Measure(int openings, int closes) {
        std::vector<double> open, raw, close;
        for (int i = 0; i < openings; ++i) {
            raw.push_back(RawConnectProfile());
            open.push_back(Open(nullptr));
        }
        for (int i = 0; i < closes; ++i) {
            Ref<AudioPlaybackConnection> connection;
            Open(&connection);
            bluez_.HoldAnswers(phone_, "DisconnectProfile");
            close.push_back(Close(connection));
            bluez_.ReleaseAnswers(phone_, "DisconnectProfile");
        }
        return {Median(open), Median(raw), Median(close)};
    }

  private:
    double RawConnectProfile() {
        const auto start = Clock::now();
        rawProxy_->callMethod("ConnectProfile")
            .onInterface("org.bluez.Device1")
            .withArguments(std::string(Vantorel::Testing::kAudioSourceUuid));
        return Micros(Clock::now() - start).count();
    }

    // From the press to the page's coroutine resumed with a successful result.
    double Open(Ref<AudioPlaybackConnection>* keep) {
        double took = 0;
        ui_.RunAndWait([&](std::function<void()> done) {
            Opening(Windows::Foundation::FromUtf8(phone_), took, keep, std::move(done));
        });
        return took;
    }
    static fire_and_forget Opening(Windows::Foundation::hstring id, double& took,
                                   Ref<AudioPlaybackConnection>* keep, std::function<void()> done) {
        const auto start = Clock::now();
        auto connection = AudioPlaybackConnection::TryCreateFromId(id);
        co_await connection->StartAsync();
        auto result = co_await connection->OpenAsync();
        took = Micros(Clock::now() - start).count();
        if (result->Status() != AudioPlaybackConnectionOpenResultStatus::Success) {
            std::fprintf(stderr, "vantorel: an opening did not succeed\n");
            std::exit(1);
        }
        if (keep)
            *keep = connection;
        done();
    }

    double Close(const Ref<AudioPlaybackConnection>& connection) {
        double took = 0;
        ui_.RunAndWait([&](std::function<void()> done) {
            const auto start = Clock::now();
            connection->Close();
            took = Micros(Clock::now() - start).count();
            done();
        });
        return took;
    }

    Vantorel::Testing::PrivateBus bus_;
    Vantorel::Testing::FakeBluez bluez_;
    std::string phone_;
    std::shared_ptr<Bluez::BluezDeviceBackend> backend_;
    Ref<Windows::Devices::Enumeration::DeviceWatcher> watcher_;
    Latch listed_;
    std::unique_ptr<sdbus::IConnection> raw_;
    std::unique_ptr<sdbus::IProxy> rawProxy_;
    UiThread ui_;
};

void PrintSpread(const char* what, std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::printf("%-34s min %9.2f  median %9.2f  max %9.2f %s\n", what, values.front(),
                values[values.size() / 2], values.back(), unit);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const int openings = argc > 2 ? std::atoi(argv[2]) : 300;
    const int closes = argc > 3 ? std::atoi(argv[3]) : 3;
    if (runs < 1 || openings < 1 || closes < 1) {
        std::fprintf(stderr, "vantorel: usage: %s [runs] [openings per run] [closes per run]\n",
                     argv[0]);
        return 2;
    }
    Bench bench;
    std::vector<double> open, raw, ratio, close;
    for (int i = 0; i < runs; ++i) {
        const Run run = bench.Measure(openings, closes);
        std::printf("run %d: open %.1f µs, raw ConnectProfile %.1f µs (%.2fx), close %.1f µs\n",
                    i + 1, run.open, run.raw, run.open / run.raw, run.close);
        open.push_back(run.open);
        raw.push_back(run.raw);
        ratio.push_back(run.open / run.raw);
        close.push_back(run.close);
    }
    std::printf("over %d runs (medians of %d openings, %d closes each):\n", runs, openings, closes);
    PrintSpread("open connection -> connected", open, "µs");
    PrintSpread("raw ConnectProfile round trip", raw, "µs");
    PrintSpread("ratio open / raw", ratio, "x");
    PrintSpread("close, DisconnectProfile withheld", close, "µs");
    return 0;
}
