/*
 * Gives tests an application that is also the source of type information for pages. AddType wraps
 * a factory in a FixtureType and keeps it under a name; GetXamlType finds that entry, and
 * ActivateInstance on it runs the factory, so the test decides what a navigation creates or
 * raises. Launches arrive in OnLaunched, which records the arguments and then calls an optional
 * hook.
 */
#pragma once

// An application object for application-model tests: it records its launches and answers type
// queries for the page types a test registers, each made by a factory of the test's own.

#include <functional>
#include <map>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/markup/IXamlMetadataProvider.h"

namespace Vantorel::Testing {

using Windows::Foundation::hstring;
using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::UI::Xaml::Interop::TypeName;
using LaunchArgs = Windows::ApplicationModel::Activation::LaunchActivatedEventArgs;

// A type description that can only name its type and create an instance.
class FixtureType final : public Windows::UI::Xaml::Markup::IXamlType {
  public:
    FixtureType(hstring name, std::function<Ref<Object>()> create)
        : name_(std::move(name)), create_(std::move(create)) {}

    hstring FullName() const override { return name_; }
    TypeName UnderlyingType() const override { return {name_}; }
    // Runs the factory anew at each call. Whatever it does goes straight to the caller: a new
    // object, a null reference or an exception.
    Ref<Object> ActivateInstance() const override { return create_(); }
    // True even for a type whose factory gives null or throws, so that such a failure shows up at
    // activation and not earlier.
    bool IsConstructible() const override { return true; }

    Ref<IXamlType> BaseType() const override { Unsupported(); }
    Ref<Windows::UI::Xaml::Markup::IXamlMember> ContentProperty() const override { Unsupported(); }
    bool IsArray() const override { Unsupported(); }
    bool IsCollection() const override { Unsupported(); }
    bool IsDictionary() const override { Unsupported(); }
    bool IsMarkupExtension() const override { Unsupported(); }
    bool IsBindable() const override { Unsupported(); }
    Ref<IXamlType> ItemType() const override { Unsupported(); }
    Ref<IXamlType> KeyType() const override { Unsupported(); }
    Ref<IXamlType> BoxedType() const override { Unsupported(); }
    Ref<Object> CreateFromString(const hstring&) const override { Unsupported(); }
    Ref<Windows::UI::Xaml::Markup::IXamlMember> GetMember(const hstring&) const override {
        Unsupported();
    }
    void AddToVector(const Ref<Object>&, const Ref<Object>&) const override { Unsupported(); }
    void AddToMap(const Ref<Object>&, const Ref<Object>&, const Ref<Object>&) const override {
        Unsupported();
    }
    void RunInitializer() const override { Unsupported(); }

  private:
    // Being [[noreturn]], this lets the overrides above that have a return type do without a
    // return statement. A query that a test did not expect fails loudly here instead of giving a
    // made-up answer.
    [[noreturn]] static void Unsupported() { Windows::Foundation::ThrowNotImplemented(); }
    hstring name_;
    std::function<Ref<Object>()> create_;
};

class FixtureApp final : public Windows::UI::Xaml::Application,
                         public Windows::UI::Xaml::Markup::IXamlMetadataProvider {
  public:
    // Adding a name a second time replaces the earlier factory.
    void AddType(const hstring& name, std::function<Ref<Object>()> create) {
        types_[name] = Windows::Foundation::make<FixtureType>(name, std::move(create));
    }

    // Uses nothing of the TypeName but its name, so both overloads answer from the same map.
    Ref<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(const TypeName& type) override {
        return GetXamlType(type.Name);
    }
    Ref<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(const hstring& name) override {
        // Uses find, since operator[] would insert an empty entry for an unknown name. The caller
        // gets null for a name that was not added.
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    std::vector<Windows::UI::Xaml::Markup::XmlnsDefinition> GetXmlnsDefinitions() override {
        return {};
    }

    std::vector<Ref<LaunchArgs>> launches;
    // May stay empty; OnLaunched tests it first, because calling an empty std::function throws.
    std::function<void(const Ref<LaunchArgs>&)> onLaunched;

  protected:
    void OnLaunched(const Ref<LaunchArgs>& args) override {
        // Recorded before the hook runs, so a launch whose hook throws is still in launches.
        launches.push_back(args);
        if (onLaunched)
            onLaunched(args);
    }

  private:
    std::map<hstring, Ref<Windows::UI::Xaml::Markup::IXamlType>> types_;
};

}  // namespace Vantorel::Testing
