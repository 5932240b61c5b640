#pragma once

// What the user does in a widget reaches the element tree the way the headless backend's
// automation calls reach it: posted to the UI thread's dispatcher at Normal priority, behind
// what is queued, so the app sees the same events in the same order. An error escaping the app's
// handlers goes to the unhandled-error path. Posting after the dispatcher shut down drops it.

#include <functional>

#include "platform/foundation/Object.h"
#include "platform/ui/core/CoreDispatcher.h"

namespace Backends::Widgets {

void PostUserAction(const Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher>& dispatcher,
                    std::function<void()> action);

}  // namespace Backends::Widgets
