#pragma once

// The callbacks through which the markup loader hands a component (a page, a binding object)
// its connected elements. Called on the UI thread while markup loads or a row is built. An error
// raised by a connector propagates unchanged to the loader's caller.

#include <cstdint>

#include "platform/foundation/Object.h"

namespace Windows::UI::Xaml::Markup {

class IComponentConnector : public virtual Foundation::Object {
  public:
    virtual void Connect(std::int32_t connectionId,
                         const Foundation::Ref<Foundation::Object>& target) = 0;
};

class IComponentConnector2 : public virtual Foundation::Object {
  public:
    // A connector for the scope the element starts (the page for its root, a list row for a
    // template instance's root), or null.
    virtual Foundation::Ref<IComponentConnector> GetBindingConnector(
        std::int32_t connectionId, const Foundation::Ref<Foundation::Object>& target) = 0;
};

}  // namespace Windows::UI::Xaml::Markup
