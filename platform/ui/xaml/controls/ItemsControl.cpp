#include "platform/ui/xaml/controls/ItemsControl.h"

#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/ui/xaml/controls/ContainerContentChangingEventArgs.h"
#include "platform/ui/xaml/markup/IDataTemplateComponent.h"

namespace Windows::UI::Xaml::Controls {

using Foundation::Object;
using Foundation::Ref;
using Foundation::Collections::CollectionChange;
using Foundation::Collections::IBindableObservableVector;
using Foundation::Collections::IVectorChangedEventArgs;

ItemsControl::~ItemsControl() {
    Unobserve();
}

void ItemsControl::ItemsSource(Ref<Object> value) {
    if (value == itemsSource_)
        return;
    Unobserve();
    itemsSource_ = std::move(value);
    observed_ = Foundation::try_as<IBindableObservableVector>(itemsSource_);
    if (observed_) {
        // Held weakly, so a list that outlives the control keeps nothing of it alive.
        observedToken_ = observed_->VectorChanged(
            [weak = Foundation::WeakRef<ItemsControl>(this)](const auto& sender, const auto& args) {
                if (auto self = weak.get())
                    self->OnVectorChanged(sender, args);
            });
    }
    Rebuild();
    OnItemsReset();
}

void ItemsControl::ItemTemplate(Ref<DataTemplate> value) {
    if (value == itemTemplate_)
        return;
    // Rows of another template can be neither kept nor reused.
    while (!rows_.empty()) {
        auto row = std::move(rows_.back());
        rows_.pop_back();
        row->SetParent(nullptr);
        RowsChanged(
            {RowsChange::Kind::Removed, static_cast<std::uint32_t>(rows_.size()), row.get()});
    }
    recycled_.clear();
    itemTemplate_ = std::move(value);
    Rebuild();
}

std::uint32_t ItemsControl::ItemCount() const {
    CheckThread();
    return observed_ ? observed_->Size() : 0;
}

Ref<Object> ItemsControl::ItemAt(std::uint32_t index) const {
    if (index >= ItemCount())
        Foundation::ThrowError(Foundation::HResults::E_BOUNDS, "The index is out of range.");
    return observed_->GetObjectAt(index);
}

std::vector<Ref<UIElement>> ItemsControl::VisualChildren() const {
    return {rows_.begin(), rows_.end()};
}

void ItemsControl::OnItemInserted(std::uint32_t) {}
void ItemsControl::OnItemRemoved(std::uint32_t) {}
void ItemsControl::OnItemsReset() {}

void ItemsControl::OnVectorChanged(const Ref<IBindableObservableVector>& sender,
                                   const Ref<IVectorChangedEventArgs>& args) {
    // A raise that began before the source was replaced still reaches this handler.
    if (sender != observed_)
        return;
    const auto index = args->Index();
    switch (args->CollectionChange()) {
        case CollectionChange::ItemInserted:
            InsertRow(index);
            OnItemInserted(index);
            break;
        case CollectionChange::ItemRemoved:
            RemoveRow(index);
            OnItemRemoved(index);
            break;
        case CollectionChange::ItemChanged:
            // A replaced item is a new item in the old one's place.
            RemoveRow(index);
            OnItemRemoved(index);
            InsertRow(index);
            OnItemInserted(index);
            break;
        case CollectionChange::Reset:
            Rebuild();
            OnItemsReset();
            break;
    }
}

void ItemsControl::Rebuild() {
    // Recycled last to first, so that the pool gives the rows back in their old order.
    while (!rows_.empty())
        RemoveRow(static_cast<std::uint32_t>(rows_.size() - 1));
    if (itemTemplate_) {
        const auto count = ItemCount();
        for (std::uint32_t i = 0; i < count; ++i) {
            rows_.push_back(TakeRow());
            rows_.back()->SetParent(this);
            BindRow(rows_.back(), i);
        }
    }
    for (std::uint32_t i = 0; i < rows_.size(); ++i)
        RowsChanged({RowsChange::Kind::Inserted, i, rows_[i].get()});
    for (const auto& row : std::vector(rows_.begin(), rows_.end()))
        LoadJoined(row);
}

void ItemsControl::InsertRow(std::uint32_t index) {
    if (!itemTemplate_ || index > rows_.size())
        return;
    auto row = TakeRow();
    row->SetParent(this);
    rows_.insert(rows_.begin() + index, row);
    BindRow(row, index);
    RowsChanged({RowsChange::Kind::Inserted, index, row.get()});
    LoadJoined(row);
}

void ItemsControl::RemoveRow(std::uint32_t index) {
    if (index >= rows_.size())
        return;
    auto row = std::move(rows_[index]);
    rows_.erase(rows_.begin() + index);
    RowsChanged({RowsChange::Kind::Removed, index, row.get()});
    RecycleRow(std::move(row));
}

Ref<FrameworkElement> ItemsControl::TakeRow() {
    if (!recycled_.empty()) {
        auto row = std::move(recycled_.back());
        recycled_.pop_back();
        return row;
    }
    auto row = itemTemplate_->LoadContent();
    if (!row)
        Foundation::ThrowError(Foundation::HResults::E_UNEXPECTED,
                               "The item template gave no element.");
    return row;
}

// Only phase 0 is run: the rows this control shows ask for no later phase.
void ItemsControl::BindRow(const Ref<FrameworkElement>& row, std::uint32_t index) {
    auto item = observed_->GetObjectAt(index);
    row->DataContext(item);
    if (auto extension = DataTemplate::GetExtensionInstance(row))
        extension->ProcessBindings(Foundation::make<ContainerContentChangingEventArgs>(
            std::move(item), static_cast<std::int32_t>(index), 0u));
}

// A recycled row's binding object is told, and, if the pool keeps the row, its data context is
// cleared; beyond what the pool keeps the row goes, and with it whatever its binding held.
void ItemsControl::RecycleRow(Ref<FrameworkElement> row) {
    row->SetParent(nullptr);
    if (const auto& component = row->TemplateComponent())
        component->Recycle();
    if (recycled_.size() >= kRecycledRowsKept)
        return;
    row->DataContext(nullptr);
    recycled_.push_back(std::move(row));
}

void ItemsControl::Unobserve() {
    if (!observed_)
        return;
    observed_->VectorChanged(observedToken_);
    observed_ = nullptr;
    observedToken_ = {};
}

}  // namespace Windows::UI::Xaml::Controls
