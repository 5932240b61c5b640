#pragma once

// One audio playback connection to a device that BlueZ lists: opening connects the device's
// Audio Source profile, closing disconnects it. State reads the backend's cache: the connection
// is open from a successful opening until Close, or until the device loses its link or goes.

#include <atomic>
#include <memory>
#include <string>

#include "platform/devices/DeviceBackend.h"

namespace Windows::Devices::Backend::Bluez {

class BluezClient;

class BluezConnection final : public Media::Audio::Backend::IConnection {
  public:
    BluezConnection(std::weak_ptr<BluezClient> client, Foundation::hstring deviceId);

    const Foundation::hstring& DeviceId() const override { return deviceId_; }
    Foundation::Ref<Foundation::IAsyncAction> StartAsync() override;
    Foundation::Ref<Media::Audio::OpenResultOperation> OpenAsync() override;
    Media::Audio::AudioPlaybackConnectionState State() const override;
    void Close() override;

  private:
    struct Opened {
        std::atomic<bool> open{false};
        std::atomic<std::uint64_t> epoch{0};
    };

    std::shared_ptr<BluezClient> ClientOrRaise() const;

    std::weak_ptr<BluezClient> client_;
    Foundation::hstring deviceId_;
    std::string path_;
    std::shared_ptr<Opened> opened_ = std::make_shared<Opened>();
};

}  // namespace Windows::Devices::Backend::Bluez
