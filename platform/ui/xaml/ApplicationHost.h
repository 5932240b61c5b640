#pragma once

// The host's side of Application::Start (never included by the app): the launch the system
// makes when the app starts. Set before Start; the default is an ordinary launch without
// arguments.

#include "platform/foundation/String.h"

namespace Windows::UI::Xaml {

// Any thread. Application::Start launches the app with these once the start callback has run.
void SetInitialLaunchForHost(Foundation::hstring arguments, bool prelaunchActivated);

}  // namespace Windows::UI::Xaml
