#pragma once

// A content control that shows pages. Navigate creates the page through the current
// application's type information (IXamlMetadataProvider) and makes it the content. When the
// type is unknown, or creating or loading the page raises, the frame writes the cause to
// standard error and raises NavigationFailed with the page type; Navigate then gives false.
// An error from a NavigationFailed handler propagates to Navigate's caller.

#include <functional>

#include "platform/foundation/Event.h"
#include "platform/ui/xaml/controls/ContentControl.h"
#include "platform/ui/xaml/interop/TypeName.h"

namespace Windows::UI::Xaml::Navigation {

class NavigationFailedEventArgs final : public virtual Foundation::Object {
  public:
    NavigationFailedEventArgs(Interop::TypeName sourcePageType, Foundation::HResult exception)
        : sourcePageType_(std::move(sourcePageType)), exception_(exception) {}
    const Interop::TypeName& SourcePageType() const noexcept { return sourcePageType_; }
    Foundation::HResult Exception() const noexcept { return exception_; }
    bool Handled() const noexcept { return handled_; }
    void Handled(bool value) noexcept { handled_ = value; }

  private:
    Interop::TypeName sourcePageType_;
    Foundation::HResult exception_;
    bool handled_ = false;
};

using NavigationFailedEventHandler =
    std::function<void(const Foundation::Ref<Foundation::Object>& sender,
                       const Foundation::Ref<NavigationFailedEventArgs>& e)>;

}  // namespace Windows::UI::Xaml::Navigation

namespace Windows::UI::Xaml::Controls {

class Frame final : public ContentControl {
  public:
    bool Navigate(const Interop::TypeName& sourcePageType,
                  const Foundation::Ref<Foundation::Object>& parameter);
    Foundation::EventRegistrationToken NavigationFailed(
        Navigation::NavigationFailedEventHandler handler) {
        return navigationFailed_.add(std::move(handler));
    }
    void NavigationFailed(Foundation::EventRegistrationToken token) {
        navigationFailed_.remove(token);
    }
    std::size_t NavigationFailedHandlerCount() const { return navigationFailed_.size(); }

    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.Controls.Frame";
    }

  private:
    Foundation::Event<const Foundation::Ref<Foundation::Object>&,
                      const Foundation::Ref<Navigation::NavigationFailedEventArgs>&>
        navigationFailed_;
};

}  // namespace Windows::UI::Xaml::Controls
