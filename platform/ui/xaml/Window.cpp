#include "platform/ui/xaml/Window.h"

#include "platform/foundation/Cast.h"
#include "platform/foundation/UnhandledError.h"
#include "platform/ui/xaml/FrameworkElement.h"
#include "platform/ui/xaml/UiBackend.h"

namespace Windows::UI::Xaml {

using Foundation::Ref;

namespace {
thread_local Ref<Window> tWindow;
}  // namespace

Ref<Window> Window::Current() {
    return tWindow;
}

void Window::SetCurrent(Ref<Window> window) {
    tWindow = std::move(window);
}

// The new content's Loading and Loaded handlers are app code the platform calls: their errors
// take the unhandled-error path rather than undoing the assignment.
void Window::Content(Ref<UIElement> value) {
    content_ = std::move(value);
    if (auto element = Foundation::try_as<FrameworkElement>(content_))
        Foundation::InvokeAppCode([&] { element->LoadTree(); });
}

void Window::Activate() {
    ++activations_;
    if (auto backend = InstalledUiBackend())
        backend->ShowWindow(*this);
}

}  // namespace Windows::UI::Xaml
