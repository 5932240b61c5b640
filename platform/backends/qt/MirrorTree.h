#pragma once

// The mirror as the adapters of containers see it: the frames of their children, made on first
// use, and their release when a child leaves.

#include "platform/backends/qt/MarginLayout.h"

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/UIElement.h"

namespace Backends::Widgets {

class MirrorTree {
  public:
    // The frame that shows `child` (mirrored now if it was not), to be placed in the parent.
    virtual MarginLayout* FrameFor(
        const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& child) = 0;
    // The frame of a mirrored element, or null.
    virtual MarginLayout* FrameOf(const Windows::UI::Xaml::UIElement* element) const = 0;
    // `child` left `parent`: its frame and widgets go, unless it has moved to another mirrored
    // parent.
    virtual void Release(const Windows::UI::Xaml::UIElement* child,
                         const Windows::UI::Xaml::UIElement& parent) = 0;

  protected:
    ~MirrorTree() = default;
};

}  // namespace Backends::Widgets
