#pragma once

// A control that shows one row per item of its items source, in order. When the source is an
// observable list, the rows follow its insertions and removals. Each row is an instance of the
// item template: when a row is given an item, its root's DataContext is set to the item (raising
// DataContextChanged) and the row's template extension gets ProcessBindings with phase 0. Rows
// no longer needed are recycled (IDataTemplateComponent::Recycle, then a null DataContext) and
// reused for later items; the pool keeps at most kRecycledRowsKept of them.

#include <deque>
#include <vector>

#include "platform/foundation/ObservableVector.h"
#include "platform/ui/xaml/DataTemplate.h"
#include "platform/ui/xaml/controls/Control.h"

namespace Windows::UI::Xaml::Controls {

class ItemsControl : public Control {
  public:
    // About as many rows as a list shows at once: enough to refill it after a reset without
    // making rows, few enough that a list emptied after a storm of items keeps next to nothing.
    static constexpr std::size_t kRecycledRowsKept = 32;

    const Foundation::Ref<Foundation::Object>& ItemsSource() const noexcept { return itemsSource_; }
    void ItemsSource(Foundation::Ref<Foundation::Object> value);
    const Foundation::Ref<DataTemplate>& ItemTemplate() const noexcept { return itemTemplate_; }
    void ItemTemplate(Foundation::Ref<DataTemplate> value);

    // The items as the control sees them, and the root of each item's row, in order.
    std::uint32_t ItemCount() const;
    Foundation::Ref<Foundation::Object> ItemAt(std::uint32_t index) const;
    const std::deque<Foundation::Ref<FrameworkElement>>& Rows() const noexcept {
        CheckThread();
        return rows_;
    }
    std::vector<Foundation::Ref<UIElement>> VisualChildren() const override;

  protected:
    ItemsControl() = default;
    ~ItemsControl() override;

    // Hooks for selection: an item was inserted at, or removed from, `index`.
    virtual void OnItemInserted(std::uint32_t index);
    virtual void OnItemRemoved(std::uint32_t index);
    virtual void OnItemsReset();

  private:
    void OnVectorChanged(
        const Foundation::Ref<Foundation::Collections::IBindableObservableVector>& sender,
        const Foundation::Ref<Foundation::Collections::IVectorChangedEventArgs>& args);
    void Rebuild();
    void InsertRow(std::uint32_t index);
    void RemoveRow(std::uint32_t index);
    Foundation::Ref<FrameworkElement> TakeRow();
    void BindRow(const Foundation::Ref<FrameworkElement>& row, std::uint32_t index);
    void RecycleRow(Foundation::Ref<FrameworkElement> row);
    void Unobserve();

    Foundation::Ref<Foundation::Object> itemsSource_;
    Foundation::Ref<DataTemplate> itemTemplate_;
    Foundation::Ref<Foundation::Collections::IBindableObservableVector> observed_;
    Foundation::EventRegistrationToken observedToken_;
    // A row in or out at either end costs the same however many rows there are.
    std::deque<Foundation::Ref<FrameworkElement>> rows_;
    std::vector<Foundation::Ref<FrameworkElement>> recycled_;
};

}  // namespace Windows::UI::Xaml::Controls
