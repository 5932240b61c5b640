#include "platform/backends/qt/ListAdapter.h"

#include "platform/backends/qt/QtText.h"
#include "platform/backends/qt/UserAction.h"
#include "platform/foundation/Cast.h"
#include "platform/ui/xaml/controls/Selector.h"

namespace Backends::Widgets {

using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using Windows::UI::Xaml::ElementProperty;
using Windows::UI::Xaml::RowsChange;
using Windows::UI::Xaml::UIElement;
using Windows::UI::Xaml::Controls::ItemsControl;
using Windows::UI::Xaml::Controls::Selector;

ListAdapter::ListAdapter(Ref<ItemsControl> items, Deferral deferral)
    : ListAdapter(std::move(items), std::move(deferral), new ListViewWidget) {}

ListAdapter::ListAdapter(Ref<ItemsControl> items, Deferral deferral, ListViewWidget* list)
    : ElementAdapter(items, list),
      items_(std::move(items)),
      list_(list),
      deferral_(std::move(deferral)),
      self_(std::make_shared<ListAdapter*>(this)) {
    list_->OnUserSelection([adapter = std::weak_ptr<ListAdapter*>(self_)](int row) {
        if (auto self = adapter.lock())
            (*self)->UserSelected(row);
    });
}

void ListAdapter::ShowAll() {
    ShowRows();
    ShowSelection();
}

void ListAdapter::Changed(ElementProperty property) {
    if (property == ElementProperty::SelectedItem)
        ShowSelection();
}

void ListAdapter::ShowDeferred() {
    deferred_ = false;
    ShowRemovals();
}

void ListAdapter::ShowRemovals() {
    if (removing_ == 0)
        return;
    list_->RemoveRows(removingFrom_, removing_);
    removing_ = 0;
}

// The selector reports its own change of selection after the row change, so the selection is
// shown again then, not here.
void ListAdapter::RowsChanged(const RowsChange& change) {
    if (!change.row)
        return;
    switch (change.kind) {
        case RowsChange::Kind::Inserted:
            Insert(change.index, *change.row);
            break;
        case RowsChange::Kind::Removed:
            Remove(change.index, change.row);
            break;
    }
}

// A row waiting to be inserted (being bound) is not shown yet: its text is read when it is.
void ListAdapter::PartChanged(UIElement& row) {
    auto shown = shown_.find(&row);
    if (shown != shown_.end())
        list_->ShowText(*shown->second, TextOf(row));
}

// Shows the rows as they are, in place of whatever the widget showed.
void ListAdapter::ShowRows() {
    shown_ = {};
    removing_ = 0;
    list_->ClearRows();
    const auto& rows = items_->Rows();
    for (std::uint32_t i = 0; i < rows.size(); ++i)
        if (rows[i])
            Insert(i, *rows[i]);
}

void ListAdapter::Insert(std::uint32_t index, UIElement& row) {
    ShowRemovals();
    if (index > static_cast<std::uint32_t>(list_->count()) || shown_.contains(&row)) {
        ShowRows();  // the widget missed a change: never show rows out of order
        return;
    }
    shown_[&row] = list_->InsertRow(static_cast<int>(index), TextOf(row));
}

void ListAdapter::Remove(std::uint32_t index, const UIElement* row) {
    auto shown = shown_.find(row);
    // Where the row is in the widget: after the rows still waiting to be taken out, if any.
    const auto at =
        static_cast<std::int64_t>(index) +
        (removing_ > 0 && index >= static_cast<std::uint32_t>(removingFrom_) ? removing_ : 0);
    if (shown == shown_.end() || at >= list_->count() ||
        list_->item(static_cast<int>(at)) != shown->second) {
        ShowRows();
        return;
    }
    shown_.erase(shown);
    if (shown_.empty())
        shown_ = {};  // give back the buckets of a storm of rows
    const int widgetRow = static_cast<int>(at);
    if (removing_ > 0 && widgetRow == removingFrom_ + removing_) {
        ++removing_;  // the row after the run
        return;
    }
    if (removing_ > 0 && widgetRow == removingFrom_ - 1) {
        --removingFrom_;  // the row before it
        ++removing_;
        return;
    }
    ShowRemovals();  // the widget's rows are the control's again
    if (!deferred_)
        deferred_ = deferral_ && deferral_(*this);
    if (!deferred_) {
        list_->RemoveRow(static_cast<int>(index));
        return;
    }
    removingFrom_ = static_cast<int>(index);
    removing_ = 1;
}

void ListAdapter::ShowSelection() {
    ShowRemovals();
    auto* selector = dynamic_cast<Selector*>(items_.get());
    list_->ShowSelection(selector ? selector->SelectedIndex() : -1);
}

void ListAdapter::UserSelected(int row) {
    // Removals wait only while the dispatcher runs, when no person's action is handled; should
    // one come then all the same, its row is read as the control's.
    if (removing_ > 0 && row >= removingFrom_) {
        if (row < removingFrom_ + removing_) {
            ShowSelection();  // the row chosen has gone
            return;
        }
        row -= removing_;
    }
    Ref<Selector> selector = try_as<Selector>(items_);
    if (!selector)
        return;
    Ref<Object> item = row >= 0 && static_cast<std::uint32_t>(row) < selector->ItemCount()
                           ? selector->ItemAt(static_cast<std::uint32_t>(row))
                           : nullptr;
    std::weak_ptr<ListAdapter*> adapter = self_;
    PostUserAction(selector->Dispatcher(), [selector, item, row, adapter] {
        // The list may have changed since the user acted: select the item the user chose where
        // it is now; when it has gone, only show the selection as it is.
        std::int32_t target = -1;
        if (item) {
            const std::uint32_t count = selector->ItemCount();
            if (static_cast<std::uint32_t>(row) < count &&
                selector->ItemAt(static_cast<std::uint32_t>(row)) == item) {
                target = row;
            } else {
                for (std::uint32_t i = 0; i < count && target < 0; ++i)
                    if (selector->ItemAt(i) == item)
                        target = static_cast<std::int32_t>(i);
            }
        }
        if (target != selector->SelectedIndex() && (target >= 0 || !item))
            selector->Select(target);
        if (auto self = adapter.lock())
            (*self)->ShowSelection();
    });
}

}  // namespace Backends::Widgets
