#pragma once

// The base of every element. An element belongs to the UI thread that created it: its
// properties are read and written there only. Its Dispatcher is fixed at creation and readable
// from any thread.

#include <source_location>

#include "platform/foundation/Object.h"
#include "platform/ui/core/CoreDispatcher.h"

namespace Windows::UI::Xaml {

class DependencyObject : public virtual Foundation::Object {
  public:
    // The dispatcher of the UI thread on which the object was created (null off a UI thread).
    const Foundation::Ref<Core::CoreDispatcher>& Dispatcher() const noexcept { return dispatcher_; }

  protected:
    DependencyObject() : dispatcher_(Core::CoreDispatcher::ForCurrentThread()) {}

    // For every access to the element's state: where thread checks are built in, a call from
    // another thread than the UI thread that created the element ends the program, naming the
    // call. An element made off any UI thread belongs to none yet and is not checked: hosts
    // and tests build trees that a UI thread then takes over.
    void CheckThread(
        const std::source_location& where = std::source_location::current()) const noexcept {
        if (dispatcher_)
            dispatcher_->CheckUiThread(where);
    }

  private:
    const Foundation::Ref<Core::CoreDispatcher> dispatcher_;
};

}  // namespace Windows::UI::Xaml
