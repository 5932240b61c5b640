#pragma once

#include <cstdint>

#include "platform/foundation/Object.h"

namespace Windows::UI::Xaml::Markup {

// A template instance's binding object, as the items control drives it.
class IDataTemplateComponent : public virtual Foundation::Object {
  public:
    virtual void Recycle() = 0;
    virtual void ProcessBindings(const Foundation::Ref<Foundation::Object>& item,
                                 std::int32_t itemIndex, std::int32_t phase,
                                 std::int32_t& nextPhase) = 0;
};

}  // namespace Windows::UI::Xaml::Markup
