// vantorel_mirror_bench: what one reported device costs the window, against a bare list.
//
// The app runs in its Qt window (offscreen unless QT_QPA_PLATFORM says otherwise) with
// simulated devices. For each N it reports N devices as fast as the backend can, then their
// removal, and times each storm until the window shows it; in the same run a bare QListWidget
// of the same size gets N items and loses them again. Three more runs of each side measure
// the memory kept. It prints the time per device (min,
// median, max over the runs), the ratio to the bare list, and the anonymous memory each side
// kept after the removal, then whether the goals hold: adding and removing within 1.5 times
// the bare list at every N, the time per device flat across N (the largest N within 1.5 times
// the smallest), and memory kept within 2 MB of the bare list's.
//
//   vantorel_mirror_bench [--runs R] [N...]      (default: 5 runs of 100, 1000 and 10000)

#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Package.h"
#include "app/Start.h"
#include "bench/mirror/AnonymousMemory.h"
#include "bench/mirror/AppStorm.h"
#include "bench/mirror/BareListStorm.h"
#include "platform/backends/qt/QtUi.h"
#include "platform/backends/qt/WidgetMirror.h"
#include "platform/backends/simulated/SimulatedDeviceBackend.h"
#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/Cast.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/FrameworkElement.h"
#include "platform/ui/xaml/UiBackend.h"
#include "platform/ui/xaml/Window.h"
#include "tests/support/FindNamed.h"

namespace Vantorel::Bench {
namespace {

using Vantorel::Testing::FindNamed;
using Windows::Foundation::hstring;
using Windows::Foundation::Ref;

struct Options {
    int runs = 5;
    std::vector<int> sizes{100, 1000, 10000};
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (const int n = std::atoi(argv[i]); n > 0)
            sizes.push_back(n);
    }
    if (!sizes.empty())
        options.sizes = sizes;
    return options;
}

// One side's figures for one N over the runs.
struct Figures {
    std::vector<double> addMicros, removeMicros;  // per device
    std::vector<double> keptBytes;
};

struct Stats;
Stats Summarize(std::vector<double> values);

// How one side's median per device grew from the first N to the latest.
class Growth {
  public:
    void Record(const Figures& figures, bool first);
    double OfAdding() const { return lastAdd_ / firstAdd_; }
    double OfRemoving() const { return lastRemove_ / firstRemove_; }

  private:
    double firstAdd_ = 1, firstRemove_ = 1, lastAdd_ = 1, lastRemove_ = 1;
};

struct Stats {
    double min, median, max;
};

Stats Summarize(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void Growth::Record(const Figures& figures, bool first) {
    lastAdd_ = Summarize(figures.addMicros).median;
    lastRemove_ = Summarize(figures.removeMicros).median;
    if (first) {
        firstAdd_ = lastAdd_;
        firstRemove_ = lastRemove_;
    }
}

constexpr int kMemoryRuns = 3;

// One timed run of one side: N devices in, then out.
void TimeOnce(Storm& storm, int n, Figures& figures) {
    figures.addMicros.push_back(storm.Add(n) / 1000.0 / n);
    if (storm.Shown() != n)
        throw std::runtime_error("a storm did not show every device");
    figures.removeMicros.push_back(storm.Remove(n) / 1000.0 / n);
    if (storm.Shown() != 0)
        throw std::runtime_error("a storm did not remove every device");
}

// One run of one side for the memory it keeps. Apart from the timed runs: giving memory back
// to the system before a storm would make the storm fault every page in again.
void MeasureKeptOnce(Storm& storm, int n, Figures& figures) {
    const auto before = AnonymousBytesAfterTrim();
    storm.Add(n);
    storm.Remove(n);
    figures.keptBytes.push_back(static_cast<double>(AnonymousBytesAfterTrim() - before));
}

void PrintRow(const char* what, const Stats& s) {
    std::printf("  %-22s %10.2f %10.2f %10.2f\n", what, s.min, s.median, s.max);
}

class Bench {
  public:
    Bench(Options options, Backends::Simulated::SimulatedDeviceBackend& devices,
          const Backends::Widgets::QtUi& qt)
        : options_(std::move(options)), devices_(devices), qt_(qt) {
        const int most = *std::max_element(options_.sizes.begin(), options_.sizes.end());
        for (int i = 0; i < most; ++i) {
            const std::string id = "bench-device-" + std::to_string(i);
            const std::string name = "Phone " + std::to_string(i);
            ids_.emplace_back(std::u16string(id.begin(), id.end()));
            names_.emplace_back(std::u16string(name.begin(), name.end()));
            qNames_.push_back(QString::fromStdString(name));
        }
    }

    // Inside the app's loop, on the UI thread. Gives the exit status.
    int Run() {
        auto element =
            FindNamed(Windows::UI::Xaml::Window::Current()->Content(), u"DeviceListView");
        auto* list =
            element ? dynamic_cast<QListWidget*>(qt_.Mirror().WidgetOf(*element)) : nullptr;
        if (!list) {
            std::fprintf(stderr, "vantorel: the bench found no device list in the window\n");
            return 1;
        }
        AppStorm app(devices_, ids_, names_, *list);
        BareListStorm bare(qNames_, list->uniformItemSizes());

        // Warm-up at the largest N: one-time allocations (fonts, caches, the backend's record
        // of every id it has seen) are not counted as kept.
        const int most = *std::max_element(options_.sizes.begin(), options_.sizes.end());
        Figures ignored;
        TimeOnce(bare, most, ignored);
        TimeOnce(app, most, ignored);

        std::printf(
            "vantorel_mirror_bench: %d runs per N; microseconds per device, min/median/max\n",
            options_.runs);
        bool goalsHold = true;
        // Each side's median per device at the first and at the latest N.
        Growth window, baseline;
        for (const int n : options_.sizes) {
            Figures shown, bareShown;
            for (int run = 0; run < options_.runs; ++run) {
                TimeOnce(bare, n, bareShown);
                TimeOnce(app, n, shown);
            }
            for (int run = 0; run < kMemoryRuns; ++run) {
                MeasureKeptOnce(bare, n, bareShown);
                MeasureKeptOnce(app, n, shown);
            }
            goalsHold = Report(n, shown, bareShown) && goalsHold;
            window.Record(shown, n == options_.sizes.front());
            baseline.Record(bareShown, n == options_.sizes.front());
        }
        // The bare list's own growth is Qt's: its layout after each batch visits every row.
        const bool flat = window.OfAdding() <= 1.5 && window.OfRemoving() <= 1.5;
        std::printf(
            "per device from N=%d to N=%d: window add x%.2f, remove x%.2f (goal <= 1.5): %s; "
            "bare list add x%.2f, remove x%.2f\n",
            options_.sizes.front(), options_.sizes.back(), window.OfAdding(), window.OfRemoving(),
            flat ? "ok" : "MISSED", baseline.OfAdding(), baseline.OfRemoving());
        goalsHold = goalsHold && flat;
        std::printf("goals: %s\n", goalsHold ? "all met" : "MISSED");
        return 0;
    }

  private:
    static bool Report(int n, const Figures& window, const Figures& baseline) {
        const Stats appAdd = Summarize(window.addMicros), bareAdd = Summarize(baseline.addMicros);
        const Stats appRemove = Summarize(window.removeMicros);
        const Stats bareRemove = Summarize(baseline.removeMicros);
        std::vector<double> addRatios, removeRatios;
        for (std::size_t i = 0; i < window.addMicros.size(); ++i) {
            addRatios.push_back(window.addMicros[i] / baseline.addMicros[i]);
            removeRatios.push_back(window.removeMicros[i] / baseline.removeMicros[i]);
        }
        const Stats addRatio = Summarize(addRatios), removeRatio = Summarize(removeRatios);
        const Stats appKept = Summarize(window.keptBytes), bareKept = Summarize(baseline.keptBytes);
        constexpr double kMiB = 1024.0 * 1024.0;
        const double keptOver = (appKept.median - bareKept.median) / kMiB;
        const bool ok = addRatio.median <= 1.5 && removeRatio.median <= 1.5 && keptOver <= 2.0;

        std::printf("N = %d\n  %-22s %10s %10s %10s\n", n, "", "min", "median", "max");
        PrintRow("add: window", appAdd);
        PrintRow("add: bare list", bareAdd);
        PrintRow("add: ratio", addRatio);
        PrintRow("remove: window", appRemove);
        PrintRow("remove: bare list", bareRemove);
        PrintRow("remove: ratio", removeRatio);
        PrintRow("kept MiB: window",
                 {appKept.min / kMiB, appKept.median / kMiB, appKept.max / kMiB});
        PrintRow("kept MiB: bare list",
                 {bareKept.min / kMiB, bareKept.median / kMiB, bareKept.max / kMiB});
        std::printf("  goals (ratios <= 1.5, kept <= bare + 2 MiB, medians): %s\n",
                    ok ? "ok" : "MISSED");
        return ok;
    }

    Options options_;
    Backends::Simulated::SimulatedDeviceBackend& devices_;
    const Backends::Widgets::QtUi& qt_;
    std::vector<hstring> ids_, names_;
    std::vector<QString> qNames_;
};

}  // namespace
}  // namespace Vantorel::Bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto options = Vantorel::Bench::ParseOptions(argc, argv);
    int qtArgc = 1;
    char name[] = "vantorel";
    char* qtArgv[] = {name, nullptr};
    QApplication application(qtArgc, qtArgv);

    auto devices = std::make_shared<Backends::Simulated::SimulatedDeviceBackend>();
    Windows::Devices::Backend::InstallDeviceBackend(devices);
    auto qt = std::make_shared<Backends::Widgets::QtUi>();
    Windows::UI::Xaml::InstallUiBackend(qt);
    Vantorel::RegisterPackageResources();

    int status = 1;
    QMetaObject::invokeMethod(
        &application,
        [&] {
            try {
                Vantorel::Bench::Bench bench(options, *devices, *qt);
                status = bench.Run();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "vantorel: the bench failed: %s\n", error.what());
            }
            qt->WindowWidget()->close();
        },
        Qt::QueuedConnection);
    const int program = Vantorel::RunProgram(qtArgc, qtArgv);

    devices->Stop();
    Windows::Devices::Backend::InstallDeviceBackend(nullptr);
    Windows::UI::Xaml::InstallUiBackend(nullptr);
    return program != 0 ? program : status;
}
