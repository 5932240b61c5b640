#pragma once

#include "platform/ui/xaml/FrameworkElement.h"

namespace Windows::UI::Xaml::Controls {

// An element the user interacts with; a disabled control takes no input.
class Control : public FrameworkElement {
  public:
    bool IsEnabled() const noexcept {
        CheckThread();
        return isEnabled_;
    }
    void IsEnabled(bool value);

  protected:
    Control() = default;

  private:
    bool isEnabled_ = true;
};

}  // namespace Windows::UI::Xaml::Controls
