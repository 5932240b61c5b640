/*
 * Keeps the selected index and item in step with the list. Select sets both; the item hooks shift
 * the index or clear the selection as items come and go. Only a change of selected item goes on to
 * Raise, while a mere shift reports just the property change.
 */
#include "platform/ui/xaml/controls/Selector.h"

#include "platform/foundation/Error.h"

namespace Windows::UI::Xaml::Controls {

using Foundation::Object;
using Foundation::Ref;

Ref<Object> Selector::SelectedItem() const {
    CheckThread();
    return selectedItem_;
}

void Selector::Select(std::int32_t index) {
    // With three items, -1 to 2 pass. The sign is tested before the cast, which would turn -1 into
    // 4294967295.
    if (index < -1 || (index >= 0 && static_cast<std::uint32_t>(index) >= ItemCount()))
        Foundation::ThrowError(Foundation::HResults::E_BOUNDS, "The index is out of range.");
    if (index == selectedIndex_)
        return;
    auto removed = std::move(selectedItem_);
    selectedIndex_ = index;
    selectedItem_ = index >= 0 ? ItemAt(static_cast<std::uint32_t>(index)) : nullptr;
    Changed(ElementProperty::SelectedItem);
    // The new state is stored by now, so handlers read the new selection.
    Raise(std::move(removed), selectedItem_);
}

void Selector::OnItemInserted(std::uint32_t index) {
    // With 2 selected, an insertion at 2 moves the selection to 3; one at 3 leaves it.
    if (selectedIndex_ < 0 || static_cast<std::int32_t>(index) > selectedIndex_)
        return;
    ++selectedIndex_;
    Changed(ElementProperty::SelectedItem);
}

void Selector::OnItemRemoved(std::uint32_t index) {
    if (selectedIndex_ < 0 || static_cast<std::int32_t>(index) > selectedIndex_)
        return;
    if (static_cast<std::int32_t>(index) < selectedIndex_) {
        --selectedIndex_;
        Changed(ElementProperty::SelectedItem);
        return;
    }
    // Replacing the selected item also ends here, since the base class reports a replacement as
    // removal, then insertion.
    auto removed = std::move(selectedItem_);
    selectedIndex_ = -1;
    Changed(ElementProperty::SelectedItem);
    Raise(std::move(removed), nullptr);
}

void Selector::OnItemsReset() {
    if (selectedIndex_ < 0)
        return;
    auto removed = std::move(selectedItem_);
    selectedIndex_ = -1;
    Changed(ElementProperty::SelectedItem);
    Raise(std::move(removed), nullptr);
}

void Selector::Raise(Ref<Object> removed, Ref<Object> added) {
    std::vector<Ref<Object>> removedItems, addedItems;
    if (removed)
        removedItems.push_back(std::move(removed));
    if (added)
        addedItems.push_back(std::move(added));
    selectionChanged_(Ref<Object>(this), Foundation::make<SelectionChangedEventArgs>(
                                             std::move(removedItems), std::move(addedItems)));
}

}  // namespace Windows::UI::Xaml::Controls
