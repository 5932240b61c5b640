#pragma once

// Keeps a widget tree in step with an element tree. Each element gets a widget: a Grid a
// QGridLayout (rows and columns from its definitions), a StackPanel a QBoxLayout, a ListView a
// ListViewWidget (one item per row, showing the row's text), a Button a QPushButton, a TextBlock
// a plain-text QLabel; any other element (Frame, Page) hosts its children in a column. Each
// widget sits in a frame that carries the element's margin; alignment and grid placement go to
// the parent's layout.
//
// As the installed element observer it follows every change on the UI thread, right after it
// happened. What it shows is never reported back as a user's action; what the user does goes
// through PostUserAction: a click to ButtonBase::Press, a selection or its clearing to
// Selector::Select.
//
// Ownership: the mirror holds the mirrored elements and owns their widgets; destroying it
// deletes them. UI thread only.

#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/ElementObserver.h"
#include "platform/ui/xaml/UIElement.h"

namespace Backends::Widgets {

class WidgetMirror final : public Windows::UI::Xaml::IElementObserver {
  public:
    WidgetMirror();
    ~WidgetMirror();
    WidgetMirror(const WidgetMirror&) = delete;
    WidgetMirror& operator=(const WidgetMirror&) = delete;

    // Mirrors `root` (null mirrors nothing) and gives the widget that shows it, or null. The
    // widget stays the mirror's; a different root replaces the previous one's widgets.
    QWidget* SetRoot(Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> root);
    const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& Root() const noexcept {
        return root_;
    }

    // The widget that shows the element (QPushButton, QLabel, ListViewWidget, ...), or null when
    // the element is not mirrored.
    QWidget* WidgetOf(const Windows::UI::Xaml::UIElement& element) const;

    void ElementChanged(Windows::UI::Xaml::UIElement& element,
                        Windows::UI::Xaml::ElementProperty property) override;

  private:
    enum class Kind { Host, Grid, Stack, List, Button, Label };
    struct Node {
        Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> element;
        Kind kind;
        QWidget* widget;  // shows the element
        QWidget* frame;   // holds `widget` inside the element's margin; placed in the parent
        std::vector<const Windows::UI::Xaml::UIElement*> children;
    };

    Node& Build(const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& element);
    QWidget* MakeWidget(const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& element,
                        Kind kind);
    void Forget(const Windows::UI::Xaml::UIElement* element);
    void ForgetTree(const Windows::UI::Xaml::UIElement* element);
    Node* Find(const Windows::UI::Xaml::UIElement* element);
    const Node* Find(const Windows::UI::Xaml::UIElement* element) const;

    void Refresh(Node& node, Windows::UI::Xaml::ElementProperty property);
    void RefreshAround(Windows::UI::Xaml::UIElement& element);
    void SyncEnabled(Node& node);
    void SyncText(Node& node);
    void SyncCaption(Node& node);
    void SyncChildren(Node& node);
    void SyncRows(Node& node);
    void SyncSelection(Node& node);
    void SyncOwnLayout(Node& node);
    void Relayout(Node& node);

    void UserSelected(Node& node, int row);

    Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> root_;
    std::unordered_map<const Windows::UI::Xaml::UIElement*, Node> nodes_;
    // Queued user actions check it before they touch the mirror.
    std::shared_ptr<WidgetMirror*> self_;
};

}  // namespace Backends::Widgets
