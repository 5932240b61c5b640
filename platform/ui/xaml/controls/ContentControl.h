#pragma once

#include "platform/ui/xaml/controls/Control.h"

namespace Windows::UI::Xaml::Controls {

// A control with one piece of content: a boxed string (a caption) or an element, which then
// becomes its child in the tree.
class ContentControl : public Control {
  public:
    const Foundation::Ref<Foundation::Object>& Content() const noexcept {
        CheckThread();
        return content_;
    }
    void Content(Foundation::Ref<Foundation::Object> value);
    std::vector<Foundation::Ref<UIElement>> VisualChildren() const override;

  protected:
    ContentControl() = default;

  private:
    Foundation::Ref<Foundation::Object> content_;
};

}  // namespace Windows::UI::Xaml::Controls
