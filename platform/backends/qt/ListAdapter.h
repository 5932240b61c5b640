#pragma once

// A list (an items control) as a ListViewWidget: one item per row, showing the row's text, and
// the selector's selection. Each row inserted or removed is one item put in or taken out at its
// index, and a change of a row's text changes its one item; within one dispatcher batch, a run
// of removals next to each other is taken out as one when the batch ends (or before any other
// change of the widget), so Qt's view adjusts once for the run, not once per row. A person's
// selection or its clearing becomes Selector::Select, posted to the UI thread, for the item the
// person chose wherever it is by then.

#include <QListWidgetItem>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/backends/qt/ElementAdapter.h"
#include "platform/backends/qt/ListViewWidget.h"
#include "platform/ui/xaml/controls/ItemsControl.h"

namespace Backends::Widgets {

class ListAdapter final : public ElementAdapter {
  public:
    // Asks whether a change may wait for the end of the dispatcher's batch; if it may, the
    // adapter's ShowDeferred is called then.
    using Deferral = std::function<bool(ElementAdapter&)>;

    ListAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ItemsControl> items,
                Deferral deferral);

    void ShowAll() override;
    void Changed(Windows::UI::Xaml::ElementProperty property) override;
    void RowsChanged(const Windows::UI::Xaml::RowsChange& change) override;
    void PartChanged(Windows::UI::Xaml::UIElement& row) override;
    void ShowDeferred() override;

  private:
    ListAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ItemsControl> items,
                Deferral deferral, ListViewWidget* list);
    // Takes out the rows whose removal waits, so the widget shows the rows as they are.
    void ShowRemovals();
    void ShowRows();
    void Insert(std::uint32_t index, Windows::UI::Xaml::UIElement& row);
    void Remove(std::uint32_t index, const Windows::UI::Xaml::UIElement* row);
    void ShowSelection();
    void UserSelected(int row);

    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ItemsControl> items_;
    ListViewWidget* list_;
    // Each shown row's root and its item in the widget.
    std::unordered_map<const Windows::UI::Xaml::UIElement*, QListWidgetItem*> shown_;
    Deferral deferral_;
    bool deferred_ = false;  // ShowDeferred is due at the end of the batch
    // Rows that have left the control but are still in the widget, from this widget row on;
    // the widget's later rows are the control's rows from `removingFrom_` on.
    int removingFrom_ = 0;
    int removing_ = 0;
    // The widget's handler and queued user actions check it before they touch the adapter.
    std::shared_ptr<ListAdapter*> self_;
};

}  // namespace Backends::Widgets
