#include "platform/backends/bluez/BluezConnection.h"

#include "platform/backends/bluez/BluezClient.h"

namespace Windows::Devices::Backend::Bluez {

using Media::Audio::AudioPlaybackConnectionState;

BluezConnection::BluezConnection(std::weak_ptr<BluezClient> client, Foundation::hstring deviceId)
    : client_(std::move(client)),
      deviceId_(std::move(deviceId)),
      path_(Foundation::ToUtf8(deviceId_)) {}

std::shared_ptr<BluezClient> BluezConnection::ClientOrRaise() const {
    auto client = client_.lock();
    if (!client)
        Foundation::ThrowError(Foundation::HResults::RPC_E_DISCONNECTED,
                               "The device backend has stopped.");
    return client;
}

Foundation::Ref<Foundation::IAsyncAction> BluezConnection::StartAsync() {
    auto done = Foundation::make<Foundation::IAsyncAction>();
    ClientOrRaise()->StartConnection(path_, done);
    return done;
}

Foundation::Ref<Media::Audio::OpenResultOperation> BluezConnection::OpenAsync() {
    auto result = Foundation::make<Media::Audio::OpenResultOperation>();
    ClientOrRaise()->Open(path_, result, [opened = opened_](std::uint64_t epoch) {
        opened->epoch = epoch;
        opened->open = true;
    });
    return result;
}

AudioPlaybackConnectionState BluezConnection::State() const {
    auto client = client_.lock();
    if (client && opened_->open && client->IsOpenSince(path_, opened_->epoch))
        return AudioPlaybackConnectionState::Opened;
    return AudioPlaybackConnectionState::Closed;
}

void BluezConnection::Close() {
    opened_->open = false;
    if (auto client = client_.lock())
        client->Close(path_);
}

}  // namespace Windows::Devices::Backend::Bluez
