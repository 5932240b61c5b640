/*
 * Carries the launch arguments and the prelaunch flag, both set in the constructor and only read
 * afterwards; Arguments returns a reference, so it must not be kept longer than this object.
 */
#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::ApplicationModel::Activation {

// What the system passes with a launch.
class LaunchActivatedEventArgs final : public virtual Foundation::Object {
  public:
    LaunchActivatedEventArgs(Foundation::hstring arguments, bool prelaunchActivated)
        : arguments_(std::move(arguments)), prelaunch_(prelaunchActivated) {}
    const Foundation::hstring& Arguments() const noexcept { return arguments_; }
    bool PrelaunchActivated() const noexcept { return prelaunch_; }

  private:
    Foundation::hstring arguments_;
    bool prelaunch_;
};

}  // namespace Windows::ApplicationModel::Activation
