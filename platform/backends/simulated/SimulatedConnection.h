#pragma once

// The simulated backend's connection object: forwards each call, with its serial, to the
// backend that made it. Held by one AudioPlaybackConnection; called on the UI thread. When the
// backend has gone, it behaves as a stopped one: operations are cancelled at once, State is
// Closed, Close does nothing.

#include <memory>

#include "platform/backends/simulated/CallRecord.h"
#include "platform/devices/DeviceBackend.h"

namespace Backends::Simulated {

class SimulatedDeviceBackend;

class SimulatedConnection final : public Windows::Media::Audio::Backend::IConnection {
  public:
    SimulatedConnection(std::weak_ptr<SimulatedDeviceBackend> backend, ConnectionSerial serial,
                        Windows::Foundation::hstring deviceId);

    const Windows::Foundation::hstring& DeviceId() const override { return deviceId_; }
    Windows::Foundation::Ref<Windows::Foundation::IAsyncAction> StartAsync() override;
    Windows::Foundation::Ref<Windows::Media::Audio::OpenResultOperation> OpenAsync() override;
    Windows::Media::Audio::AudioPlaybackConnectionState State() const override;
    void Close() override;

    ConnectionSerial Serial() const noexcept { return serial_; }

  private:
    std::weak_ptr<SimulatedDeviceBackend> backend_;
    ConnectionSerial serial_;
    Windows::Foundation::hstring deviceId_;
};

}  // namespace Backends::Simulated
