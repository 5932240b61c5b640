#pragma once

#include "platform/foundation/String.h"
#include "platform/ui/xaml/FrameworkElement.h"

namespace Windows::UI::Xaml::Controls {

// A line of plain text; shown exactly as given, never interpreted as markup.
class TextBlock final : public FrameworkElement {
  public:
    const Foundation::hstring& Text() const noexcept {
        CheckThread();
        return text_;
    }
    void Text(Foundation::hstring value);
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.Controls.TextBlock";
    }

  private:
    Foundation::hstring text_;
};

}  // namespace Windows::UI::Xaml::Controls
