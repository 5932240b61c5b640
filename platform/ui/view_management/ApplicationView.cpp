/*
 * Keeps the launch size and windowing mode as process-wide values under a mutex, and one view per
 * UI thread in thread-local storage. GetForCurrentView makes the view on first use and replaces it
 * when the thread's current window has changed.
 */
#include "platform/ui/view_management/ApplicationView.h"

#include <mutex>

#include "platform/foundation/Error.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/Window.h"

namespace Windows::UI::ViewManagement {

using Foundation::Ref;
using Foundation::Size;

namespace {
std::mutex gMutex;
Size gLaunchSize;
ApplicationViewWindowingMode gWindowingMode = ApplicationViewWindowingMode::Auto;

// One view per window of the UI thread: a new window (a new run of the app on this thread)
// starts with a new view.
struct ThreadView {
    // Weak, so that the cached view does not keep a closed window alive.
    Foundation::WeakRef<Xaml::Window> window;
    Ref<ApplicationView> view;
};
thread_local ThreadView tView;
}  // namespace

Size ApplicationView::PreferredLaunchViewSize() {
    std::lock_guard lock(gMutex);
    return gLaunchSize;
}

void ApplicationView::PreferredLaunchViewSize(Size value) {
    std::lock_guard lock(gMutex);
    gLaunchSize = value;
}

ApplicationViewWindowingMode ApplicationView::PreferredLaunchWindowingMode() {
    std::lock_guard lock(gMutex);
    return gWindowingMode;
}

void ApplicationView::PreferredLaunchWindowingMode(ApplicationViewWindowingMode value) {
    std::lock_guard lock(gMutex);
    gWindowingMode = value;
}

Ref<ApplicationView> ApplicationView::GetForCurrentView() {
    if (!Core::CoreDispatcher::ForCurrentThread())
        Foundation::ThrowError(Foundation::HResults::RPC_E_WRONG_THREAD,
                               "The calling thread has no view: it is not a UI thread.");
    auto window = Xaml::Window::Current();
    // Compares the remembered window with the current one. A minimum size set on the old view is
    // not carried over to the new one, though callers still holding the old view keep it alive.
    if (!tView.view || tView.window.get() != window) {
        tView.window = Foundation::WeakRef<Xaml::Window>(window.get());
        tView.view = Foundation::make<ApplicationView>();
    }
    return tView.view;
}

void ApplicationView::SetPreferredMinSize(Size minSize) {
    // Written without the mutex, as GetForCurrentView gives a view only to the UI thread it was
    // made for; calls need to stay on that thread.
    minSize_ = minSize;
}

Size ApplicationView::PreferredMinSize() const {
    return minSize_;
}

}  // namespace Windows::UI::ViewManagement
