/*
 * Raises not-implemented from each method defined here, whatever the arguments. The bodies have no
 * return statement, so they depend on ThrowNotImplemented never returning. Callers get an
 * exception where XamlUserType would answer with null, false or no action.
 */
#include "app/XamlSystemBaseType.h"

#include "platform/foundation/Error.h"

namespace Vantorel {

using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::Foundation::ThrowNotImplemented;
using Windows::UI::Xaml::Markup::IXamlMember;
using Windows::UI::Xaml::Markup::IXamlType;

// Null would claim that the type has no base, so the question is refused instead. Going up from
// MainPage, the first BaseType gives Page's description and the second one raises here.
Ref<IXamlType> XamlSystemBaseType::BaseType() const {
    ThrowNotImplemented();
}
Ref<IXamlMember> XamlSystemBaseType::ContentProperty() const {
    ThrowNotImplemented();
}
bool XamlSystemBaseType::IsArray() const {
    ThrowNotImplemented();
}
bool XamlSystemBaseType::IsCollection() const {
    ThrowNotImplemented();
}
// Not even false is answered: a caller that checks before activating meets the exception here
// already.
bool XamlSystemBaseType::IsConstructible() const {
    ThrowNotImplemented();
}
bool XamlSystemBaseType::IsDictionary() const {
    ThrowNotImplemented();
}
bool XamlSystemBaseType::IsMarkupExtension() const {
    ThrowNotImplemented();
}
bool XamlSystemBaseType::IsBindable() const {
    ThrowNotImplemented();
}
Ref<IXamlType> XamlSystemBaseType::ItemType() const {
    ThrowNotImplemented();
}
Ref<IXamlType> XamlSystemBaseType::KeyType() const {
    ThrowNotImplemented();
}
Ref<IXamlType> XamlSystemBaseType::BoxedType() const {
    ThrowNotImplemented();
}
// No factory is stored for a base type, so there is nothing to call.
Ref<Object> XamlSystemBaseType::ActivateInstance() const {
    ThrowNotImplemented();
}
Ref<Object> XamlSystemBaseType::CreateFromString(const Windows::Foundation::hstring&) const {
    ThrowNotImplemented();
}
Ref<IXamlMember> XamlSystemBaseType::GetMember(const Windows::Foundation::hstring&) const {
    ThrowNotImplemented();
}
void XamlSystemBaseType::AddToVector(const Ref<Object>&, const Ref<Object>&) const {
    ThrowNotImplemented();
}
void XamlSystemBaseType::AddToMap(const Ref<Object>&, const Ref<Object>&,
                                  const Ref<Object>&) const {
    ThrowNotImplemented();
}
void XamlSystemBaseType::RunInitializer() const {
    ThrowNotImplemented();
}

}  // namespace Vantorel
