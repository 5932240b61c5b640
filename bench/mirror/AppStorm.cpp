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
    QElapsedTimer timer;
    timer.start();
    // The backend's thread posts every report, and each post wakes Qt's loop.
    while (list_.count() != count)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    Settle();
    return static_cast<double>(timer.nsecsElapsed());
}

}  // namespace Vantorel::Bench
