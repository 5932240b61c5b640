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
        // Nothing may escape into Qt's event handling. (A dispatcher that shut down meanwhile
        // does not raise: it fails the post's action, which nobody waits for.)
    }
}

}  // namespace Backends::Widgets
