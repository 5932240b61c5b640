#pragma once

// The backend's side of the bus: it follows BlueZ on the backend's own thread (BusLoop), keeps
// the object cache that the UI thread reads, reports devices to the watchers and makes the
// profile calls of the connections. Signals count only when they come from the connection that
// owns org.bluez now; when that owner goes, every listed device is reported removed and every
// pending opening fails; when a new owner comes, its devices are read and reported again.

#include <sdbus-c++/sdbus-c++.h>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backends/bluez/BluezObjectCache.h"
#include "platform/backends/bluez/BluezTimeouts.h"
#include "platform/backends/bluez/BusLoop.h"
#include "platform/devices/DeviceWatcher.h"
#include "platform/foundation/Async.h"
#include "platform/media/audio/AudioPlaybackConnection.h"

namespace Windows::Devices::Backend::Bluez {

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
    void Watch(Foundation::WeakRef<Enumeration::DeviceWatcher> watcher);

    // Any thread; from the cache.
    bool IsListed(const std::string& path) const;
    bool IsOpenSince(const std::string& path, std::uint64_t epoch) const;

    // UI thread. Each raises at the call once the backend has stopped; otherwise the operation
    // finishes on the backend's thread.
    void StartConnection(const std::string& path, Foundation::Ref<Foundation::IAsyncAction> done);
    // `opened` runs on the backend's thread with the device's link epoch, before a successful
    // result is handed over.
    void Open(const std::string& path, Foundation::Ref<Media::Audio::OpenResultOperation> result,
              std::function<void(std::uint64_t epoch)> opened);
    // Disconnects the Audio Source profile; returns when BlueZ answered or the close time-out
    // passed. Never raises.
    void Close(const std::string& path);

  private:
    struct Opening {
        std::string path;
        Foundation::Ref<Media::Audio::OpenResultOperation> result;
        std::function<void(std::uint64_t)> opened;
        sdbus::PendingAsyncCall call;
        BusLoop::TimerId timer = 0;
    };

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
    void FinishOpening(std::uint64_t id, const std::string& errorName,
                       const std::string& errorMessage);
    void OpeningTimedOut(std::uint64_t id);
    void FailOpenings(const std::string& why);
    void DisconnectProfile(const std::string& path, std::chrono::milliseconds timeout,
                           std::function<void()> answered);
    sdbus::IProxy& DeviceProxy(const std::string& path);
    void Teardown();

    const BluezTimeouts timeouts_;
    BusLoop loop_;

    std::unique_ptr<sdbus::IConnection> bus_;
    std::unique_ptr<sdbus::IProxy> busProxy_;
    std::unique_ptr<sdbus::IProxy> managerProxy_;
    std::map<std::string, std::unique_ptr<sdbus::IProxy>> deviceProxies_;
    std::vector<sdbus::Slot> matches_;
    std::string owner_;
    std::uint64_t readGeneration_ = 0;
    bool toldNoService_ = false;
    std::vector<Foundation::WeakRef<Enumeration::DeviceWatcher>> watchers_;
    std::map<std::uint64_t, Opening> openings_;
    std::uint64_t nextOpening_ = 0;

    mutable std::mutex cacheMutex_;  // the cache is written on the loop thread, read anywhere
    BluezObjectCache cache_;
    bool serviceUp_ = false;
};

}  // namespace Windows::Devices::Backend::Bluez
