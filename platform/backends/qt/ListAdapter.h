#pragma once

// A list (an items control) as a ListViewWidget: one item per row, showing the row's text, and
// the selector's selection. Each row inserted or removed is one item put in or taken out at its
// index, and a change of a row's text changes its one item. A person's
// selection or its clearing becomes Selector::Select, posted to the UI thread, for the item the
// person chose wherever it is by then.

#include <QListWidgetItem>
#include <memory>
#include <unordered_map>

#include "platform/backends/qt/ElementAdapter.h"
#include "platform/backends/qt/ListViewWidget.h"
#include "platform/ui/xaml/controls/ItemsControl.h"

namespace Backends::Widgets {

class ListAdapter final : public ElementAdapter {
  public:
    explicit ListAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ItemsControl> items);

    void ShowAll() override;
    void Changed(Windows::UI::Xaml::ElementProperty property) override;
    void RowsChanged(const Windows::UI::Xaml::RowsChange& change) override;
    void PartChanged(Windows::UI::Xaml::UIElement& row) override;

  private:
    ListAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ItemsControl> items,
                ListViewWidget* list);
    void ShowRows();
    void Insert(std::uint32_t index, Windows::UI::Xaml::UIElement& row);
    void Remove(std::uint32_t index, const Windows::UI::Xaml::UIElement* row);
    void ShowSelection();
    void UserSelected(int row);

    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ItemsControl> items_;
    ListViewWidget* list_;
    // Each shown row's root and its item in the widget.
    std::unordered_map<const Windows::UI::Xaml::UIElement*, QListWidgetItem*> shown_;
    // The widget's handler and queued user actions check it before they touch the adapter.
    std::shared_ptr<ListAdapter*> self_;
};

}  // namespace Backends::Widgets
