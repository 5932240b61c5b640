/*
 * Gives a panel a stacking direction, vertical until set, on top of the child list it inherits.
 */
#pragma once

#include "platform/ui/xaml/controls/Panel.h"

namespace Windows::UI::Xaml::Controls {

enum class Orientation : std::int32_t { Vertical = 0, Horizontal = 1 };

// A panel that stacks its children in one direction.
class StackPanel final : public Panel {
  public:
    // The type needs its Controls:: prefix because inside the class plain Orientation names these
    // methods.
    Controls::Orientation Orientation() const noexcept { return orientation_; }
    void Orientation(Controls::Orientation value);
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.Controls.StackPanel";
    }

  private:
    Controls::Orientation orientation_ = Controls::Orientation::Vertical;
};

}  // namespace Windows::UI::Xaml::Controls
