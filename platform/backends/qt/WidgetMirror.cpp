/*
 * Keeps Qt widgets and layouts in step with a tree of elements. Each mirrored element has a node:
 * an adapter that shows it and a margin frame that places it in its parent's layout. Build makes
 * nodes, and Forget removes a whole subtree. Changes go to the element's own adapter or, for a
 * part without a node, to its nearest mirrored ancestor. Lists may put off their work during a
 * batch; the outermost EndBatch runs it.
 */
#include "platform/backends/qt/WidgetMirror.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/qt/ButtonAdapter.h"
#include "platform/backends/qt/FocusKeeping.h"
#include "platform/backends/qt/LabelAdapter.h"
#include "platform/backends/qt/LayoutConversion.h"
#include "platform/backends/qt/ListAdapter.h"
#include "platform/backends/qt/PanelAdapter.h"
#include "platform/backends/qt/QtText.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/UnhandledError.h"
#include "platform/ui/xaml/controls/Control.h"

namespace Backends::Widgets {

using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using Windows::UI::Xaml::ElementProperty;
using Windows::UI::Xaml::FrameworkElement;
using Windows::UI::Xaml::UIElement;
using namespace Windows::UI::Xaml::Controls;

WidgetMirror::WidgetMirror() = default;

WidgetMirror::~WidgetMirror() {
    // Deletes the mirrored frames and widgets while the node map they are found through still
    // exists.
    SetRoot(nullptr);
}

QLayout* WidgetMirror::SetRoot(Ref<UIElement> root) {
    if (root == root_) {
        const Node* node = root_ ? Find(root_.get()) : nullptr;
        return node ? node->frame : nullptr;
    }
    // The old tree goes first, while root_ still holds a reference to its root element.
    if (root_)
        Forget(root_.get());
    root_ = std::move(root);
    return root_ ? Build(root_).frame : nullptr;
}

QWidget* WidgetMirror::WidgetOf(const UIElement& element) const {
    const Node* node = Find(&element);
    return node ? node->adapter->Widget() : nullptr;
}

QLayout* WidgetMirror::LayoutOf(const UIElement& element) const {
    const Node* node = Find(&element);
    return node ? node->adapter->Layout() : nullptr;
}

WidgetMirror::Node* WidgetMirror::Find(const UIElement* element) {
    auto it = nodes_.find(element);
    return it == nodes_.end() ? nullptr : &it->second;
}

const WidgetMirror::Node* WidgetMirror::Find(const UIElement* element) const {
    auto it = nodes_.find(element);
    return it == nodes_.end() ? nullptr : &it->second;
}

WidgetMirror::Node& WidgetMirror::Build(const Ref<UIElement>& element) {
    // Made before the adapter, because a panel's adapter is given the frame it works in.
    auto* frame = new MarginLayout;
    auto adapter = MakeAdapter(element, *frame);
    if (QWidget* widget = adapter->Widget()) {
        if (auto framework = try_as<FrameworkElement>(element))
            widget->setObjectName(ToQString(framework->Name()));
        frame->Hold(widget);
    }

    // The node is in the map before anything is shown, so lookups made while showing already find
    // this element.
    Node& node = nodes_[element.get()];
    node = Node{std::move(adapter), frame};
    ShowOwnLayout(node);
    ShowEnabled(node);
    node.adapter->ShowAll();
    return node;
}

// The first matching type wins, and whatever is no items control, button or text block is mirrored
// as a panel.
std::unique_ptr<ElementAdapter> WidgetMirror::MakeAdapter(const Ref<UIElement>& element,
                                                          MarginLayout& frame) {
    MirrorTree& tree = *this;
    if (auto items = try_as<ItemsControl>(element))
        return std::make_unique<ListAdapter>(std::move(items), [this](ElementAdapter& adapter) {
            return DeferUntilBatchEnds(adapter);
        });
    if (auto button = try_as<ButtonBase>(element))
        return std::make_unique<ButtonAdapter>(std::move(button));
    if (auto block = try_as<TextBlock>(element))
        return std::make_unique<LabelAdapter>(std::move(block));
    return std::make_unique<PanelAdapter>(element, tree, frame);
}

// Works in two steps: ForgetTree drops the nodes and collects their widgets, then the frame and
// the widgets are deleted. The frame pointer is copied first because the node is gone after the
// first step.
void WidgetMirror::Forget(const UIElement* element) {
    Node* node = Find(element);
    if (!node)
        return;
    MarginLayout* frame = node->frame;
    std::vector<QWidget*> widgets;
    ForgetTree(element, widgets);
    delete frame;  // and with it the layouts of the whole subtree, out of its parent's layout
    // Deleting a QLayout leaves its widgets alive, so they are deleted one by one.
    for (QWidget* widget : widgets)
        delete widget;
}

void WidgetMirror::ForgetTree(const UIElement* element, std::vector<QWidget*>& widgets) {
    auto it = nodes_.find(element);
    if (it == nodes_.end())
        return;
    // Taken before the erase below, which destroys the adapter that knows the children.
    const auto children = it->second.adapter->MirroredChildren();
    if (QWidget* widget = it->second.adapter->Widget())
        widgets.push_back(widget);
    // deferred_ holds plain pointers, so every entry for this adapter has to go before the adapter
    // does.
    std::erase(deferred_, it->second.adapter.get());
    nodes_.erase(it);
    for (const UIElement* child : children)
        if (!MovedElsewhere(child, element))
            ForgetTree(child, widgets);
}

// An element that moved to another mirrored parent keeps its frame and widgets there.
bool WidgetMirror::MovedElsewhere(const UIElement* child, const UIElement* from) const {
    // False for a child without a node or a parent, one still under `from`, or one whose new
    // parent is not mirrored: in those cases its widgets have no other place.
    const Node* node = Find(child);
    auto now = node ? node->adapter->Element()->Parent() : nullptr;
    return now && now.get() != from && Find(now.get());
}

// Outside a batch nothing is queued and the result is false.
bool WidgetMirror::DeferUntilBatchEnds(ElementAdapter& adapter) {
    if (batchDepth_ == 0)
        return false;
    deferred_.push_back(&adapter);
    return true;
}

void WidgetMirror::EndBatch() {
    // Only the outermost end goes on: a depth of 2 drops to 1 and returns, 1 drops to 0 and shows.
    // An end without a batch is ignored. As the depth is 0 during the loop, nothing shown there
    // can be deferred again.
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return;
    // An adapter shown here may be forgotten by a later one's change: each is taken off the
    // list before it shows.
    while (!deferred_.empty()) {
        ElementAdapter* adapter = deferred_.back();
        deferred_.pop_back();
        // Caught per adapter, so one that fails is reported and the rest still show.
        try {
            adapter->ShowDeferred();
        } catch (...) {
            Windows::Foundation::ReportUnhandledError(std::current_exception());
        }
    }
}

void WidgetMirror::ElementChanged(UIElement& element, ElementProperty property) {
    try {
        if (Node* node = Find(&element))
            Apply(*node, property);
        else
            ApplyToAncestor(element, property);
    } catch (...) {
        Windows::Foundation::ReportUnhandledError(std::current_exception());
    }
}

// Unlike a property change, a rows change of an element without a node is dropped, with no walk to
// an ancestor.
void WidgetMirror::RowsChanged(UIElement& element, const Windows::UI::Xaml::RowsChange& change) {
    try {
        if (Node* node = Find(&element))
            node->adapter->RowsChanged(change);
    } catch (...) {
        Windows::Foundation::ReportUnhandledError(std::current_exception());
    }
}

void WidgetMirror::Apply(Node& node, ElementProperty property) {
    switch (property) {
        case ElementProperty::IsEnabled:
            ShowEnabled(node);
            break;
        case ElementProperty::Layout:
            ShowOwnLayout(node);
            node.adapter->Changed(property);
            // The parent's adapter is told last, when the child's margin and size are already up
            // to date.
            if (auto parent = node.adapter->Element()->Parent())
                if (Node* parentNode = Find(parent.get()))
                    parentNode->adapter->ChildLayoutChanged();
            break;
        case ElementProperty::DataContext:
            break;
        default:
            node.adapter->Changed(property);
            break;
    }
}

// A change of an element without a widget of its own (a list row's text, a button content's
// text) can only change what its nearest mirrored ancestor shows, and only through a text, a
// content or children. The walk ends at an element that belongs to no tree, such as a row
// waiting in the pool: nothing shows it.
void WidgetMirror::ApplyToAncestor(UIElement& element, ElementProperty property) {
    if (property != ElementProperty::Text && property != ElementProperty::Content &&
        property != ElementProperty::Children)
        return;
    Ref<UIElement> part(&element);
    for (auto parent = element.Parent(); parent; parent = parent->Parent()) {
        if (Node* node = Find(parent.get())) {
            node->adapter->PartChanged(*part);
            return;
        }
        // The ancestor is handed its own direct child, not the element that changed: for a text in
        // a panel that is a list's row, the list gets the panel.
        part = parent;
    }
}

// Applies only to a Control that has a widget; other nodes are left as they are.
void WidgetMirror::ShowEnabled(Node& node) {
    QWidget* widget = node.adapter->Widget();
    if (auto* control = dynamic_cast<Control*>(node.adapter->Element().get()); control && widget)
        SetEnabledKeepingFocus(*widget, control->IsEnabled());
}

namespace {

// A width or height the element fixes, or -1.
int FixedPixels(double value) {
    // NaN, infinity and negative values all count as not fixed.
    return std::isfinite(value) && value >= 0 ? Pixels(value) : -1;
}

// Sets both limits each time, so a size that is no longer fixed is released: 120 gives a minimum
// and maximum of 120, -1 gives 0 and QWIDGETSIZE_MAX.
void FixSize(QWidget& widget, int width, int height) {
    widget.setMinimumSize(std::max(0, width), std::max(0, height));
    widget.setMaximumSize(width >= 0 ? width : QWIDGETSIZE_MAX,
                          height >= 0 ? height : QWIDGETSIZE_MAX);
}

}  // namespace

void WidgetMirror::ShowOwnLayout(Node& node) {
    auto* framework = dynamic_cast<FrameworkElement*>(node.adapter->Element().get());
    if (!framework)
        return;
    const auto& margin = framework->Margin();
    node.frame->SetMargin(QMargins(Pixels(margin.Left), Pixels(margin.Top), Pixels(margin.Right),
                                   Pixels(margin.Bottom)));
    const int width = FixedPixels(framework->Width());
    const int height = FixedPixels(framework->Height());
    // The size is fixed on the widget if there is one, and otherwise on the frame.
    if (QWidget* widget = node.adapter->Widget())
        FixSize(*widget, width, height);
    else
        node.frame->SetFixedSize(width, height);
}

MarginLayout* WidgetMirror::FrameFor(const Ref<UIElement>& child) {
    // A child that is already mirrored keeps its frame and widgets, so moving it between parents
    // does not rebuild it.
    if (Node* node = Find(child.get()))
        return node->frame;
    return Build(child).frame;
}

MarginLayout* WidgetMirror::FrameOf(const UIElement* element) const {
    const Node* node = Find(element);
    return node ? node->frame : nullptr;
}

void WidgetMirror::Release(const UIElement* child, const UIElement& parent) {
    // If the child is already under another mirrored parent, forgetting it would delete the
    // widgets shown there.
    if (!MovedElsewhere(child, &parent))
        Forget(child);
}

}  // namespace Backends::Widgets
