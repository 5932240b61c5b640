#pragma once

// The UI thread's window: it shows one content element. The platform creates it when the UI
// thread starts; the UI backend shows it when it is activated.

#include <cstdint>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/UIElement.h"

namespace Windows::UI::Xaml {

class Window final : public virtual Foundation::Object {
  public:
    // The calling UI thread's window; null off a UI thread.
    static Foundation::Ref<Window> Current();

    const Foundation::Ref<UIElement>& Content() const noexcept { return content_; }
    // Setting content makes it the shown tree: it raises Loading and Loaded on it.
    void Content(Foundation::Ref<UIElement> value);
    void Activate();

    // Platform side.
    std::int32_t ActivationCount() const noexcept { return activations_; }
    static void SetCurrent(Foundation::Ref<Window> window);  // per UI thread; null clears

    const char* GetRuntimeClassName() const noexcept override { return "Windows.UI.Xaml.Window"; }

  private:
    Foundation::Ref<UIElement> content_;
    std::int32_t activations_ = 0;
};

}  // namespace Windows::UI::Xaml
