/*
 * Declares the abstract interfaces through which a caller looks up type descriptions. A provider
 * maps a type name to an IXamlType, which describes the type, creates instances and leads on to
 * related types and members. Nothing here holds state: the implementer supplies the answers,
 * handed back as Refs or plain values.
 */
#pragma once

// Type information the framework asks an application for, to create pages by type. Every
// question a description cannot answer raises not-implemented.

#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"
#include "platform/ui/xaml/interop/TypeName.h"

namespace Windows::UI::Xaml::Markup {

// IXamlType uses this type only inside Ref in its declarations, so a forward declaration is enough
// and the definition can follow below.
class IXamlMember;

struct XmlnsDefinition {
    Foundation::hstring XmlNamespace;
    Foundation::hstring Namespace;
};

// Virtual inheritance gives a class that implements several of these interfaces one shared Object
// base.
class IXamlType : public virtual Foundation::Object {
  public:
    virtual Foundation::Ref<IXamlType> BaseType() const = 0;
    virtual Foundation::Ref<IXamlMember> ContentProperty() const = 0;
    virtual Foundation::hstring FullName() const = 0;
    virtual bool IsArray() const = 0;
    virtual bool IsCollection() const = 0;
    virtual bool IsConstructible() const = 0;
    virtual bool IsDictionary() const = 0;
    virtual bool IsMarkupExtension() const = 0;
    virtual bool IsBindable() const = 0;
    virtual Foundation::Ref<IXamlType> ItemType() const = 0;
    virtual Foundation::Ref<IXamlType> KeyType() const = 0;
    virtual Foundation::Ref<IXamlType> BoxedType() const = 0;
    virtual Interop::TypeName UnderlyingType() const = 0;
    virtual Foundation::Ref<Foundation::Object> ActivateInstance() const = 0;
    virtual Foundation::Ref<Foundation::Object> CreateFromString(
        const Foundation::hstring& value) const = 0;
    virtual Foundation::Ref<IXamlMember> GetMember(const Foundation::hstring& name) const = 0;
    // The object to add to comes in as `instance`, so the method can be const: it leaves the type
    // description itself unchanged.
    virtual void AddToVector(const Foundation::Ref<Foundation::Object>& instance,
                             const Foundation::Ref<Foundation::Object>& value) const = 0;
    virtual void AddToMap(const Foundation::Ref<Foundation::Object>& instance,
                          const Foundation::Ref<Foundation::Object>& key,
                          const Foundation::Ref<Foundation::Object>& value) const = 0;
    virtual void RunInitializer() const = 0;
};

class IXamlMember : public virtual Foundation::Object {
  public:
    virtual Foundation::hstring Name() const = 0;
};

class IXamlMetadataProvider : public virtual Foundation::Object {
  public:
    virtual Foundation::Ref<IXamlType> GetXamlType(const Interop::TypeName& type) = 0;
    // Same question as above, asked by full name; the argument's type picks the overload.
    virtual Foundation::Ref<IXamlType> GetXamlType(const Foundation::hstring& fullName) = 0;
    virtual std::vector<XmlnsDefinition> GetXmlnsDefinitions() = 0;
};

}  // namespace Windows::UI::Xaml::Markup
