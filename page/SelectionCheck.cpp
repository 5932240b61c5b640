/*
 * Turns the list's current selection into the state shown on the page: a device already in
 * audioPlaybackConnections shows as connected, one that TryCreateFromId gives nothing for shows an
 * error, and the rest show as disconnected.
 */
#include "page/MainPage.h"
#include "platform/foundation/Cast.h"

namespace Vantorel {

using Windows::Foundation::as;

// Gives an empty optional when nothing is selected, which lets the handler below return and leave
// the shown state as it was.
std::optional<MainPage::SelectedDevice> MainPage::readSelectedDevice() const {
    const auto selected = DeviceListView->SelectedItem();
    if (!selected)
        return std::nullopt;
    const auto device = as<DeviceInformation>(selected);
    hstring id = device->Id();
    hstring name = device->Name();
    return SelectedDevice{std::move(id), std::move(name)};
}

void MainPage::DeviceListView_SelectionChanged(
    const ObjectRef&, const Ref<Windows::UI::Xaml::Controls::SelectionChangedEventArgs>&) {
    const auto device = readSelectedDevice();
    if (!device)
        return;

    // Asked first, so a device with an entry never reaches the trial creation below, whose result
    // is tested and then dropped.
    if (audioPlaybackConnections->contains(device->id)) {
        setStateConnected(device->name);
        return;
    }
    if (!AudioPlaybackConnection::TryCreateFromId(device->id)) {
        setStateError(device->name, u"device not supported");
    } else {
        setStateDisconnected(device->name);
    }
}

}  // namespace Vantorel
