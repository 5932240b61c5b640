/*
 * Turns attribute text into setters and answers look-ups from constant tables. Each ElementType
 * row ties a name to its members, property elements, factory and child adder, and `base` pointers
 * lead from Button and ListView through Control to FrameworkElement. A look-up goes from name to
 * type, then from type to member, whose parse function checks the text once and returns a closure
 * that applies the value to an element later. Some closures downcast without a check, so a setter
 * must run only on an element of the type whose tables yielded it. The tables are static and
 * constant, so pointers to their rows stay valid.
 */
#include "platform/ui/xaml/markup/ElementCatalogue.h"

#include <utility>

#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/String.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "platform/ui/xaml/markup/MarkupValues.h"

namespace Windows::UI::Xaml::Markup {

namespace {

using Foundation::Ref;
using Setter = ElementDescription::Setter;

// ---- Property values as setters ----

template <class T>
T& As(FrameworkElement& element) {
    // Unchecked downcast: it holds only because a parse function using it is listed solely under
    // types that are or derive from T. Listing ParseOrientation under Button would still compile,
    // and would then treat a Button as a StackPanel.
    return static_cast<T&>(element);
}

// Taking the array by reference lets N be deduced from the table. Case is ignored, so "left" and
// "Left" both give Left; text that matches no name gives nullopt, which the callers pass on as a
// refusal.
template <class E, std::size_t N>
std::optional<E> ParseEnum(std::string_view text,
                           const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [name, value] : names)
        if (EqualsIgnoringCase(text, name))
            return value;
    return std::nullopt;
}

std::optional<Setter> ParseMargin(std::string_view text) {
    auto value = ParseThickness(text);
    if (!value)
        return std::nullopt;
    // The value is captured by copy, because `text` is only a view and the setter may run much
    // later, once for each template instance.
    return [v = *value](FrameworkElement& e) { e.Margin(v); };
}

std::optional<Setter> ParseWidth(std::string_view text) {
    auto value = ParseLength(text);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) { e.Width(v); };
}

std::optional<Setter> ParseHeight(std::string_view text) {
    auto value = ParseLength(text);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) { e.Height(v); };
}

std::optional<Setter> ParseHorizontalAlignment(std::string_view text) {
    // A new name needs a row here and a mention in the `expected` text of
    // kFrameworkElementMembers, which the fault message quotes.
    static constexpr std::pair<std::string_view, HorizontalAlignment> kNames[] = {
        {"Left", HorizontalAlignment::Left},
        {"Center", HorizontalAlignment::Center},
        {"Right", HorizontalAlignment::Right},
        {"Stretch", HorizontalAlignment::Stretch},
    };
    auto value = ParseEnum(text, kNames);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) { e.HorizontalAlignment(v); };
}

std::optional<Setter> ParseVerticalAlignment(std::string_view text) {
    static constexpr std::pair<std::string_view, VerticalAlignment> kNames[] = {
        {"Top", VerticalAlignment::Top},
        {"Center", VerticalAlignment::Center},
        {"Bottom", VerticalAlignment::Bottom},
        {"Stretch", VerticalAlignment::Stretch},
    };
    auto value = ParseEnum(text, kNames);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) { e.VerticalAlignment(v); };
}

std::optional<Setter> ParseOrientation(std::string_view text) {
    static constexpr std::pair<std::string_view, Controls::Orientation> kNames[] = {
        {"Vertical", Controls::Orientation::Vertical},
        {"Horizontal", Controls::Orientation::Horizontal},
    };
    auto value = ParseEnum(text, kNames);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) { As<Controls::StackPanel>(e).Orientation(v); };
}

// Adds a lower bound to ParseInteger: with a minimum of 1, "0" and "-2" give nullopt while "1"
// passes. Text that is no integer is refused in the same way.
std::optional<std::int32_t> ParseAtLeast(std::string_view text, std::int32_t minimum) {
    auto value = ParseInteger(text);
    if (!value || *value < minimum)
        return std::nullopt;
    return value;
}

std::optional<Setter> ParseGridRow(std::string_view text) {
    auto value = ParseAtLeast(text, 0);
    if (!value)
        return std::nullopt;
    // GridPlacement takes the four values together, so each of these setters reads the other three
    // back from the element. With Grid.Row="1" and Grid.ColumnSpan="2", the second setter finds
    // row 1 already there and passes it on, so attribute order does not matter.
    return [v = *value](FrameworkElement& e) {
        e.GridPlacement(v, e.GridColumn(), e.GridRowSpan(), e.GridColumnSpan());
    };
}

std::optional<Setter> ParseGridColumn(std::string_view text) {
    auto value = ParseAtLeast(text, 0);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) {
        e.GridPlacement(e.GridRow(), v, e.GridRowSpan(), e.GridColumnSpan());
    };
}

// Spans start at 1, unlike the row and column indexes, which start at 0: a span of 0 would cover
// no cell.
std::optional<Setter> ParseGridRowSpan(std::string_view text) {
    auto value = ParseAtLeast(text, 1);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) {
        e.GridPlacement(e.GridRow(), e.GridColumn(), v, e.GridColumnSpan());
    };
}

std::optional<Setter> ParseGridColumnSpan(std::string_view text) {
    auto value = ParseAtLeast(text, 1);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) {
        e.GridPlacement(e.GridRow(), e.GridColumn(), e.GridRowSpan(), v);
    };
}

std::optional<Setter> ParseIsEnabled(std::string_view text) {
    auto value = ParseBoolean(text);
    if (!value)
        return std::nullopt;
    return [v = *value](FrameworkElement& e) { As<Controls::Control>(e).IsEnabled(v); };
}

// Any text is valid content, so this never returns nullopt. The conversion from UTF-8 happens
// once, here; the boxing happens each time the setter is applied.
std::optional<Setter> ParseContent(std::string_view text) {
    return [v = Foundation::FromUtf8(text)](FrameworkElement& e) {
        As<Controls::ContentControl>(e).Content(Foundation::box_value(v));
    };
}

std::optional<Setter> ParseText(std::string_view text) {
    return [v = Foundation::FromUtf8(text)](FrameworkElement& e) {
        As<Controls::TextBlock>(e).Text(v);
    };
}

// ---- Making elements and adding children ----

template <class T>
Ref<FrameworkElement> Make() {
    // Gives the factories of different classes one signature, so that ElementType::make can point
    // at any of them.
    return Foundation::make<T>();
}

// Sets rather than appends, which fits ChildElements::One: the reader refuses a second child of a
// Page.
void SetContent(FrameworkElement& page, Ref<FrameworkElement> child) {
    As<Controls::Page>(page).Content(std::move(child));
}

void AppendChild(FrameworkElement& panel, Ref<FrameworkElement> child) {
    As<Controls::Panel>(panel).AppendChild(std::move(child));
}

// ---- The types ----

constexpr Member kFrameworkElementMembers[] = {
    {"Margin", MemberType::Property, ParseMargin,
     "a thickness such as \"12\", \"8,4\" or \"0,8,0,0\""},
    {"Width", MemberType::Property, ParseWidth, "a number of at least 0, or \"Auto\""},
    {"Height", MemberType::Property, ParseHeight, "a number of at least 0, or \"Auto\""},
    {"HorizontalAlignment", MemberType::Property, ParseHorizontalAlignment,
     "Left, Center, Right or Stretch"},
    {"VerticalAlignment", MemberType::Property, ParseVerticalAlignment,
     "Top, Center, Bottom or Stretch"},
    {"Grid.Row", MemberType::Property, ParseGridRow, "an integer of at least 0"},
    {"Grid.Column", MemberType::Property, ParseGridColumn, "an integer of at least 0"},
    {"Grid.RowSpan", MemberType::Property, ParseGridRowSpan, "an integer of at least 1"},
    {"Grid.ColumnSpan", MemberType::Property, ParseGridColumnSpan, "an integer of at least 1"},
    {"Loaded", MemberType::Event, nullptr, ""},
    {"Loading", MemberType::Event, nullptr, ""},
    {"DataContextChanged", MemberType::Event, nullptr, ""},
};
// Reached through `base` by ListView and Button, so a row added here applies to both.
constexpr Member kControlMembers[] = {
    {"IsEnabled", MemberType::Property, ParseIsEnabled, "True or False"},
};
constexpr Member kStackPanelMembers[] = {
    {"Orientation", MemberType::Property, ParseOrientation, "Vertical or Horizontal"},
};
// The null parse functions are never called: the reader returns or faults for BindingOnly and
// Event members before it parses a literal.
constexpr Member kListViewMembers[] = {
    {"ItemsSource", MemberType::BindingOnly, nullptr, ""},
    {"SelectionChanged", MemberType::Event, nullptr, ""},
};
constexpr Member kButtonMembers[] = {
    {"Content", MemberType::Property, ParseContent, "text"},
    {"Click", MemberType::Event, nullptr, ""},
};
constexpr Member kTextBlockMembers[] = {
    {"Text", MemberType::Property, ParseText, "text"},
};

// The names include the owner and the dot because the reader looks them up by the whole local
// name. The last two texts are the item element and its one attribute.
constexpr PropertyElement kGridPropertyElements[] = {
    {"Grid.RowDefinitions", PropertyContent::RowDefinitions, "RowDefinition", "Height"},
    {"Grid.ColumnDefinitions", PropertyContent::ColumnDefinitions, "ColumnDefinition", "Width"},
};
// A DataTemplate has no item attribute, hence the empty text; the reader checks its x:DataType as
// a directive.
constexpr PropertyElement kListViewPropertyElements[] = {
    {"ListView.ItemTemplate", PropertyContent::ItemTemplate, "DataTemplate", ""},
};

// The bases, which the markup never names.
constexpr ElementType kFrameworkElement{
    .name = "FrameworkElement",
    .members = kFrameworkElementMembers,
};
constexpr ElementType kControl{
    .name = "Control",
    .base = &kFrameworkElement,
    .members = kControlMembers,
};

// Listed in kTypes although it cannot be nested, so that the reader can recognise a Page below the
// root and say so instead of calling it unknown.
constexpr ElementType kPage{
    .name = "Page",
    .base = &kFrameworkElement,
    .children = ChildElements::One,
    .addChild = SetContent,
};
constexpr ElementType kGrid{
    .name = "Grid",
    .base = &kFrameworkElement,
    .propertyElements = kGridPropertyElements,
    .children = ChildElements::Many,
    .make = Make<Controls::Grid>,
    .addChild = AppendChild,
};
constexpr ElementType kStackPanel{
    .name = "StackPanel",
    .base = &kFrameworkElement,
    .members = kStackPanelMembers,
    .children = ChildElements::Many,
    .make = Make<Controls::StackPanel>,
    .addChild = AppendChild,
};
// `children` stays None and `addChild` null, so an element placed directly inside a ListView is
// refused; its rows are described by the item template.
constexpr ElementType kListView{
    .name = "ListView",
    .base = &kControl,
    .members = kListViewMembers,
    .propertyElements = kListViewPropertyElements,
    .make = Make<Controls::ListView>,
};
constexpr ElementType kButton{
    .name = "Button",
    .base = &kControl,
    .members = kButtonMembers,
    .make = Make<Controls::Button>,
};
constexpr ElementType kTextBlock{
    .name = "TextBlock",
    .base = &kFrameworkElement,
    .members = kTextBlockMembers,
    .make = Make<Controls::TextBlock>,
};

// Only types the markup can name belong here. FrameworkElement and Control are left out, so an
// element called Control is unknown, while its members still reach Button through `base`.
constexpr const ElementType* kTypes[] = {&kPage,     &kGrid,   &kStackPanel,
                                         &kListView, &kButton, &kTextBlock};

}  // namespace

// Compares exactly, case included: "Grid" is found, "grid" gives null.
const ElementType* FindElementType(std::string_view name) {
    for (const ElementType* type : kTypes)
        if (type->name == name)
            return type;
    return nullptr;
}

// The reader compares this address with a result of FindElementType to spot a Page, so both must
// return the same object.
const ElementType& PageElementType() {
    return kPage;
}

// Searches the type first and then its bases, so a type's own row would win over a base row of the
// same name. For Button and "Width" it passes Content and Click, then IsEnabled, and finds the row
// under FrameworkElement; "Orientation" runs off the end of the chain and gives null.
const Member* FindMember(const ElementType& type, std::string_view name) {
    for (const ElementType* t = &type; t; t = t->base)
        for (const Member& member : t->members)
            if (member.name == name)
                return &member;
    return nullptr;
}

// Does not follow `base`, unlike FindMember: a property element must be listed on the very type
// that takes it.
const PropertyElement* FindPropertyElement(const ElementType& type, std::string_view name) {
    for (const PropertyElement& element : type.propertyElements)
        if (element.name == name)
            return &element;
    return nullptr;
}

// Tells a misplaced item from an unknown element: "RowDefinition", "ColumnDefinition" and
// "DataTemplate" give true, so the reader can word its fault accordingly.
bool IsPropertyElementItem(std::string_view name) {
    for (const ElementType* type : kTypes)
        for (const PropertyElement& element : type->propertyElements)
            if (element.item == name)
                return true;
    return false;
}

}  // namespace Windows::UI::Xaml::Markup
