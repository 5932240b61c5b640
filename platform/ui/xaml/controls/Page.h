#pragma once

#include "platform/ui/xaml/controls/UserControl.h"

namespace Windows::UI::Xaml::Controls {

// The base of an app's page; a frame shows one.
class Page : public UserControl {
  public:
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.Controls.Page";
    }

  protected:
    Page() = default;
};

}  // namespace Windows::UI::Xaml::Controls
