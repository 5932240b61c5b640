#include "platform/backends/bluez/BluezDeviceBackend.h"

#include "platform/backends/bluez/BluezClient.h"
#include "platform/backends/bluez/BluezConnection.h"
#include "platform/backends/bluez/BluezNames.h"

namespace Windows::Devices::Backend::Bluez {

BluezDeviceBackend::BluezDeviceBackend(BluezTimeouts timeouts)
    : client_(std::make_shared<BluezClient>(timeouts)) {
    client_->Start();
}

BluezDeviceBackend::~BluezDeviceBackend() {
    Stop();
}

Foundation::hstring BluezDeviceBackend::AudioPlaybackSelector() const {
    return Foundation::FromUtf8(kAudioSourceSelector);
}

void BluezDeviceBackend::StartWatcher(const Foundation::Ref<Enumeration::DeviceWatcher>& watcher) {
    if (!watcher || watcher->Selector() != AudioPlaybackSelector())
        return;
    client_->Watch(Foundation::WeakRef<Enumeration::DeviceWatcher>(watcher));
}

std::shared_ptr<Media::Audio::Backend::IConnection> BluezDeviceBackend::TryCreateConnection(
    const Foundation::hstring& deviceId) {
    if (!client_->IsListed(Foundation::ToUtf8(deviceId)))
        return nullptr;
    return std::make_shared<BluezConnection>(client_, deviceId);
}

void BluezDeviceBackend::Stop() {
    client_->Stop();
}

}  // namespace Windows::Devices::Backend::Bluez
