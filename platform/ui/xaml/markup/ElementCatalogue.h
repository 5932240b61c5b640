#pragma once

// The one catalogue of the element types the markup may name: for each, its name, how an
// element of it is made, the attributes (properties and events) and property elements the markup
// may give it, and which child elements it takes. The reader checks markup against it and the
// builder makes elements from it, so a new control is added here and nowhere else.
//
//   Page        the root only, the component itself; one child element, its content
//   Grid        children; Grid.RowDefinitions of RowDefinition (Height), Grid.ColumnDefinitions
//               of ColumnDefinition (Width): "Auto", "*", "2*" or pixels
//   StackPanel  children; Orientation (Vertical/Horizontal)
//   ListView    ItemsSource ({x:Bind} only), IsEnabled, SelectionChanged; ListView.ItemTemplate
//               holding one DataTemplate, which holds one root element
//   Button      Content (text), IsEnabled (True/False), Click
//   TextBlock   Text
//   every type  Margin ("12", "8,4", "0,8,0,0"), Width and Height (a number >= 0 or "Auto"),
//               HorizontalAlignment (Left/Center/Right/Stretch), VerticalAlignment
//               (Top/Center/Bottom/Stretch), Grid.Row, Grid.Column (integers >= 0), Grid.RowSpan,
//               Grid.ColumnSpan (>= 1), Loaded, Loading, DataContextChanged (handler names)

#include <optional>
#include <span>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/FrameworkElement.h"
#include "platform/ui/xaml/markup/ElementDescription.h"

namespace Windows::UI::Xaml::Markup {

enum class MemberType {
    Property,     // a literal value (or a binding)
    BindingOnly,  // a {x:Bind} expression only
    Event,        // the name of an event handler (or a binding)
};

// An attribute the markup may give an element of a type.
struct Member {
    std::string_view name;
    MemberType type;
    // A property's literal value as its setter; nullopt when the text has not the property's
    // form. Null for bindings and events, which set nothing.
    std::optional<ElementDescription::Setter> (*parse)(std::string_view text);
    std::string_view expected;  // the property's form, for the fault message
};

// What a property element holds, each read its own way.
enum class PropertyContent { RowDefinitions, ColumnDefinitions, ItemTemplate };

struct PropertyElement {
    std::string_view name;  // "Grid.RowDefinitions"
    PropertyContent content;
    std::string_view item;        // the elements inside it: "RowDefinition"
    std::string_view itemMember;  // the one attribute an item may have ("Height"), if any
};

enum class ChildElements { None, One, Many };

struct ElementType {
    std::string_view name;
    // The type whose members this one has as well (Control for Button); null at the top.
    const ElementType* base = nullptr;
    std::span<const Member> members = {};
    std::span<const PropertyElement> propertyElements = {};
    ChildElements children = ChildElements::None;
    // A new element of the type; null for the Page, which is only ever the component itself.
    Foundation::Ref<FrameworkElement> (*make)() = nullptr;
    // Puts a built child into its parent; null when the type takes no child elements.
    void (*addChild)(FrameworkElement& parent, Foundation::Ref<FrameworkElement> child) = nullptr;
};

// The type the markup names `name`; null when it names none.
const ElementType* FindElementType(std::string_view name);
// The type of the root element, which is nowhere else.
const ElementType& PageElementType();
// The attribute `name` of `type` or of its bases; null when it has none of that name.
const Member* FindMember(const ElementType& type, std::string_view name);
// The property element `name` ("Grid.RowDefinitions") of `type`; null when it has none.
const PropertyElement* FindPropertyElement(const ElementType& type, std::string_view name);
// Whether `name` is an element that belongs inside some property element only.
bool IsPropertyElementItem(std::string_view name);

}  // namespace Windows::UI::Xaml::Markup
