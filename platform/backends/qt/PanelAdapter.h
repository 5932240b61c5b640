#pragma once

// A container as a plain widget that lays out its children's frames: a Grid in a QGridLayout
// (rows and columns from its definitions, children in their cells), a StackPanel in a
// QBoxLayout of its orientation (the room left over stays empty), any other element (Frame,
// Page) in a column. The children are a panel's children, else the element's visual children.

#include <vector>

#include "platform/backends/qt/ElementAdapter.h"
#include "platform/backends/qt/MirrorTree.h"

namespace Backends::Widgets {

class PanelAdapter final : public ElementAdapter {
  public:
    PanelAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> element, MirrorTree& tree);

    void ShowAll() override;
    void Changed(Windows::UI::Xaml::ElementProperty property) override;
    void ChildLayoutChanged() override;
    std::vector<const Windows::UI::Xaml::UIElement*> MirroredChildren() const override {
        return children_;
    }

  private:
    void ShowChildren();
    void Relayout();
    void LayOutGrid();
    void LayOutInLine();

    MirrorTree& tree_;
    std::vector<const Windows::UI::Xaml::UIElement*> children_;
};

}  // namespace Backends::Widgets
