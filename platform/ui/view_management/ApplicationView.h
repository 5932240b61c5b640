#pragma once

// The window's size preferences. The preferred launch size and windowing mode are process-wide
// and apply when the window is shown; the preferred minimum size belongs to the current view.

#include <cstdint>

#include "platform/foundation/Object.h"
#include "platform/foundation/Size.h"

namespace Windows::UI::ViewManagement {

enum class ApplicationViewWindowingMode : std::int32_t {
    Auto = 0,
    PreferredLaunchViewSize = 1,
    FullScreen = 2,
    CompactOverlay = 3,
    Maximized = 4,
};

class ApplicationView final : public virtual Foundation::Object {
  public:
    static Foundation::Size PreferredLaunchViewSize();
    static void PreferredLaunchViewSize(Foundation::Size value);
    static ApplicationViewWindowingMode PreferredLaunchWindowingMode();
    static void PreferredLaunchWindowingMode(ApplicationViewWindowingMode value);

    // The view of the calling UI thread's window; raises off a UI thread.
    static Foundation::Ref<ApplicationView> GetForCurrentView();

    void SetPreferredMinSize(Foundation::Size minSize);
    Foundation::Size PreferredMinSize() const;  // platform side; 0 × 0 until set

    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.ViewManagement.ApplicationView";
    }

  private:
    Foundation::Size minSize_{};
};

}  // namespace Windows::UI::ViewManagement
