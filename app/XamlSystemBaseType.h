/*
 * Keeps one TypeName and gives both of its real answers from it. The object does not change after
 * construction: its methods are const and its single field is private. One instance can therefore
 * stand for the type in each lookup and also serve as the base of a user type.
 */
#pragma once

// The description of a platform base type (Page, UserControl): it gives its full name and its
// type; every other question raises not-implemented.

#include "platform/ui/xaml/markup/IXamlMetadataProvider.h"

namespace Vantorel {

class XamlSystemBaseType final : public Windows::UI::Xaml::Markup::IXamlType {
  public:
    // Takes the type by value and moves it in, so the caller's own TypeName, such as the
    // provider's constant for Page, is left as it was.
    explicit XamlSystemBaseType(Windows::UI::Xaml::Interop::TypeName type)
        : type_(std::move(type)) {}

    Windows::Foundation::hstring FullName() const override { return type_.Name; }
    // Has to answer, since XamlTypeInfoProvider::Remember calls it right after construction to get
    // the keys for its maps.
    Windows::UI::Xaml::Interop::TypeName UnderlyingType() const override { return type_; }

    // From here on the overrides raise, so code that follows base types must stop at this
    // description.
    Windows::Foundation::Ref<IXamlType> BaseType() const override;
    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlMember> ContentProperty()
        const override;
    bool IsArray() const override;
    bool IsCollection() const override;
    bool IsConstructible() const override;
    bool IsDictionary() const override;
    bool IsMarkupExtension() const override;
    bool IsBindable() const override;
    Windows::Foundation::Ref<IXamlType> ItemType() const override;
    Windows::Foundation::Ref<IXamlType> KeyType() const override;
    Windows::Foundation::Ref<IXamlType> BoxedType() const override;
    Windows::Foundation::Ref<Windows::Foundation::Object> ActivateInstance() const override;
    Windows::Foundation::Ref<Windows::Foundation::Object> CreateFromString(
        const Windows::Foundation::hstring& value) const override;
    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlMember> GetMember(
        const Windows::Foundation::hstring& name) const override;
    void AddToVector(
        const Windows::Foundation::Ref<Windows::Foundation::Object>& instance,
        const Windows::Foundation::Ref<Windows::Foundation::Object>& value) const override;
    void AddToMap(
        const Windows::Foundation::Ref<Windows::Foundation::Object>& instance,
        const Windows::Foundation::Ref<Windows::Foundation::Object>& key,
        const Windows::Foundation::Ref<Windows::Foundation::Object>& value) const override;
    void RunInitializer() const override;

  private:
    // Set once by the constructor; FullName and UnderlyingType agree because both read it.
    Windows::UI::Xaml::Interop::TypeName type_;
};

}  // namespace Vantorel
