#pragma once

// The namespaces of the markup language. Elements and their properties live in the element
// namespace, the directives (x:Class, x:Name, x:ConnectionId, x:DataType, {x:Bind}) in the
// language namespace; the compatibility namespace's Ignorable attribute names further
// namespaces whose elements and attributes are passed over (a design tool's, for example).
// Markup in any other namespace is refused.

#include <string_view>

namespace Windows::UI::Xaml::Markup {

inline constexpr std::string_view kElementNamespace = "urn:vantorel:ui";
inline constexpr std::string_view kLanguageNamespace = "urn:vantorel:ui:markup";
inline constexpr std::string_view kCompatibilityNamespace = "urn:vantorel:ui:compatibility";

}  // namespace Windows::UI::Xaml::Markup
