#pragma once

// A container as a layout of its children's frames, held in the container's own frame: a Grid
// as a QGridLayout (rows and columns from its definitions, children in their cells), a
// StackPanel as a QBoxLayout of its orientation (the room left over stays empty), any other
// element (Frame, Page) as a column. A container has no widget: the controls inside are the
// widgets of the window's content, with nothing between them and the window. The children are
// a panel's children, else the element's visual children.

#include <vector>

#include "platform/backends/qt/ElementAdapter.h"
#include "platform/backends/qt/MarginLayout.h"
#include "platform/backends/qt/MirrorTree.h"

namespace Backends::Widgets {

class PanelAdapter final : public ElementAdapter {
  public:
    PanelAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> element, MirrorTree& tree,
                 MarginLayout& frame);

    void ShowAll() override;
    void Changed(Windows::UI::Xaml::ElementProperty property) override;
    void ChildLayoutChanged() override;
    std::vector<const Windows::UI::Xaml::UIElement*> MirroredChildren() const override {
        return children_;
    }
    QLayout* Layout() const override { return frame_.HeldLayout(); }

  private:
    void ShowChildren();
    void Relayout();
    QLayout* LayOutGrid();
    QLayout* LayOutInLine();

    MirrorTree& tree_;
    MarginLayout& frame_;
    std::vector<const Windows::UI::Xaml::UIElement*> children_;
};

}  // namespace Backends::Widgets
