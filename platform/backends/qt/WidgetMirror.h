#pragma once

// Keeps a widget tree in step with an element tree. Each control gets a widget, made and kept up
// to date by the adapter of its kind: ListAdapter (a ListView), ButtonAdapter, LabelAdapter (a
// TextBlock). A container (a Grid, a StackPanel, and any other element that hosts children,
// such as Frame or Page) is a layout, made by PanelAdapter, not a widget: the controls are the
// only widgets, all children of the one widget the root's layout is installed in (the
// window), so assistive technology finds them right under the window with no empty filler
// between. Each element sits in a frame (MarginLayout) that carries its margin (its sides
// change with the layout direction) and its alignment; grid placement goes to the parent's
// layout. An element's x:Name is its widget's object name, the automation id, never its
// accessible name: a control without a human name stays unnamed. Enabling and disabling keep
// the keyboard focus on the buttons (FocusKeeping.h).
//
// As the installed element observer it follows every change on the UI thread, right after it
// happened, and hands that one change to the adapter of the element that changed: a row
// inserted or removed is one row in or out of the list widget, a text one widget's text. A
// text of an element without a widget of its own (a list row's, a button content's) goes to the
// adapter of its nearest mirrored ancestor, which shows that one part again; other changes of
// such elements cost nothing. Nothing is ever refreshed as a whole. What it shows is never
// reported back as a user's action; what the user does goes through PostUserAction: a click to
// ButtonBase::Press, a selection or its clearing to Selector::Select.
//
// Ownership: the mirror holds the mirrored elements and owns their frames and widgets;
// destroying it deletes them. UI thread only.

#include <QLayout>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backends/qt/ElementAdapter.h"
#include "platform/backends/qt/MarginLayout.h"
#include "platform/backends/qt/MirrorTree.h"
#include "platform/foundation/Object.h"
#include "platform/ui/xaml/ElementObserver.h"
#include "platform/ui/xaml/UIElement.h"

namespace Backends::Widgets {

class WidgetMirror final : public Windows::UI::Xaml::IElementObserver, private MirrorTree {
  public:
    WidgetMirror();
    ~WidgetMirror();
    WidgetMirror(const WidgetMirror&) = delete;
    WidgetMirror& operator=(const WidgetMirror&) = delete;

    // Mirrors `root` (null mirrors nothing) and gives the layout that shows it, or null, to be
    // installed in (or added to the layout of) the widget that is to show it, which becomes
    // the parent of every widget of the tree. The layout stays the mirror's; a different root
    // replaces the previous one's layouts and widgets.
    QLayout* SetRoot(Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> root);
    const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& Root() const noexcept {
        return root_;
    }

    // The widget that shows the element (QPushButton, QLabel, ListViewWidget, ...), or null when
    // the element is a container or not mirrored.
    QWidget* WidgetOf(const Windows::UI::Xaml::UIElement& element) const;
    // The layout of a container's children (QGridLayout, QBoxLayout), or null when the element
    // is a control or not mirrored.
    QLayout* LayoutOf(const Windows::UI::Xaml::UIElement& element) const;

    // Between these, the UI thread runs one batch of its dispatcher and no Qt event is handled:
    // an adapter may put a run of like changes off and show it as one at the end (a storm of
    // removals is one removal of many rows). Batches may nest; the outermost one shows.
    void BeginBatch() noexcept { ++batchDepth_; }
    void EndBatch();

    void ElementChanged(Windows::UI::Xaml::UIElement& element,
                        Windows::UI::Xaml::ElementProperty property) override;
    void RowsChanged(Windows::UI::Xaml::UIElement& element,
                     const Windows::UI::Xaml::RowsChange& change) override;

  private:
    struct Node {
        std::unique_ptr<ElementAdapter> adapter;
        MarginLayout* frame;  // holds the element's widget or layout inside its margin
    };

    Node& Build(const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& element);
    std::unique_ptr<ElementAdapter> MakeAdapter(
        const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& element, MarginLayout& frame);
    void Forget(const Windows::UI::Xaml::UIElement* element);
    void ForgetTree(const Windows::UI::Xaml::UIElement* element, std::vector<QWidget*>& widgets);
    bool MovedElsewhere(const Windows::UI::Xaml::UIElement* child,
                        const Windows::UI::Xaml::UIElement* from) const;
    Node* Find(const Windows::UI::Xaml::UIElement* element);
    const Node* Find(const Windows::UI::Xaml::UIElement* element) const;

    void Apply(Node& node, Windows::UI::Xaml::ElementProperty property);
    void ApplyToAncestor(Windows::UI::Xaml::UIElement& element,
                         Windows::UI::Xaml::ElementProperty property);
    void ShowEnabled(Node& node);
    void ShowOwnLayout(Node& node);
    // Whether `adapter` may put a change off until the batch ends; if so, it is shown then.
    bool DeferUntilBatchEnds(ElementAdapter& adapter);

    // MirrorTree, for the adapters of containers.
    MarginLayout* FrameFor(
        const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& child) override;
    MarginLayout* FrameOf(const Windows::UI::Xaml::UIElement* element) const override;
    void Release(const Windows::UI::Xaml::UIElement* child,
                 const Windows::UI::Xaml::UIElement& parent) override;

    Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> root_;
    std::unordered_map<const Windows::UI::Xaml::UIElement*, Node> nodes_;
    int batchDepth_ = 0;
    std::vector<ElementAdapter*> deferred_;  // to be shown when the batch ends
};

}  // namespace Backends::Widgets
