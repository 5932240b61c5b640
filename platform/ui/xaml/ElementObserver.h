#pragma once

// How a UI backend (the Qt window) follows the element tree: every property change, child
// change and row change of an element is reported to the installed observer, on the UI thread,
// after the change. The headless backend installs none.

#include <cstdint>

namespace Windows::UI::Xaml {

class UIElement;

enum class ElementProperty : std::int32_t {
    Content,  // ContentControl::Content, UserControl::Content, Window content
    IsEnabled,
    Text,      // TextBlock::Text
    Children,  // a panel's children
    Rows,      // an items control's realized rows (added, removed, reordered)
    SelectedItem,
    Layout,  // margins, alignment, grid placement, orientation, definitions
    DataContext,
};

class IElementObserver {
  public:
    virtual void ElementChanged(UIElement& element, ElementProperty property) = 0;

  protected:
    ~IElementObserver() = default;
};

// Installs the observer (null removes it). Called on the UI thread before elements are made.
void SetElementObserver(IElementObserver* observer) noexcept;
IElementObserver* GetElementObserver() noexcept;

}  // namespace Windows::UI::Xaml
