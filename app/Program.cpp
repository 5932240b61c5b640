/*
 * Runs the app through Application::Start, which invokes the callback that makes the App; Main's
 * arguments go unused.
 */
#include "app/Program.h"

#include "app/App.h"
#include "platform/ui/xaml/Application.h"

namespace Vantorel {

void Program::Main(const std::vector<Windows::Foundation::hstring>&) {
    static const Windows::UI::Xaml::ApplicationInitializationCallback start = [](const auto&) {
        Windows::Foundation::make<App>();
    };
    Windows::UI::Xaml::Application::Start(start);
}

}  // namespace Vantorel
