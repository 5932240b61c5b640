/*
 * Finds type descriptions in two maps and builds a missing one on first request. Both lookups
 * refuse an empty name, take the lock, search their own map, and then go through KnownType to
 * Describe. Describe files the result in both maps, so either lookup later returns the same
 * object.
 */
#include "app/XamlTypeInfoProvider.h"

#include "app/XamlSystemBaseType.h"
#include "app/XamlUserType.h"
#include "page/MainPage.h"

namespace Vantorel {

using Windows::Foundation::hstring;
using Windows::Foundation::make;
using Windows::Foundation::Ref;
using Windows::UI::Xaml::Interop::TypeKind;
using Windows::UI::Xaml::Interop::TypeName;
using Windows::UI::Xaml::Markup::IXamlType;

namespace {
const TypeName kPage{u"Windows.UI.Xaml.Controls.Page", TypeKind::Metadata};
const TypeName kUserControl{u"Windows.UI.Xaml.Controls.UserControl", TypeKind::Metadata};

// The three types, by full name; null for anything else.
const TypeName* KnownType(const hstring& name) {
    static const TypeName kMainPage = MainPage::TypeName();
    for (const TypeName* type : {&kMainPage, &kPage, &kUserControl})
        if (type->Name == name)
            return type;
    return nullptr;
}
}  // namespace

Ref<IXamlType> XamlTypeInfoProvider::GetXamlTypeByName(const hstring& typeName) {
    if (typeName.empty())
        return nullptr;
    std::lock_guard lock(mutex_);
    if (const auto known = byName_.find(typeName); known != byName_.end())
        return known->second;
    const TypeName* type = KnownType(typeName);
    return type ? Describe(*type) : nullptr;
}

Ref<IXamlType> XamlTypeInfoProvider::GetXamlTypeByType(const TypeName& type) {
    if (type.Name.empty())
        return nullptr;
    std::lock_guard lock(mutex_);
    if (const auto known = byType_.find({type.Name, type.Kind}); known != byType_.end())
        return known->second;
    // KnownType compares names only, so the whole TypeName is checked before a description is
    // built for it.
    const TypeName* match = KnownType(type.Name);
    return match && *match == type ? Describe(*match) : nullptr;
}

// Both callers hold mutex_ here, which also covers the writes in Remember.
Ref<IXamlType> XamlTypeInfoProvider::Describe(const TypeName& type) {
    Ref<IXamlType> description;
    if (type == MainPage::TypeName()) {
        // The base is asked for by name, which locks mutex_ a second time on this thread and files
        // Page's description first. With empty maps, one query for MainPage thus leaves two
        // entries in each map. The lambda makes no page until ActivateInstance runs it.
        description = make<XamlUserType>(type, GetXamlTypeByName(kPage.Name), [] {
            return Ref<Windows::Foundation::Object>(make<MainPage>());
        });
    } else {
        description = make<XamlSystemBaseType>(type);
    }
    Remember(description);
    return description;
}

void XamlTypeInfoProvider::Remember(const Ref<IXamlType>& description) {
    const TypeName type = description->UnderlyingType();
    byName_.emplace(type.Name, description);
    byType_.emplace(TypeKey{type.Name, type.Kind}, description);
}

}  // namespace Vantorel
