#pragma once

// An items control with at most one selected item. SelectionChanged is raised once, on the UI
// thread, for each change: the user's selection or clearing (Select), or the removal of the
// selected item, which leaves nothing selected (never moved to a neighbour).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/foundation/Event.h"
#include "platform/ui/xaml/controls/ItemsControl.h"

namespace Windows::UI::Xaml::Controls {

class SelectionChangedEventArgs final : public RoutedEventArgs {
  public:
    SelectionChangedEventArgs(std::vector<Foundation::Ref<Foundation::Object>> removed,
                              std::vector<Foundation::Ref<Foundation::Object>> added)
        : removed_(std::move(removed)), added_(std::move(added)) {}
    const std::vector<Foundation::Ref<Foundation::Object>>& RemovedItems() const {
        return removed_;
    }
    const std::vector<Foundation::Ref<Foundation::Object>>& AddedItems() const { return added_; }

  private:
    std::vector<Foundation::Ref<Foundation::Object>> removed_;
    std::vector<Foundation::Ref<Foundation::Object>> added_;
};

using SelectionChangedEventHandler =
    std::function<void(const Foundation::Ref<Foundation::Object>& sender,
                       const Foundation::Ref<SelectionChangedEventArgs>& e)>;

class Selector : public ItemsControl {
  public:
    Foundation::Ref<Foundation::Object> SelectedItem() const;
    std::int32_t SelectedIndex() const noexcept {
        CheckThread();
        return selectedIndex_;
    }

    Foundation::EventRegistrationToken SelectionChanged(SelectionChangedEventHandler handler) {
        return selectionChanged_.add(std::move(handler));
    }
    void SelectionChanged(Foundation::EventRegistrationToken token) {
        selectionChanged_.remove(token);
    }

    // Platform side (the user): selects the item at `index`, or clears the selection with -1.
    // Raises SelectionChanged when the selection changed. Out-of-range raises E_BOUNDS. Handler
    // errors propagate to the caller.
    void Select(std::int32_t index);

  protected:
    Selector() = default;
    void OnItemInserted(std::uint32_t index) override;
    void OnItemRemoved(std::uint32_t index) override;
    void OnItemsReset() override;

  private:
    void Raise(Foundation::Ref<Foundation::Object> removed,
               Foundation::Ref<Foundation::Object> added);

    std::int32_t selectedIndex_ = -1;
    Foundation::Ref<Foundation::Object> selectedItem_;
    Foundation::Event<const Foundation::Ref<Foundation::Object>&,
                      const Foundation::Ref<SelectionChangedEventArgs>&>
        selectionChanged_;
};

class ListView final : public Selector {
  public:
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.Controls.ListView";
    }
};

}  // namespace Windows::UI::Xaml::Controls
