#pragma once

// The app itself in its Qt window, its devices simulated: the backend's thread reports each
// device to the page's watcher, the page posts it to the UI thread and appends it to its list,
// the list view makes (or reuses) the row and binds it, and the mirror shows it. Removals go
// the same way, oldest first, so the page finds each at the top. The clock starts once the
// backend has posted every report to the UI thread: what the simulated backend spends is not
// the window's, what the UI thread spends on each post is.

#include <QListWidget>
#include <vector>

#include "bench/mirror/Storm.h"
#include "platform/backends/simulated/SimulatedDeviceBackend.h"

namespace Vantorel::Bench {

class AppStorm final : public Storm {
  public:
    // Runs inside the app's Qt loop, on the UI thread; `list` is the widget of the page's list.
    AppStorm(Backends::Simulated::SimulatedDeviceBackend& devices,
             const std::vector<Windows::Foundation::hstring>& ids,
             const std::vector<Windows::Foundation::hstring>& names, const QListWidget& list);

    double Add(int count) override;
    double Remove(int count) override;
    int Shown() const override { return list_.count(); }

  private:
    // Runs Qt's loop (and with it the dispatcher's pump) until the list shows `count` rows.
    double RunUntilShown(int count);

    Backends::Simulated::SimulatedDeviceBackend& devices_;
    const std::vector<Windows::Foundation::hstring>& ids_;
    const std::vector<Windows::Foundation::hstring>& names_;
    const QListWidget& list_;
};

}  // namespace Vantorel::Bench
