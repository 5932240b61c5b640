#pragma once

// What the mirror asks of the widget of one element kind: the adapter makes the widget when it
// is made and shows each change of its element the mirror passes on. The widget belongs to the
// mirror, which places it in the element's frame; the adapter only points at it. A container
// has a layout instead of a widget. Margins, sizes, the enabled state and the object name are
// the mirror's, alike for every kind. UI thread only.

#include <QLayout>
#include <QWidget>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/ElementObserver.h"
#include "platform/ui/xaml/UIElement.h"

namespace Backends::Widgets {

class ElementAdapter {
  public:
    virtual ~ElementAdapter() = default;
    ElementAdapter(const ElementAdapter&) = delete;
    ElementAdapter& operator=(const ElementAdapter&) = delete;

    const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& Element() const noexcept {
        return element_;
    }
    // The element's widget; null for a container.
    QWidget* Widget() const noexcept { return widget_; }
    // The layout of a container's children; null for a control.
    virtual QLayout* Layout() const { return nullptr; }

    // Shows the element as it is now; called once, when the element has its frame.
    virtual void ShowAll() = 0;
    // Shows a change of one of the element's own properties.
    virtual void Changed(Windows::UI::Xaml::ElementProperty property) = 0;
    // Shows a change of a text inside `part`, a child of this element that has no widget of its
    // own (a list row's root, a button's content element).
    virtual void PartChanged(Windows::UI::Xaml::UIElement& part) { (void)part; }
    // Shows one change of an items control's rows.
    virtual void RowsChanged(const Windows::UI::Xaml::RowsChange& change) { (void)change; }
    // A mirrored child's margin, alignment or grid placement changed.
    virtual void ChildLayoutChanged() {}
    // Shows what the adapter put off until the end of the dispatcher's batch (see
    // WidgetMirror::BeginBatch).
    virtual void ShowDeferred() {}
    // The children that have widgets of their own inside this element's widget.
    virtual std::vector<const Windows::UI::Xaml::UIElement*> MirroredChildren() const { return {}; }

  protected:
    ElementAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> element, QWidget* widget)
        : element_(std::move(element)), widget_(widget) {}

  private:
    const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement> element_;
    QWidget* const widget_;
};

}  // namespace Backends::Widgets
