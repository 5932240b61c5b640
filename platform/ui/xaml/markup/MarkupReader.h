#pragma once

// Reads and checks a page's markup as a whole before anything is built from it. The document
// must be well-formed XML whose root is a Page in the element namespace (MarkupNamespaces.h)
// carrying x:Class equal to the component's runtime class. Accepted, and nothing else:
//
//   elements    the types of the ElementCatalogue, with the attributes, property elements and
//               children it gives each
//   every element  x:Name (an identifier, unique in its scope), x:ConnectionId (a positive
//               integer, unique in its scope), x:DataType
//   anywhere    xmlns declarations, mc:Ignorable, and attributes and elements of the
//               namespaces it names (such as a design tool's d:DesignWidth)
//
// A value may be a {x:Bind ...} expression instead, as may an event's: bindings and event
// hook-ups are documentation here (the component's connectors do the wiring) and set nothing.
// "{}" starts a literal that begins with a brace. Text content is not accepted.
//
// Scopes: the page and its elements form one scope; the elements of each DataTemplate form
// a scope of their own, so a row template's ids and names may repeat the page's.
//
// Any fault raises Error(E_FAIL) whose message starts with the resource name and, where the
// fault has a place, "line L, column C", then says what is wrong.

#include <string_view>

#include "platform/ui/xaml/markup/ElementDescription.h"

namespace Windows::UI::Xaml::Markup {

// `resource` names the markup in messages; `componentClass` is the class x:Class must name.
ElementSpecPtr ReadPageMarkup(std::string_view resource, std::string_view text,
                              std::string_view componentClass);

}  // namespace Windows::UI::Xaml::Markup
