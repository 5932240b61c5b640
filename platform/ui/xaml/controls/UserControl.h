#pragma once

#include "platform/ui/xaml/controls/Control.h"

namespace Windows::UI::Xaml::Controls {

// A control whose look is one element tree of its own (the markup's root element's content).
class UserControl : public Control {
  public:
    const Foundation::Ref<UIElement>& Content() const noexcept { return content_; }
    void Content(Foundation::Ref<UIElement> value);
    std::vector<Foundation::Ref<UIElement>> VisualChildren() const override;
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.Controls.UserControl";
    }

  protected:
    UserControl() = default;

  private:
    Foundation::Ref<UIElement> content_;
};

}  // namespace Windows::UI::Xaml::Controls
