#include "platform/ui/xaml/Application.h"

#include <mutex>
#include <utility>

#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/UnhandledError.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/ApplicationHost.h"
#include "platform/ui/xaml/UiBackend.h"
#include "platform/ui/xaml/Window.h"
#include "platform/ui/xaml/markup/MarkupLoader.h"

namespace Windows::UI::Xaml {

using ApplicationModel::SuspendingEventArgs;
using ApplicationModel::Activation::LaunchActivatedEventArgs;
using Foundation::make;
using Foundation::Object;
using Foundation::Ref;

namespace {
// The newest application object is known weakly from its construction on. One constructed by
// Start's callback is held strongly from its construction (the callback keeps no reference)
// until the app ends; if its constructor fails, its destructor lets go of it again.
struct ApplicationRegistry {
    std::mutex mutex;
    Foundation::WeakRef<Application> constructed;
    Ref<Application> held;
    bool holdConstructed = false;
    Foundation::hstring initialArguments;
    bool initialPrelaunch = false;
};

ApplicationRegistry& Registry() {
    static ApplicationRegistry registry;
    return registry;
}

Ref<Application> HoldCurrent() {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.held = registry.constructed.get();
    return registry.held;
}

Ref<Application> ReleaseHeld() {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    return std::exchange(registry.held, nullptr);
}

void SetHoldConstructed(bool hold) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.holdConstructed = hold;
}

Ref<LaunchActivatedEventArgs> InitialLaunch() {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    return make<LaunchActivatedEventArgs>(registry.initialArguments, registry.initialPrelaunch);
}

// What one run of the app keeps on its UI thread between start and stop.
struct UiThreadState {
    Ref<Core::CoreDispatcher> dispatcher;
    Ref<Window> window;
};

void StartOnUiThread(UiThreadState& state, const ApplicationInitializationCallback& callback) {
    state.dispatcher = Core::CoreDispatcher::CreateForCurrentThread();
    state.window = make<Window>();
    Window::SetCurrent(state.window);
    SetHoldConstructed(true);
    Foundation::InvokeAppCode([&] { callback(make<ApplicationInitializationCallbackParams>()); });
    SetHoldConstructed(false);
    if (auto app = HoldCurrent())
        app->Launch(InitialLaunch());
}

// The UI loop has ended: refuse further posts, stop the device backend's thread, then release
// the element tree, the window and the application object, here on the UI thread.
void StopOnUiThread(UiThreadState& state) {
    if (state.dispatcher)
        state.dispatcher->Shutdown();
    if (auto devices = Devices::Backend::InstalledDeviceBackend())
        devices->Stop();
    if (state.window) {
        Ref<UIElement> content = state.window->Content();
        state.window->Content(nullptr);
        content.reset();
    }
    Window::SetCurrent(nullptr);
    state.window.reset();
    ReleaseHeld().reset();
    state.dispatcher.reset();
}
}  // namespace

void SetInitialLaunchForHost(Foundation::hstring arguments, bool prelaunchActivated) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.initialArguments = std::move(arguments);
    registry.initialPrelaunch = prelaunchActivated;
}

Application::Application() {
    Ref<Application> previous;  // released after the lock
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.constructed = Foundation::WeakRef<Application>(this);
    if (registry.holdConstructed)
        previous = std::exchange(registry.held, Ref<Application>(this));
}

Application::~Application() {
    // Reached with the registry still holding this object only when a derived constructor
    // failed: the reference is then the last one and must not be released again.
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (registry.held.get() == this)
        registry.held.detach();
}

void Application::Start(ApplicationInitializationCallback callback) {
    auto backend = InstalledUiBackend();
    if (!backend)
        Foundation::ThrowError(Foundation::HResults::E_ILLEGAL_METHOD_CALL,
                               "No UI backend is installed.");
    UiThreadState state;
    backend->Run([&] { StartOnUiThread(state, callback); }, [&] { StopOnUiThread(state); });
}

Ref<Application> Application::Current() {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (registry.held)
        return registry.held;
    return registry.constructed.get();
}

void Application::LoadComponent(const Ref<Object>& component,
                                const Ref<Foundation::Uri>& resourceLocator,
                                ComponentResourceLocation componentResourceLocation) {
    if (componentResourceLocation != ComponentResourceLocation::Application &&
        componentResourceLocation != ComponentResourceLocation::Nested)
        Foundation::ThrowInvalidArgument("Unknown component resource location.");
    if (!resourceLocator)
        Foundation::ThrowInvalidArgument("LoadComponent needs a resource locator.");
    Markup::LoadMarkup(component, resourceLocator->AbsoluteUri());
}

void Application::Launch(const Ref<LaunchActivatedEventArgs>& args) {
    Foundation::InvokeAppCode([&] { OnLaunched(args); });
}

Ref<SuspendingEventArgs> Application::Suspend() {
    auto args = make<SuspendingEventArgs>();
    Foundation::InvokeAppCode([&] { suspending_(Ref<Object>(this), args); });
    return args;
}

void Application::OnLaunched(const Ref<LaunchActivatedEventArgs>&) {}

}  // namespace Windows::UI::Xaml
