/*
 * Links the three objects of a suspension: the event args own one operation, the operation hands
 * out deferrals, and each deferral holds the operation strongly, so it can be completed after the
 * args are gone.
 */
#pragma once

// Suspension: handlers of Application::Suspending may take a deferral; the system suspends
// the app once every deferral taken is completed.

#include <atomic>
#include <cstdint>

#include "platform/foundation/Object.h"

namespace Windows::ApplicationModel {

// Declared early because the deferral refers to the operation, whose class comes after it.
class SuspendingOperation;

class SuspendingDeferral final : public virtual Foundation::Object {
  public:
    explicit SuspendingDeferral(Foundation::Ref<SuspendingOperation> operation)
        : operation_(std::move(operation)) {}
    // Completing twice counts once.
    void Complete();

  private:
    Foundation::Ref<SuspendingOperation> operation_;
    std::atomic<bool> completed_{false};
};

class SuspendingOperation final : public virtual Foundation::Object {
  public:
    Foundation::Ref<SuspendingDeferral> GetDeferral();
    // Platform side.
    std::int32_t DeferralsTaken() const noexcept { return taken_; }
    std::int32_t DeferralsCompleted() const noexcept { return completed_; }
    // With two taken and one completed, 2 == 1 is false; the second completion makes it true. It
    // is also true at 0 and 0, when no handler asked for a deferral.
    bool IsComplete() const noexcept { return taken_ == completed_; }

  private:
    friend class SuspendingDeferral;
    std::atomic<std::int32_t> taken_{0};
    std::atomic<std::int32_t> completed_{0};
};

class SuspendingEventArgs final : public virtual Foundation::Object {
  public:
    SuspendingEventArgs() : operation_(Foundation::make<ApplicationModel::SuspendingOperation>()) {}
    // The accessor has the same name as the class, so inside this class the type has to be written
    // with its namespace.
    const Foundation::Ref<ApplicationModel::SuspendingOperation>& SuspendingOperation()
        const noexcept {
        return operation_;
    }

  private:
    Foundation::Ref<ApplicationModel::SuspendingOperation> operation_;
};

}  // namespace Windows::ApplicationModel
