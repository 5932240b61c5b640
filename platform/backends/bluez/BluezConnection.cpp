/*
 * Passes the calls on one playback connection to a client held by weak pointer, and keeps its own
 * record of whether an opening succeeded. The success callback shares that record, so a late
 * answer can still write to it after the connection object is gone. State needs both the record
 * and the client's cache to agree.
 */
#include "platform/backends/bluez/BluezConnection.h"

#include "platform/backends/bluez/BluezClient.h"

namespace Backends::Bluez {

using Windows::Media::Audio::AudioPlaybackConnectionState;

BluezConnection::BluezConnection(std::weak_ptr<BluezClient> client,
                                 Windows::Foundation::hstring deviceId)
    : client_(std::move(client)),
      deviceId_(std::move(deviceId)),
      path_(Windows::Foundation::ToUtf8(deviceId_)) {}

std::shared_ptr<BluezClient> BluezConnection::ClientOrRaise() const {
    auto client = client_.lock();
    if (!client)
        Windows::Foundation::ThrowError(Windows::Foundation::HResults::RPC_E_DISCONNECTED,
                                        "The device backend has stopped.");
    return client;
}

Windows::Foundation::Ref<Windows::Foundation::IAsyncAction> BluezConnection::StartAsync() {
    return ClientOrRaise()->StartConnection(path_);
}

Windows::Foundation::Ref<Windows::Media::Audio::OpenResultOperation> BluezConnection::OpenAsync() {
    auto result = Windows::Foundation::make<Windows::Media::Audio::OpenResultOperation>();
    std::uint64_t closes;
    {
        std::lock_guard lock(opened_->mutex);
        // Read before the request is sent, so any later Close shows. Sent at 2, an opening that
        // succeeds after a Close finds 3 and leaves the record alone.
        closes = opened_->closes;
    }
    // Closed while BlueZ was still connecting, the opening does not count: the disconnect that
    // Close asked for comes after it and takes down the link it set up.
    ClientOrRaise()->Open(path_, result, [opened = opened_, closes](std::uint64_t stamp) {
        std::lock_guard lock(opened->mutex);
        if (opened->closes != closes)
            return;
        opened->stamp = stamp;
        opened->open = true;
    });
    return result;
}

AudioPlaybackConnectionState BluezConnection::State() const {
    bool open;
    std::uint64_t stamp;
    {
        // Copied out so that the client is asked without holding this mutex.
        std::lock_guard lock(opened_->mutex);
        open = opened_->open;
        stamp = opened_->stamp;
    }
    auto client = client_.lock();
    if (client && open && client->IsOpenSince(path_, stamp))
        return AudioPlaybackConnectionState::Opened;
    return AudioPlaybackConnectionState::Closed;
}

void BluezConnection::Close() {
    {
        // The record changes before the client is asked, so State answers Closed at once, even
        // with the client gone.
        std::lock_guard lock(opened_->mutex);
        opened_->open = false;
        ++opened_->closes;
    }
    if (auto client = client_.lock())
        client->Close(path_);
}

}  // namespace Backends::Bluez
