#pragma once

// One audio playback connection to a device that BlueZ lists: opening connects the device's
// Audio Source profile, closing disconnects it. State reads the backend's cache: the connection
// is open from a successful opening until Close, or until the device loses its link or goes.
// StartAsync answers from the cache at once; Close returns at once and leaves the disconnect to
// the backend's thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/devices/DeviceBackend.h"

namespace Backends::Bluez {

class BluezClient;

class BluezConnection final : public Windows::Media::Audio::Backend::IConnection {
  public:
    BluezConnection(std::weak_ptr<BluezClient> client, Windows::Foundation::hstring deviceId);

    const Windows::Foundation::hstring& DeviceId() const override { return deviceId_; }
    Windows::Foundation::Ref<Windows::Foundation::IAsyncAction> StartAsync() override;
    Windows::Foundation::Ref<Windows::Media::Audio::OpenResultOperation> OpenAsync() override;
    Windows::Media::Audio::AudioPlaybackConnectionState State() const override;
    void Close() override;

  private:
    // Written by an opening's success on the backend's thread and by Close on the UI thread.
    struct Opened {
        std::mutex mutex;
        bool open = false;
        std::uint64_t stamp = 0;   // the device's link when the opening was sent
        std::uint64_t closes = 0;  // an opening that succeeds after a Close does not count
    };

    std::shared_ptr<BluezClient> ClientOrRaise() const;

    std::weak_ptr<BluezClient> client_;
    Windows::Foundation::hstring deviceId_;
    std::string path_;
    std::shared_ptr<Opened> opened_ = std::make_shared<Opened>();
};

}  // namespace Backends::Bluez
