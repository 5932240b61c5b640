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
    std::uint64_t closes;
    {
        std::lock_guard lock(opened_->mutex);
        closes = opened_->closes;
    }
    ClientOrRaise()->Open(
        path_, result,
        [opened = opened_, client = client_, path = path_, closes](std::uint64_t epoch) {
            {
                std::lock_guard lock(opened->mutex);
                if (opened->closes == closes) {
                    opened->epoch = epoch;
                    opened->open = true;
                    return;
                }
            }
            // Closed while BlueZ was still connecting: take down the link it has set up since.
            if (auto owner = client.lock())
                owner->Close(path);
        });
    return result;
}

AudioPlaybackConnectionState BluezConnection::State() const {
    bool open;
    std::uint64_t epoch;
    {
        std::lock_guard lock(opened_->mutex);
        open = opened_->open;
        epoch = opened_->epoch;
    }
    auto client = client_.lock();
    if (client && open && client->IsOpenSince(path_, epoch))
        return AudioPlaybackConnectionState::Opened;
    return AudioPlaybackConnectionState::Closed;
}

void BluezConnection::Close() {
    {
        std::lock_guard lock(opened_->mutex);
        opened_->open = false;
        ++opened_->closes;
    }
    if (auto client = client_.lock())
        client->Close(path_);
}

}  // namespace Windows::Devices::Backend::Bluez
