#pragma once

#include "platform/foundation/Event.h"
#include "platform/ui/xaml/controls/ContentControl.h"

namespace Windows::UI::Xaml::Controls {

class ButtonBase : public ContentControl {
  public:
    Foundation::EventRegistrationToken Click(RoutedEventHandler handler) {
        return click_.add(std::move(handler));
    }
    void Click(Foundation::EventRegistrationToken token) { click_.remove(token); }

    // Platform side (a user's press): raises Click on the UI thread when the button is enabled;
    // a disabled button ignores the press. Says whether Click was raised. Handler errors
    // propagate to the caller.
    bool Press();

  protected:
    ButtonBase() = default;

  private:
    Foundation::Event<const Foundation::Ref<Foundation::Object>&,
                      const Foundation::Ref<RoutedEventArgs>&>
        click_;
};

class Button final : public ButtonBase {
  public:
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.Controls.Button";
    }
};

}  // namespace Windows::UI::Xaml::Controls
