#pragma once

// The base of every element. An element belongs to the UI thread that created it: its
// properties are read and written there only. Its Dispatcher is fixed at creation and readable
// from any thread.

#include "platform/foundation/Object.h"
#include "platform/ui/core/CoreDispatcher.h"

namespace Windows::UI::Xaml {

class DependencyObject : public virtual Foundation::Object {
  public:
    // The dispatcher of the UI thread on which the object was created (null off a UI thread).
    const Foundation::Ref<Core::CoreDispatcher>& Dispatcher() const noexcept { return dispatcher_; }

  protected:
    DependencyObject() : dispatcher_(Core::CoreDispatcher::ForCurrentThread()) {}

  private:
    const Foundation::Ref<Core::CoreDispatcher> dispatcher_;
};

}  // namespace Windows::UI::Xaml
