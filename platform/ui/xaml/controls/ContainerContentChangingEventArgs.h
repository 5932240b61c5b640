#pragma once

#include <cstdint>

#include "platform/foundation/Object.h"

namespace Windows::UI::Xaml::Controls {

// What an items control tells a row's template extension when it gives the row an item.
class ContainerContentChangingEventArgs final : public virtual Foundation::Object {
  public:
    ContainerContentChangingEventArgs(Foundation::Ref<Foundation::Object> item,
                                      std::int32_t itemIndex, std::uint32_t phase)
        : item_(std::move(item)), itemIndex_(itemIndex), phase_(phase) {}
    const Foundation::Ref<Foundation::Object>& Item() const noexcept { return item_; }
    std::int32_t ItemIndex() const noexcept { return itemIndex_; }
    std::uint32_t Phase() const noexcept { return phase_; }

  private:
    Foundation::Ref<Foundation::Object> item_;
    std::int32_t itemIndex_;
    std::uint32_t phase_;
};

}  // namespace Windows::UI::Xaml::Controls
