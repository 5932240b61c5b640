#include "bench/mirror/AppStorm.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Vantorel::Bench {

AppStorm::AppStorm(Backends::Simulated::SimulatedDeviceBackend& devices,
                   const std::vector<Windows::Foundation::hstring>& ids,
                   const std::vector<Windows::Foundation::hstring>& names, const QListWidget& list)
    : devices_(devices), ids_(ids), names_(names), list_(list) {}

double AppStorm::Add(int count) {
    for (int i = 0; i < count; ++i)
        devices_.AddDevice(ids_[static_cast<std::size_t>(i)], names_[static_cast<std::size_t>(i)]);
    return RunUntilShown(count);
}

double AppStorm::Remove(int count) {
    for (int i = 0; i < count; ++i)
        devices_.RemoveDevice(ids_[static_cast<std::size_t>(i)]);
    return RunUntilShown(0);
}

double AppStorm::RunUntilShown(int count) {
    // Every report is posted to the UI thread before the clock starts: what is timed is the
    // window's work, not how fast the simulated backend reports.
    devices_.Drain();
    QElapsedTimer timer;
    timer.start();
    while (list_.count() != count)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    Settle();
    return static_cast<double>(timer.nsecsElapsed());
}

}  // namespace Vantorel::Bench
