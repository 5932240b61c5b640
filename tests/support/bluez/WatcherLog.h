#pragma once

// Subscribes to a device watcher and records its reports in order, with a wait for the n-th.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/devices/DeviceWatcher.h"

namespace Vantorel::Testing {

class WatcherLog {
  public:
    struct Report {
        bool added;
        std::u16string id;
        std::u16string name;
        bool operator==(const Report&) const = default;
    };

    explicit WatcherLog(
        const Windows::Foundation::Ref<Windows::Devices::Enumeration::DeviceWatcher>& watcher) {
        using namespace Windows::Devices::Enumeration;
        watcher->Added(
            [this](const auto&, const Windows::Foundation::Ref<DeviceInformation>& device) {
                Record({true, device->Id(), device->Name()});
            });
        watcher->Removed(
            [this](const auto&, const Windows::Foundation::Ref<DeviceInformationUpdate>& update) {
                Record({false, update->Id(), {}});
            });
    }

    // The reports so far, once there are at least `count` or the deadline has passed.
    std::vector<Report> WaitFor(std::size_t count,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return reports_.size() >= count; });
        return reports_;
    }

  private:
    void Record(Report report) {
        {
            std::lock_guard lock(mutex_);
            reports_.push_back(std::move(report));
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Report> reports_;
};

}  // namespace Vantorel::Testing
