#pragma once

#include <vector>

#include "platform/ui/xaml/FrameworkElement.h"

namespace Windows::UI::Xaml::Controls {

// An element that owns and lays out an ordered list of children.
class Panel : public FrameworkElement {
  public:
    const std::vector<Foundation::Ref<UIElement>>& Children() const noexcept {
        CheckThread();
        return children_;
    }
    void AppendChild(Foundation::Ref<UIElement> child);
    std::vector<Foundation::Ref<UIElement>> VisualChildren() const override { return children_; }

  protected:
    Panel() = default;

  private:
    std::vector<Foundation::Ref<UIElement>> children_;
};

}  // namespace Windows::UI::Xaml::Controls
