#pragma once

// The application model. Start hands the UI backend the app's start: the backend makes the UI
// thread, the platform creates that thread's dispatcher and window, runs the callback (which
// creates the application object) and launches the app; Start returns when the app ends.
// Errors escaping OnLaunched or a Suspending handler go to the unhandled-error path.

#include <functional>

#include "platform/application_model/LaunchActivatedEventArgs.h"
#include "platform/application_model/SuspendingEventArgs.h"
#include "platform/foundation/Event.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Uri.h"

namespace Windows::UI::Xaml {

class ApplicationInitializationCallbackParams final : public virtual Foundation::Object {};

using ApplicationInitializationCallback =
    std::function<void(const Foundation::Ref<ApplicationInitializationCallbackParams>&)>;

using SuspendingEventHandler =
    std::function<void(const Foundation::Ref<Foundation::Object>& sender,
                       const Foundation::Ref<ApplicationModel::SuspendingEventArgs>& e)>;

enum class ComponentResourceLocation : std::int32_t { Application = 0, Nested = 1 };

class Application : public virtual Foundation::Object {
  public:
    static void Start(ApplicationInitializationCallback callback);
    // The application object (the platform holds it for the app's life); null before it exists.
    static Foundation::Ref<Application> Current();

    // Loads the packaged markup `resourceLocator` ("ms-appx:///Name.xaml") into `component`:
    // checks the whole document, builds the element tree, then hands connected elements to the
    // component's connectors in document order. A markup fault raises before any element is
    // handed over; a connector's error propagates unchanged.
    static void LoadComponent(const Foundation::Ref<Foundation::Object>& component,
                              const Foundation::Ref<Foundation::Uri>& resourceLocator,
                              ComponentResourceLocation componentResourceLocation);

    Foundation::EventRegistrationToken Suspending(SuspendingEventHandler handler) {
        return suspending_.add(std::move(handler));
    }
    void Suspending(Foundation::EventRegistrationToken token) { suspending_.remove(token); }

    // Platform side, on the UI thread.
    void Launch(
        const Foundation::Ref<ApplicationModel::Activation::LaunchActivatedEventArgs>& args);
    Foundation::Ref<ApplicationModel::SuspendingEventArgs> Suspend();

  protected:
    Application();
    ~Application() override;
    virtual void OnLaunched(
        const Foundation::Ref<ApplicationModel::Activation::LaunchActivatedEventArgs>& args);

  private:
    Foundation::Event<const Foundation::Ref<Foundation::Object>&,
                      const Foundation::Ref<ApplicationModel::SuspendingEventArgs>&>
        suspending_;
};

}  // namespace Windows::UI::Xaml
