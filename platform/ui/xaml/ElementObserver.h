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
    SelectedItem,
    Layout,  // margins, alignment, grid placement, orientation, definitions
    DataContext,
};

// One change of an items control's realized rows, reported for every row that joins or leaves
// (a reset as the removal of each old row, then the insertion of each new one). A row is
// reported once it is bound, so its texts are its item's; it is reported as removed while it
// is still alive, before it is recycled.
struct RowsChange {
    enum class Kind : std::int32_t {
        Inserted,  // `row` now is the row at `index`
        Removed,   // `row`, which was the row at `index`, has left the control
    };
    Kind kind;
    std::uint32_t index;
    UIElement* row;
};

class IElementObserver {
  public:
    virtual void ElementChanged(UIElement& element, ElementProperty property) = 0;
    virtual void RowsChanged(UIElement& element, const RowsChange& change) = 0;

  protected:
    ~IElementObserver() = default;
};

// Installs the observer (null removes it). Called on the UI thread before elements are made.
void SetElementObserver(IElementObserver* observer) noexcept;
IElementObserver* GetElementObserver() noexcept;

}  // namespace Windows::UI::Xaml
