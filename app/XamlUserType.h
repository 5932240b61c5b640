/*
 * Answers from three values fixed at construction: the type, the description of its base and a
 * factory. IsConstructible and ActivateInstance belong together, as the first promises what the
 * factory delivers. The remaining answers are constants, where XamlSystemBaseType raises instead.
 */
#pragma once

// The description of one of the app's own types: constructible through its factory, with a
// base type, no members and no collection behaviour.

#include <functional>

#include "platform/ui/xaml/markup/IXamlMetadataProvider.h"

namespace Vantorel {

class XamlUserType final : public Windows::UI::Xaml::Markup::IXamlType {
  public:
    using Activator = std::function<Windows::Foundation::Ref<Windows::Foundation::Object>()>;

    // The activator must not be empty: calling an empty std::function throws bad_function_call,
    // which would show only at ActivateInstance.
    XamlUserType(Windows::UI::Xaml::Interop::TypeName type,
                 Windows::Foundation::Ref<IXamlType> baseType, Activator activator)
        : type_(std::move(type)),
          baseType_(std::move(baseType)),
          activator_(std::move(activator)) {}

    Windows::Foundation::hstring FullName() const override { return type_.Name; }
    Windows::UI::Xaml::Interop::TypeName UnderlyingType() const override { return type_; }
    // For MainPage this is the same object that the provider returns for Page, kept alive by the
    // reference held here.
    Windows::Foundation::Ref<IXamlType> BaseType() const override { return baseType_; }
    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlMember> ContentProperty()
        const override {
        return nullptr;
    }
    bool IsArray() const override { return false; }
    bool IsCollection() const override { return false; }
    bool IsConstructible() const override { return true; }
    bool IsDictionary() const override { return false; }
    bool IsMarkupExtension() const override { return false; }
    bool IsBindable() const override { return false; }
    Windows::Foundation::Ref<IXamlType> ItemType() const override { return nullptr; }
    Windows::Foundation::Ref<IXamlType> KeyType() const override { return nullptr; }
    Windows::Foundation::Ref<IXamlType> BoxedType() const override { return nullptr; }
    // Runs the factory anew on each call and keeps no result, so for MainPage two calls give two
    // separate pages.
    Windows::Foundation::Ref<Windows::Foundation::Object> ActivateInstance() const override {
        return activator_();
    }
    // Null for any text, as no conversion from a string is offered.
    Windows::Foundation::Ref<Windows::Foundation::Object> CreateFromString(
        const Windows::Foundation::hstring&) const override {
        return nullptr;
    }
    // Null whatever the name, so a member that markup should reach through this description would
    // need an answer here.
    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IXamlMember> GetMember(
        const Windows::Foundation::hstring&) const override {
        return nullptr;
    }
    // Drops the value without an error, in keeping with IsCollection being false; AddToMap does
    // the same for IsDictionary.
    void AddToVector(const Windows::Foundation::Ref<Windows::Foundation::Object>&,
                     const Windows::Foundation::Ref<Windows::Foundation::Object>&) const override {}
    void AddToMap(const Windows::Foundation::Ref<Windows::Foundation::Object>&,
                  const Windows::Foundation::Ref<Windows::Foundation::Object>&,
                  const Windows::Foundation::Ref<Windows::Foundation::Object>&) const override {}
    void RunInitializer() const override {}

  private:
    Windows::UI::Xaml::Interop::TypeName type_;
    Windows::Foundation::Ref<IXamlType> baseType_;
    Activator activator_;
};

}  // namespace Vantorel
