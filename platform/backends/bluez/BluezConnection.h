#pragma once

// One audio playback connection to a device that BlueZ lists: opening connects the device's
// Audio Source profile, closing disconnects it. State reads the backend's cache: the connection
// is open from a successful opening until Close, or until the device loses its link or goes.

#include <cstdint>
#include <memory>
#include <mutex>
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
    // Written by an opening's success on the backend's thread and by Close on the UI thread.
    struct Opened {
        std::mutex mutex;
        bool open = false;
        std::uint64_t epoch = 0;
        std::uint64_t closes = 0;  // an opening that succeeds after a Close does not count
    };

    std::shared_ptr<BluezClient> ClientOrRaise() const;

    std::weak_ptr<BluezClient> client_;
    Foundation::hstring deviceId_;
    std::string path_;
    std::shared_ptr<Opened> opened_ = std::make_shared<Opened>();
};

}  // namespace Windows::Devices::Backend::Bluez
