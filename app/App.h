#pragma once

// The application object: puts a frame in the window, navigates it to the page, and answers
// the framework's type-information queries through which the frame creates the page.

#include <vector>

#include "app/XamlTypeInfoProvider.h"
#include "platform/application_model/LaunchActivatedEventArgs.h"
#include "platform/application_model/SuspendingEventArgs.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/controls/Frame.h"
#include "platform/ui/xaml/markup/IXamlMetadataProvider.h"

namespace Vantorel {

class App final : public Windows::UI::Xaml::Application,
                  public Windows::UI::Xaml::Markup::IXamlMetadataProvider {
  public:
    App();

    void InitializeComponent();

    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(
        const Windows::UI::Xaml::Interop::TypeName& type) override;
    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(
        const Windows::Foundation::hstring& fullName) override;
    std::vector<Windows::UI::Xaml::Markup::XmlnsDefinition> GetXmlnsDefinitions() override;

    const char* GetRuntimeClassName() const noexcept override { return "Vantorel.App"; }

  protected:
    void OnLaunched(const Windows::Foundation::Ref<
                    Windows::ApplicationModel::Activation::LaunchActivatedEventArgs>& e) override;

  private:
    void OnNavigationFailed(
        const Windows::Foundation::Ref<Windows::Foundation::Object>& sender,
        const Windows::Foundation::Ref<Windows::UI::Xaml::Navigation::NavigationFailedEventArgs>&
            e);
    void OnSuspending(
        const Windows::Foundation::Ref<Windows::Foundation::Object>& sender,
        const Windows::Foundation::Ref<Windows::ApplicationModel::SuspendingEventArgs>& e);
    const Windows::Foundation::Ref<XamlTypeInfoProvider>& AppProvider();

    bool _contentLoaded = false;
    // Identifiers with a double underscore are reserved in C++, hence one.
    Windows::Foundation::Ref<XamlTypeInfoProvider> _appProvider;
};

}  // namespace Vantorel
