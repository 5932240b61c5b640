#pragma once

// The device services over BlueZ, the Bluetooth service on the system bus
// (DBUS_SYSTEM_BUS_ADDRESS is honoured). The host installs one when the program starts:
//
//     InstallDeviceBackend(std::make_shared<Bluez::BluezDeviceBackend>());
//
// Construction starts the backend's own thread, which connects to the bus and reads BlueZ's
// devices; watcher reports, the completion of OpenAsync and the disconnect of a Close happen
// there. TryCreateFromId, StartAsync (finished when it returns) and State answer from the
// backend's cache; no call from the UI thread waits for the bus. Without a Bluetooth service
// the backend still works: it lists nothing, and says so once on standard error. Stop (or
// destruction) ends the thread; pending openings then fail.

#include <memory>

#include "platform/backends/bluez/BluezTimeouts.h"
#include "platform/devices/DeviceBackend.h"

namespace Backends::Bluez {

class BluezClient;

class BluezDeviceBackend final : public Windows::Devices::Backend::IDeviceBackend {
  public:
    explicit BluezDeviceBackend(BluezTimeouts timeouts = {});
    ~BluezDeviceBackend() override;

    Windows::Foundation::hstring AudioPlaybackSelector() const override;
    void StartWatcher(const Windows::Foundation::Ref<Windows::Devices::Enumeration::DeviceWatcher>&
                          watcher) override;
    std::shared_ptr<Windows::Media::Audio::Backend::IConnection> TryCreateConnection(
        const Windows::Foundation::hstring& deviceId) override;
    void Stop() override;

  private:
    std::shared_ptr<BluezClient> client_;
};

}  // namespace Backends::Bluez
