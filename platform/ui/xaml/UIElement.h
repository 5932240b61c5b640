#pragma once

// A node of the element tree. Children are owned by their parent; the parent is held weakly.

#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/DependencyObject.h"
#include "platform/ui/xaml/ElementObserver.h"

namespace Windows::UI::Xaml {

class UIElement : public DependencyObject {
  public:
    // The element's parent in the tree, or null.
    Foundation::Ref<UIElement> Parent() const noexcept {
        CheckThread();
        return parent_.get();
    }

    // The element's children in the tree, in order (a panel's children, a content control's
    // content element, an items control's rows).
    virtual std::vector<Foundation::Ref<UIElement>> VisualChildren() const { return {}; }

    // Platform side: tree membership, kept by the containers.
    void SetParent(UIElement* parent) noexcept {
        CheckThread();
        parent_ = Foundation::WeakRef<UIElement>(parent);
    }

  protected:
    UIElement() = default;
    // Every change of the element's state comes through here.
    void Changed(ElementProperty property,
                 const std::source_location& where = std::source_location::current()) {
        CheckThread(where);
        if (auto* observer = GetElementObserver())
            observer->ElementChanged(*this, property);
    }
    void RowsChanged(const RowsChange& change) {
        if (auto* observer = GetElementObserver())
            observer->RowsChanged(*this, change);
    }

  private:
    Foundation::WeakRef<UIElement> parent_;
};

}  // namespace Windows::UI::Xaml
