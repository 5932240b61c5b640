#include "platform/backends/qt/UserAction.h"

#include "platform/foundation/UnhandledError.h"

namespace Backends::Widgets {

using Windows::UI::Core::CoreDispatcherPriority;

void PostUserAction(const Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher>& dispatcher,
                    std::function<void()> action) {
    if (!dispatcher || dispatcher->IsShutDown())
        return;
    try {
        dispatcher->RunAsync(CoreDispatcherPriority::Normal, [action = std::move(action)] {
            Windows::Foundation::InvokeAppCode(action);
        });
    } catch (...) {
        // Refused because the dispatcher shut down meanwhile: the app is closing.
    }
}

}  // namespace Backends::Widgets
