/*
 * Owns the shared client behind the device services, starts it on construction and turns watcher
 * and connection requests into calls on it.
 */
#include "platform/backends/bluez/BluezDeviceBackend.h"

#include "platform/backends/bluez/BluezClient.h"
#include "platform/backends/bluez/BluezConnection.h"
#include "platform/backends/bluez/BluezNames.h"

namespace Backends::Bluez {

BluezDeviceBackend::BluezDeviceBackend(BluezTimeouts timeouts)
    : client_(std::make_shared<BluezClient>(timeouts)) {
    client_->Start();
}

BluezDeviceBackend::~BluezDeviceBackend() {
    // Stopped explicitly because a connection in the middle of a call may hold the client a little
    // longer than this object does.
    Stop();
}

Windows::Foundation::hstring BluezDeviceBackend::AudioPlaybackSelector() const {
    return Windows::Foundation::FromUtf8(kAudioSourceSelector);
}

void BluezDeviceBackend::StartWatcher(
    const Windows::Foundation::Ref<Windows::Devices::Enumeration::DeviceWatcher>& watcher) {
    // A null watcher or a foreign selector is ignored without an error.
    if (!watcher || watcher->Selector() != AudioPlaybackSelector())
        return;
    client_->Watch(
        Windows::Foundation::WeakRef<Windows::Devices::Enumeration::DeviceWatcher>(watcher));
}

std::shared_ptr<Windows::Media::Audio::Backend::IConnection>
BluezDeviceBackend::TryCreateConnection(const Windows::Foundation::hstring& deviceId) {
    if (!client_->IsListed(Windows::Foundation::ToUtf8(deviceId)))
        return nullptr;
    // The connection keeps a weak pointer, so it does not prolong the client's life.
    return std::make_shared<BluezConnection>(client_, deviceId);
}

void BluezDeviceBackend::Stop() {
    client_->Stop();
}

}  // namespace Backends::Bluez
