#pragma once

// The app package's files, as "ms-appx:///Name" reaches them. The app's build embeds its
// markup and registers each file before the app starts; a host may also name a directory of
// installed package files, read when no embedded file has the name. Never included by the app.
// All functions are thread-safe.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/String.h"

namespace Windows::UI::Xaml::Markup {

// Registers `content` as the package file `path` ("MainPage.xaml", relative to the package
// root). The content is copied. A later registration of the same path replaces it.
void RegisterPackageResource(std::u16string_view path, std::string_view content);
// Removes an embedded file; nothing happens when there is none.
void UnregisterPackageResource(std::u16string_view path);

// Registers at static initialisation, for generated embedding code:
//   static const PackageResourceRegistration kMainPage{u"MainPage.xaml", kMainPageXaml};
struct PackageResourceRegistration {
    PackageResourceRegistration(std::u16string_view path, std::string_view content) {
        RegisterPackageResource(path, content);
    }
};

// Host: the directory of installed package files; an empty path turns the lookup off.
void SetPackageDirectory(std::filesystem::path directory);

// The content of the package file that `uri` ("ms-appx:///Name", scheme in any letter case)
// names: the embedded file, else the file in the package directory. Raises E_INVALIDARG for a
// locator that does not name a package file (another scheme, "..", an empty name) and E_FAIL
// when the package has no such file; the message names the locator.
std::string ReadPackageResource(const Foundation::hstring& uri);

}  // namespace Windows::UI::Xaml::Markup
