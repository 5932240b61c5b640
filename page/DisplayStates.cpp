#include "page/MainPage.h"
#include "platform/foundation/PropertyValue.h"

namespace Vantorel {

using Windows::Foundation::box_value;

void MainPage::setStateConnected(const hstring& deviceId) {
    showDisplayState(u"Open Connection", false, true, u"[" + deviceId + u"] Connected");
}

void MainPage::setStateDisconnected(const hstring& deviceId) {
    showDisplayState(u"Open Connection", true, false, u"[" + deviceId + u"] Disconnected");
}

void MainPage::setStateConnecting(const hstring& deviceId) {
    showDisplayState(u"Connecting...", false, false, u"[" + deviceId + u"] Connecting...");
}

void MainPage::setStateError(const hstring& deviceId, const hstring& error) {
    showDisplayState(u"Open Connection", true, false, u"[" + deviceId + u"] Error: " + error);
}

void MainPage::showDisplayState(const hstring& openCaption, bool openEnabled, bool closeEnabled,
                                const hstring& status) {
    OpenAudioPlaybackConnectionButtonButton->Content(box_value(openCaption));
    OpenAudioPlaybackConnectionButtonButton->IsEnabled(openEnabled);
    CloseAudioPlaybackConnectionButtonButton->Content(box_value(u"Close Connection"));
    CloseAudioPlaybackConnectionButtonButton->IsEnabled(closeEnabled);
    ConnectionState->Text(status);
}

}  // namespace Vantorel
