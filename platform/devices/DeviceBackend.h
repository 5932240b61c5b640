#pragma once

// The interface behind the device services: a backend (BlueZ, simulated) implements it, the
// host installs one when the program starts, and DeviceInformation::CreateWatcher and
// AudioPlaybackConnection call through it. Never included by the app.

#include <memory>

#include "platform/devices/DeviceWatcher.h"
#include "platform/foundation/Async.h"
#include "platform/foundation/String.h"
#include "platform/media/audio/AudioPlaybackConnection.h"

namespace Windows::Media::Audio::Backend {

// One connection object's link to the backend. Called on the UI thread.
class IConnection {
  public:
    virtual ~IConnection() = default;
    virtual const Foundation::hstring& DeviceId() const = 0;
    // Complete on a platform thread, or have finished when returned, or raise at the call.
    virtual Foundation::Ref<Foundation::IAsyncAction> StartAsync() = 0;
    virtual Foundation::Ref<OpenResultOperation> OpenAsync() = 0;
    // From the backend's cache; never blocks on a remote service.
    virtual AudioPlaybackConnectionState State() const = 0;
    // Never waits on a remote service: State reads Closed from the return on, and whatever is
    // left to tell the service goes on on the backend's thread, before any later opening of the
    // same device. A device or service that is gone counts as closed.
    virtual void Close() = 0;
};

}  // namespace Windows::Media::Audio::Backend

namespace Windows::Devices::Backend {

class IDeviceBackend {
  public:
    virtual ~IDeviceBackend() = default;

    // The selector of devices that can be audio playback sources.
    virtual Foundation::hstring AudioPlaybackSelector() const = 0;

    // Begins reporting to `watcher` (held weakly) on the backend's thread: every matching device
    // present, then changes, until the backend stops. Called on the UI thread by Start.
    virtual void StartWatcher(const Foundation::Ref<Enumeration::DeviceWatcher>& watcher) = 0;

    // A connection for the device, or null when it cannot be a playback source. Reads the
    // backend's own state only: never blocks on a remote service.
    virtual std::shared_ptr<Media::Audio::Backend::IConnection> TryCreateConnection(
        const Foundation::hstring& deviceId) = 0;

    // Stops the backend's thread and joins it; later reports go nowhere. Idempotent.
    virtual void Stop() = 0;
};

// The installed backend. Install before the app starts; null uninstalls.
void InstallDeviceBackend(std::shared_ptr<IDeviceBackend> backend);
std::shared_ptr<IDeviceBackend> InstalledDeviceBackend();

}  // namespace Windows::Devices::Backend
