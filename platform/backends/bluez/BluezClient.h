#pragma once

// The backend's side of the bus: it follows BlueZ on the backend's own thread (BusLoop), keeps
// the object cache that other threads read, reports devices to the watchers, and hands the
// openings and closings to its ProfileConnector. Signals count only when they come from the
// connection that owns org.bluez now; when that owner goes, every listed device is reported
// removed and every pending opening fails; when a new owner comes, its devices are read and
// reported again. No call from another thread waits for the bus.

#include <sdbus-c++/sdbus-c++.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backends/bluez/BluezObjectCache.h"
#include "platform/backends/bluez/BluezTimeouts.h"
#include "platform/backends/bluez/BusLoop.h"
#include "platform/backends/bluez/ProfileConnector.h"
#include "platform/devices/DeviceWatcher.h"
#include "platform/foundation/Async.h"
#include "platform/foundation/ThreadAffinity.h"
#include "platform/media/audio/AudioPlaybackConnection.h"

namespace Backends::Bluez {

class BluezClient {
  public:
    explicit BluezClient(BluezTimeouts timeouts);
    ~BluezClient();
    BluezClient(const BluezClient&) = delete;
    BluezClient& operator=(const BluezClient&) = delete;

    // Starts the thread, which connects to the system bus and reads what BlueZ has.
    void Start();
    // Stops the thread; pending openings fail. Idempotent.
    void Stop();

    // Any thread. Reports every listed device to `watcher`, then every change, on the thread.
    void Watch(Windows::Foundation::WeakRef<Windows::Devices::Enumeration::DeviceWatcher> watcher);

    // Any thread; from the cache.
    bool IsListed(const std::string& path) const;
    bool IsOpenSince(const std::string& path, std::uint64_t stamp) const;

    // Any thread; from the cache, at once: an action already completed, or already failed when
    // the service is not running or the device's adapter is gone. Raises once the backend has
    // stopped.
    Windows::Foundation::Ref<Windows::Foundation::IAsyncAction> StartConnection(
        const std::string& path) const;
    // Any thread. `result` finishes on the backend's thread (see ProfileConnector::Open), and
    // fails there when the service is not running; `opened` runs there too. Raises at the call
    // once the backend has stopped.
    void Open(const std::string& path,
              Windows::Foundation::Ref<Windows::Media::Audio::OpenResultOperation> result,
              ProfileConnector::Opened opened);
    // Any thread; returns at once. The profile is disconnected on the backend's thread, in order
    // with the device's other profile calls. A backend that has stopped, or a service that is
    // gone, has nothing to disconnect. Never raises.
    void Close(const std::string& path) noexcept;

  private:
    // Loop thread only, from here on.
    void Connect();
    void Subscribe();
    void AskForOwner();
    void ReadObjects();
    void OnOwnerChanged(sdbus::Message& message);
    void OnObjectManagerSignal(sdbus::Message& message);
    void OnPropertiesChanged(sdbus::Message& message);
    bool FromService(sdbus::Message& message) const;
    void ServiceLost();
    void BusLost();
    void TellNoService();
    void Apply(
        const std::function<std::vector<BluezObjectCache::Change>(BluezObjectCache&)>& update);
    void Report(const std::vector<BluezObjectCache::Change>& changes);
    void Teardown();

    const BluezTimeouts timeouts_;
    BusLoop loop_;

    Windows::Foundation::ThreadAffinity loopThread_;
    std::unique_ptr<sdbus::IConnection> bus_;
    std::unique_ptr<sdbus::IProxy> busProxy_;
    std::unique_ptr<sdbus::IProxy> managerProxy_;
    std::unique_ptr<ProfileConnector> connector_;
    std::vector<sdbus::Slot> matches_;
    std::string owner_;
    std::uint64_t readGeneration_ = 0;
    bool toldNoService_ = false;
    std::vector<Windows::Foundation::WeakRef<Windows::Devices::Enumeration::DeviceWatcher>>
        watchers_;

    mutable std::mutex cacheMutex_;  // the cache is written on the loop thread, read anywhere
    BluezObjectCache cache_;
    bool serviceUp_ = false;
};

}  // namespace Backends::Bluez
