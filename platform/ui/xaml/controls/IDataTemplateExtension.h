#pragma once

#include <cstdint>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/controls/ContainerContentChangingEventArgs.h"

namespace Windows::UI::Xaml {

// A template instance's binding object, as the items control asks it to bind a row.
class IDataTemplateExtension : public virtual Foundation::Object {
  public:
    virtual void ResetTemplate() = 0;
    virtual bool ProcessBinding(std::uint32_t phase) = 0;
    // Gives the next phase the row wants, or -1 for none.
    virtual std::int32_t ProcessBindings(
        const Foundation::Ref<Controls::ContainerContentChangingEventArgs>& args) = 0;
};

}  // namespace Windows::UI::Xaml
