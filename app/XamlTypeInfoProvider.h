#pragma once

// The app's type information: exactly three types, each with one description object for the
// provider's life. Looked up and filled under one lock, which the same thread takes again while
// it describes the page's base type.

#include <map>
#include <mutex>
#include <utility>

#include "platform/ui/xaml/markup/IXamlMetadataProvider.h"

namespace Vantorel {

class XamlTypeInfoProvider final : public virtual Windows::Foundation::Object {
  public:
    // Null for a type or name that is not one of the three (names compared with letter case),
    // and for an empty name.
    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlType> GetXamlTypeByType(
        const Windows::UI::Xaml::Interop::TypeName& type);
    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlType> GetXamlTypeByName(
        const Windows::Foundation::hstring& typeName);

  private:
    using TypeKey = std::pair<Windows::Foundation::hstring, Windows::UI::Xaml::Interop::TypeKind>;

    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlType> Describe(
        const Windows::UI::Xaml::Interop::TypeName& type);
    void Remember(
        const Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlType>& description);

    std::recursive_mutex mutex_;
    std::map<Windows::Foundation::hstring,
             Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlType>>
        byName_;
    std::map<TypeKey, Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlType>> byType_;
};

}  // namespace Vantorel
