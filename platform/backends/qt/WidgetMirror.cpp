#include "platform/backends/qt/WidgetMirror.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "platform/backends/qt/ListViewWidget.h"
#include "platform/backends/qt/QtText.h"
#include "platform/backends/qt/UserAction.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/UnhandledError.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/ContentControl.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"

namespace Backends::Widgets {

using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using Windows::UI::Xaml::ElementProperty;
using Windows::UI::Xaml::FrameworkElement;
using Windows::UI::Xaml::HorizontalAlignment;
using Windows::UI::Xaml::UIElement;
using Windows::UI::Xaml::VerticalAlignment;
using namespace Windows::UI::Xaml::Controls;

namespace {

Qt::Alignment AlignmentOf(const UIElement& element) {
    auto* framework = dynamic_cast<const FrameworkElement*>(&element);
    if (!framework)
        return {};
    Qt::Alignment alignment;
    switch (framework->HorizontalAlignment()) {
        case HorizontalAlignment::Left:
            alignment |= Qt::AlignLeft;
            break;
        case HorizontalAlignment::Center:
            alignment |= Qt::AlignHCenter;
            break;
        case HorizontalAlignment::Right:
            alignment |= Qt::AlignRight;
            break;
        case HorizontalAlignment::Stretch:
            break;
    }
    switch (framework->VerticalAlignment()) {
        case VerticalAlignment::Top:
            alignment |= Qt::AlignTop;
            break;
        case VerticalAlignment::Center:
            alignment |= Qt::AlignVCenter;
            break;
        case VerticalAlignment::Bottom:
            alignment |= Qt::AlignBottom;
            break;
        case VerticalAlignment::Stretch:
            break;
    }
    return alignment;
}

// Whole pixels within what a widget can take; a size or margin beyond it is shown as the most
// (below QWIDGETSIZE_MAX, which as a minimum size means none).
int Pixels(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double kMost = QWIDGETSIZE_MAX - 1;
    return static_cast<int>(std::lround(std::clamp(value, -kMost, kMost)));
}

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

WidgetMirror::WidgetMirror() : self_(std::make_shared<WidgetMirror*>(this)) {}

WidgetMirror::~WidgetMirror() {
    SetRoot(nullptr);
}

QWidget* WidgetMirror::SetRoot(Ref<UIElement> root) {
    if (root == root_) {
        const Node* node = root_ ? Find(root_.get()) : nullptr;
        return node ? node->frame : nullptr;
    }
    if (root_)
        Forget(root_.get());
    root_ = std::move(root);
    return root_ ? Build(root_).frame : nullptr;
}

QWidget* WidgetMirror::WidgetOf(const UIElement& element) const {
    const Node* node = Find(&element);
    return node ? node->widget : nullptr;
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
    Kind kind = Kind::Host;
    if (try_as<ItemsControl>(element))
        kind = Kind::List;
    else if (try_as<ButtonBase>(element))
        kind = Kind::Button;
    else if (try_as<TextBlock>(element))
        kind = Kind::Label;
    else if (try_as<Grid>(element))
        kind = Kind::Grid;
    else if (try_as<StackPanel>(element))
        kind = Kind::Stack;

    auto* frame = new QWidget;
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setSpacing(0);
    QWidget* widget = MakeWidget(element, kind);
    frameLayout->addWidget(widget);

    Node& node = nodes_[element.get()];
    node = Node{element, kind, widget, frame, {}};
    SyncOwnLayout(node);
    SyncEnabled(node);
    switch (kind) {
        case Kind::Label:
            SyncText(node);
            break;
        case Kind::Button:
            SyncCaption(node);
            break;
        case Kind::List:
            SyncRows(node);
            SyncSelection(node);
            break;
        case Kind::Host:
        case Kind::Grid:
        case Kind::Stack:
            SyncChildren(node);
            break;
    }
    return node;
}

QWidget* WidgetMirror::MakeWidget(const Ref<UIElement>& element, Kind kind) {
    const auto name = [&] {
        auto framework = try_as<FrameworkElement>(element);
        return framework ? ToQString(framework->Name()) : QString();
    }();
    QWidget* widget = nullptr;
    switch (kind) {
        case Kind::Label: {
            auto* label = new QLabel;
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            widget = label;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton;
            Ref<ButtonBase> target = try_as<ButtonBase>(element);
            QObject::connect(button, &QPushButton::clicked, button, [target] {
                PostUserAction(target->Dispatcher(), [target] { target->Press(); });
            });
            widget = button;
            break;
        }
        case Kind::List: {
            auto* list = new ListViewWidget;
            list->setAccessibleName(name);
            const UIElement* key = element.get();
            list->OnUserSelection([this, key](int row) {
                if (Node* node = Find(key))
                    UserSelected(*node, row);
            });
            widget = list;
            break;
        }
        case Kind::Host:
        case Kind::Grid:
        case Kind::Stack:
            widget = new QWidget;
            break;
    }
    widget->setObjectName(name);
    return widget;
}

void WidgetMirror::Forget(const UIElement* element) {
    Node* node = Find(element);
    if (!node)
        return;
    QWidget* frame = node->frame;
    ForgetTree(element);
    delete frame;  // and with it the widgets of the whole subtree
}

void WidgetMirror::ForgetTree(const UIElement* element) {
    auto it = nodes_.find(element);
    if (it == nodes_.end())
        return;
    const auto children = it->second.children;
    nodes_.erase(it);
    for (const UIElement* child : children)
        ForgetTree(child);
}

void WidgetMirror::ElementChanged(UIElement& element, ElementProperty property) {
    try {
        if (Node* node = Find(&element))
            Refresh(*node, property);
        else
            RefreshAround(element);
    } catch (...) {
        Windows::Foundation::ReportUnhandledError(std::current_exception());
    }
}

void WidgetMirror::Refresh(Node& node, ElementProperty property) {
    switch (property) {
        case ElementProperty::Content:
            if (node.kind == Kind::Button)
                SyncCaption(node);
            else
                SyncChildren(node);
            break;
        case ElementProperty::IsEnabled:
            SyncEnabled(node);
            break;
        case ElementProperty::Text:
            SyncText(node);
            break;
        case ElementProperty::Children:
            if (node.kind != Kind::List && node.kind != Kind::Button)
                SyncChildren(node);
            break;
        case ElementProperty::Rows:
            SyncRows(node);
            SyncSelection(node);
            break;
        case ElementProperty::SelectedItem:
            SyncSelection(node);
            break;
        case ElementProperty::Layout:
            SyncOwnLayout(node);
            if (auto parent = node.element->Parent())
                if (Node* parentNode = Find(parent.get()))
                    Relayout(*parentNode);
            break;
        case ElementProperty::DataContext:
            break;
    }
}

// A change inside an element that has no widget of its own: a list row's text, a button's
// content element. The nearest mirrored ancestor shows it. Rows that do not name their list as
// parent are covered by refreshing every list.
void WidgetMirror::RefreshAround(UIElement& element) {
    for (auto parent = element.Parent(); parent; parent = parent->Parent()) {
        if (Node* node = Find(parent.get())) {
            if (node->kind == Kind::List) {
                SyncRows(*node);
                SyncSelection(*node);
            } else if (node->kind == Kind::Button) {
                SyncCaption(*node);
            }
            return;
        }
    }
    for (auto& [key, node] : nodes_)
        if (node.kind == Kind::List)
            SyncRows(node);
}

void WidgetMirror::SyncEnabled(Node& node) {
    if (auto control = try_as<Control>(node.element))
        node.widget->setEnabled(control->IsEnabled());
}

void WidgetMirror::SyncText(Node& node) {
    auto block = try_as<TextBlock>(node.element);
    auto* label = qobject_cast<QLabel*>(node.widget);
    if (!block || !label)
        return;
    const QString text = ToQString(block->Text());
    label->setText(text);
    label->setAccessibleName(text);
}

void WidgetMirror::SyncCaption(Node& node) {
    auto control = try_as<ContentControl>(node.element);
    auto* button = qobject_cast<QPushButton*>(node.widget);
    if (!control || !button)
        return;
    const QString text = ContentText(control->Content());
    button->setText(ButtonCaption(text));
    button->setAccessibleName(text);
}

void WidgetMirror::SyncChildren(Node& node) {
    std::vector<Ref<UIElement>> desired;
    if (auto panel = try_as<Panel>(node.element))
        desired = panel->Children();
    else
        desired = node.element->VisualChildren();

    std::vector<const UIElement*> keys;
    for (const auto& child : desired) {
        if (!child)
            continue;
        if (!Find(child.get()))
            Build(child);
        keys.push_back(child.get());
    }
    for (const UIElement* old : node.children) {
        if (std::find(keys.begin(), keys.end(), old) != keys.end())
            continue;
        // An element that moved to another mirrored parent keeps its widgets there.
        const Node* oldNode = Find(old);
        auto parent = oldNode ? oldNode->element->Parent() : nullptr;
        if (parent && parent.get() != node.element.get() && Find(parent.get()))
            continue;
        Forget(old);
    }
    node.children = std::move(keys);
    Relayout(node);
}

void WidgetMirror::SyncRows(Node& node) {
    auto items = try_as<ItemsControl>(node.element);
    auto* list = dynamic_cast<ListViewWidget*>(node.widget);
    if (!items || !list)
        return;
    QStringList texts;
    for (const auto& row : items->Rows())
        texts.append(row ? TextOf(*row) : QString());
    list->ShowRows(texts);
}

void WidgetMirror::SyncSelection(Node& node) {
    auto selector = try_as<Selector>(node.element);
    auto* list = dynamic_cast<ListViewWidget*>(node.widget);
    if (!selector || !list)
        return;
    list->ShowSelection(selector->SelectedIndex());
}

void WidgetMirror::SyncOwnLayout(Node& node) {
    auto framework = try_as<FrameworkElement>(node.element);
    if (!framework)
        return;
    const auto& margin = framework->Margin();
    node.frame->layout()->setContentsMargins(Pixels(margin.Left), Pixels(margin.Top),
                                             Pixels(margin.Right), Pixels(margin.Bottom));
    const double width = framework->Width();
    if (std::isfinite(width) && width >= 0) {
        node.widget->setFixedWidth(Pixels(width));
    } else {
        node.widget->setMinimumWidth(0);
        node.widget->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const double height = framework->Height();
    if (std::isfinite(height) && height >= 0) {
        node.widget->setFixedHeight(Pixels(height));
    } else {
        node.widget->setMinimumHeight(0);
        node.widget->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (node.kind == Kind::Grid || node.kind == Kind::Stack)
        Relayout(node);
}

// Lays the node's children out afresh: a new layout of the node's kind, the children's frames
// placed in it. The frames stay children of the node's widget throughout.
void WidgetMirror::Relayout(Node& node) {
    if (node.kind != Kind::Host && node.kind != Kind::Grid && node.kind != Kind::Stack)
        return;
    delete node.widget->layout();

    if (auto grid = try_as<Grid>(node.element)) {
        auto* layout = new QGridLayout(node.widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        ApplyDefinitions(*grid, *layout);
        for (const UIElement* key : node.children) {
            const Node* found = Find(key);
            if (!found)
                continue;
            const Node& child = *found;
            auto placed = try_as<FrameworkElement>(child.element);
            const int row = placed ? Clamp(placed->GridRow(), grid->RowDefinitions().size()) : 0;
            const int column =
                placed ? Clamp(placed->GridColumn(), grid->ColumnDefinitions().size()) : 0;
            const int rowSpan =
                placed ? Span(row, placed->GridRowSpan(), grid->RowDefinitions().size()) : 1;
            const int columnSpan =
                placed ? Span(column, placed->GridColumnSpan(), grid->ColumnDefinitions().size())
                       : 1;
            layout->addWidget(child.frame, row, column, rowSpan, columnSpan,
                              AlignmentOf(*child.element));
        }
        return;
    }

    auto stack = try_as<StackPanel>(node.element);
    const bool horizontal = stack && stack->Orientation() == Orientation::Horizontal;
    auto* layout =
        new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, node.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const UIElement* key : node.children) {
        if (const Node* child = Find(key))
            layout->addWidget(child->frame, 0, AlignmentOf(*child->element));
    }
    // A stack gives its children the room they ask for and leaves the rest empty.
    if (stack)
        layout->addStretch(1);
}

void WidgetMirror::UserSelected(Node& node, int row) {
    auto selector = try_as<Selector>(node.element);
    if (!selector)
        return;
    Ref<Object> item = row >= 0 && static_cast<std::uint32_t>(row) < selector->ItemCount()
                           ? selector->ItemAt(static_cast<std::uint32_t>(row))
                           : nullptr;
    std::weak_ptr<WidgetMirror*> mirror = self_;
    PostUserAction(selector->Dispatcher(), [selector, item, row, mirror] {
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
        if (auto self = mirror.lock())
            if (Node* current = (*self)->Find(selector.get()))
                (*self)->SyncSelection(*current);
    });
}

}  // namespace Backends::Widgets
