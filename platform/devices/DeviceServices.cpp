/*
 * Routes the app-facing device and audio calls to whichever backend the host has installed.
 * Creating a watcher, starting it, asking for the selector and creating a connection look the
 * backend up at the time of the call and raise when there is none. Device reports travel the other
 * way, from the backend through the watcher to the app's handlers. An audio connection keeps its
 * own backend link and does not consult the slot again.
 */
#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/BackendSlot.h"
#include "platform/foundation/UnhandledError.h"

namespace Windows::Devices::Backend {

namespace {
Foundation::BackendSlot<IDeviceBackend> gBackend;
}  // namespace

void InstallDeviceBackend(std::shared_ptr<IDeviceBackend> backend) {
    gBackend.Install(std::move(backend));
}

std::shared_ptr<IDeviceBackend> InstalledDeviceBackend() {
    return gBackend.Installed();
}

// Returns an owning pointer, so the backend outlives the caller's full expression even if it is
// uninstalled meanwhile.
std::shared_ptr<IDeviceBackend> RequireBackend() {
    auto backend = InstalledDeviceBackend();
    if (!backend)
        Foundation::ThrowError(Foundation::HResults::E_ILLEGAL_METHOD_CALL,
                               "No device backend is installed.");
    return backend;
}

}  // namespace Windows::Devices::Backend

namespace Windows::Devices::Enumeration {

using Foundation::Ref;

Ref<DeviceWatcher> DeviceInformation::CreateWatcher(const Foundation::hstring& selector) {
    // Only a check: the result is dropped, and Start looks the backend up again.
    Backend::RequireBackend();
    return Foundation::make<DeviceWatcher>(selector);
}

void DeviceWatcher::Start() {
    // The exchange tests and sets in one step, so of two racing calls exactly one gets past it.
    if (started_.exchange(true))
        Foundation::ThrowError(Foundation::HResults::E_ILLEGAL_METHOD_CALL,
                               "The watcher has already started.");
    Backend::RequireBackend()->StartWatcher(Ref<DeviceWatcher>(this));
}

void DeviceWatcher::ReportAdded(const Ref<DeviceInformation>& device) {
    Foundation::InvokeAppCode([&] { added_(Ref<DeviceWatcher>(this), device); });
}

void DeviceWatcher::ReportRemoved(const Ref<DeviceInformationUpdate>& update) {
    Foundation::InvokeAppCode([&] { removed_(Ref<DeviceWatcher>(this), update); });
}

}  // namespace Windows::Devices::Enumeration

namespace Windows::Media::Audio {

using Foundation::Ref;

AudioPlaybackConnection::AudioPlaybackConnection(std::shared_ptr<Backend::IConnection> backend)
    : backend_(std::move(backend)) {}

AudioPlaybackConnection::~AudioPlaybackConnection() = default;

Foundation::hstring AudioPlaybackConnection::GetDeviceSelector() {
    return Devices::Backend::RequireBackend()->AudioPlaybackSelector();
}

Ref<AudioPlaybackConnection> AudioPlaybackConnection::TryCreateFromId(
    const Foundation::hstring& id) {
    auto connection = Devices::Backend::RequireBackend()->TryCreateConnection(id);
    // Null here means the device cannot be a playback source, which is an ordinary result; a
    // missing backend has already raised above.
    if (!connection)
        return nullptr;
    return Foundation::make<AudioPlaybackConnection>(std::move(connection));
}

const Foundation::hstring& AudioPlaybackConnection::DeviceId() const noexcept {
    return backend_->DeviceId();
}

Ref<Foundation::IAsyncAction> AudioPlaybackConnection::StartAsync() {
    return backend_->StartAsync();
}

Ref<OpenResultOperation> AudioPlaybackConnection::OpenAsync() {
    return backend_->OpenAsync();
}

AudioPlaybackConnectionState AudioPlaybackConnection::State() const {
    return backend_->State();
}

void AudioPlaybackConnection::Close() {
    backend_->Close();
}

}  // namespace Windows::Media::Audio
