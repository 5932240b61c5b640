#include "platform/backends/qt/PanelAdapter.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <algorithm>

#include "platform/backends/qt/LayoutConversion.h"
#include "platform/foundation/Cast.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/StackPanel.h"

namespace Backends::Widgets {

using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using Windows::UI::Xaml::ElementProperty;
using Windows::UI::Xaml::FrameworkElement;
using Windows::UI::Xaml::UIElement;
using namespace Windows::UI::Xaml::Controls;

namespace {

// A row or column of a grid: Auto takes what its content needs, Star shares the rest by weight,
// Pixel keeps at least its size.
template <class SetStretch, class SetMinimum>
void ApplyDefinition(const GridLength& length, SetStretch setStretch, SetMinimum setMinimum) {
    switch (length.GridUnitType) {
        case GridUnitType::Auto:
            setStretch(0);
            setMinimum(0);
            break;
        case GridUnitType::Star:
            setStretch(std::max(1, Pixels(length.Value)));
            setMinimum(0);
            break;
        case GridUnitType::Pixel:
            setStretch(0);
            setMinimum(std::max(0, Pixels(length.Value)));
            break;
    }
}

void ApplyDefinitions(const Grid& grid, QGridLayout& layout) {
    const auto& rows = grid.RowDefinitions();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        ApplyDefinition(
            rows[r], [&](int s) { layout.setRowStretch(r, s); },
            [&](int m) { layout.setRowMinimumHeight(r, m); });
    const auto& columns = grid.ColumnDefinitions();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        ApplyDefinition(
            columns[c], [&](int s) { layout.setColumnStretch(c, s); },
            [&](int m) { layout.setColumnMinimumWidth(c, m); });
}

// Grid.Row and Grid.Column beyond the definitions fall into the last row or column.
int Clamp(int value, std::size_t count) {
    const int last = std::max(0, static_cast<int>(count) - 1);
    return std::clamp(value, 0, last);
}

// A span from `start` ends at the last row or column at the latest.
int Span(int start, int span, std::size_t count) {
    const int left = std::max(1, static_cast<int>(count) - start);
    return std::clamp(span, 1, left);
}

}  // namespace

PanelAdapter::PanelAdapter(Ref<UIElement> element, MirrorTree& tree, MarginLayout& frame)
    : ElementAdapter(std::move(element), nullptr), tree_(tree), frame_(frame) {}

void PanelAdapter::ShowAll() {
    ShowChildren();
}

void PanelAdapter::Changed(ElementProperty property) {
    switch (property) {
        case ElementProperty::Content:
        case ElementProperty::Children:
            ShowChildren();
            break;
        case ElementProperty::Layout:
            Relayout();
            break;
        default:
            break;
    }
}

void PanelAdapter::ChildLayoutChanged() {
    Relayout();
}

void PanelAdapter::ShowChildren() {
    std::vector<Ref<UIElement>> desired;
    if (auto panel = try_as<Panel>(Element()))
        desired = panel->Children();
    else
        desired = Element()->VisualChildren();

    std::vector<const UIElement*> keys;
    for (const auto& child : desired) {
        if (!child)
            continue;
        tree_.FrameFor(child);
        keys.push_back(child.get());
    }
    for (const UIElement* old : children_)
        if (std::find(keys.begin(), keys.end(), old) == keys.end())
            tree_.Release(old, *Element());
    children_ = std::move(keys);
    Relayout();
}

// Lays the children out afresh: a new layout of the element's kind with the children's frames
// in it. The frames are taken out of the old layout first, so they and their widgets stay.
void PanelAdapter::Relayout() {
    if (QLayout* old = frame_.HeldLayout())
        while (QLayoutItem* item = old->takeAt(0))
            if (!item->layout())
                delete item;  // the stretch of a stack
    frame_.Hold(try_as<Grid>(Element()) ? LayOutGrid() : LayOutInLine());
}

QLayout* PanelAdapter::LayOutGrid() {
    auto grid = try_as<Grid>(Element());
    auto* layout = new QGridLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ApplyDefinitions(*grid, *layout);
    const std::size_t rows = grid->RowDefinitions().size();
    const std::size_t columns = grid->ColumnDefinitions().size();
    for (const UIElement* key : children_) {
        MarginLayout* frame = tree_.FrameOf(key);
        if (!frame)
            continue;
        auto* placed = dynamic_cast<const FrameworkElement*>(key);
        const int row = placed ? Clamp(placed->GridRow(), rows) : 0;
        const int column = placed ? Clamp(placed->GridColumn(), columns) : 0;
        const int rowSpan = placed ? Span(row, placed->GridRowSpan(), rows) : 1;
        const int columnSpan = placed ? Span(column, placed->GridColumnSpan(), columns) : 1;
        frame->LeaveParentLayout();  // a child that moved here from another container
        layout->addLayout(frame, row, column, rowSpan, columnSpan, AlignmentOf(*key));
    }
    return layout;
}

QLayout* PanelAdapter::LayOutInLine() {
    auto stack = try_as<StackPanel>(Element());
    const bool horizontal = stack && stack->Orientation() == Orientation::Horizontal;
    auto* layout = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const UIElement* key : children_)
        if (MarginLayout* frame = tree_.FrameOf(key)) {
            frame->LeaveParentLayout();  // a child that moved here from another container
            layout->addLayout(frame);
            frame->setAlignment(AlignmentOf(*key));
        }
    // A stack gives its children the room they ask for and leaves the rest empty.
    if (stack)
        layout->addStretch(1);
    return layout;
}

}  // namespace Backends::Widgets
