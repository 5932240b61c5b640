#include "platform/ui/xaml/markup/MarkupReader.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>

#include "platform/foundation/Error.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/String.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "platform/ui/xaml/markup/MarkupValues.h"

namespace Windows::UI::Xaml::Markup {

namespace {

constexpr std::string_view kPresentationNs =
    "http://schemas.microsoft.com/winfx/2006/xaml/presentation";
constexpr std::string_view kXamlNs = "http://schemas.microsoft.com/winfx/2006/xaml";
constexpr std::string_view kCompatibilityNs =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";
// Reading, building, loading and releasing an element tree each recurse once per level, so a
// deeper document is refused before it can exhaust the stack.
constexpr int kMaxDepth = 256;

using Setter = ElementDescription::Setter;
using Controls::GridLength;

// Built in place: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string(text).
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

struct QualifiedName {
    std::string_view prefix;
    std::string_view local;
};

QualifiedName SplitName(std::string_view name) {
    const auto colon = name.find(':');
    if (colon == std::string_view::npos)
        return {{}, name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

// The element children of a node (pugixml keeps no text that is only white space).
std::vector<pugi::xml_node> ElementsIn(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> elements;
    for (const auto& child : node.children())
        if (child.type() == pugi::node_element)
            elements.push_back(child);
    return elements;
}

bool IsDeclaration(std::string_view attribute) {
    return attribute == "xmlns" || attribute.starts_with("xmlns:");
}

// The namespace declarations in force at an element, and the namespaces mc:Ignorable names.
struct Namespaces {
    std::map<std::string, std::string, std::less<>> byPrefix;  // "" is the default namespace
    std::set<std::string, std::less<>> ignorable;

    const std::string* Find(std::string_view prefix) const {
        auto it = byPrefix.find(prefix);
        return it == byPrefix.end() ? nullptr : &it->second;
    }
};

// The names and connection ids given so far in one scope (the page, or one template).
struct Scope {
    std::set<std::int32_t> connectionIds;
    std::set<std::string, std::less<>> names;
};

// ---- Element kinds and the members the markup may set on them ----

struct KindName {
    std::string_view name;
    ElementKind kind;
};

constexpr KindName kKinds[] = {
    {"Page", ElementKind::Page},
    {"Grid", ElementKind::Grid},
    {"StackPanel", ElementKind::StackPanel},
    {"ListView", ElementKind::ListView},
    {"Button", ElementKind::Button},
    {"TextBlock", ElementKind::TextBlock},
};

std::optional<ElementKind> KindOf(std::string_view name) {
    for (const auto& entry : kKinds)
        if (entry.name == name)
            return entry.kind;
    return std::nullopt;
}

std::string_view NameOf(ElementKind kind) {
    for (const auto& entry : kKinds)
        if (entry.kind == kind)
            return entry.name;
    return "?";
}

template <class T>
T& As(FrameworkElement& element) {
    return static_cast<T&>(element);
}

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

bool AnyKind(ElementKind) {
    return true;
}
bool IsControlKind(ElementKind kind) {
    return kind == ElementKind::Button || kind == ElementKind::ListView;
}
bool IsButtonKind(ElementKind kind) {
    return kind == ElementKind::Button;
}
bool IsListViewKind(ElementKind kind) {
    return kind == ElementKind::ListView;
}
bool IsTextBlockKind(ElementKind kind) {
    return kind == ElementKind::TextBlock;
}
bool IsStackPanelKind(ElementKind kind) {
    return kind == ElementKind::StackPanel;
}

enum class MemberType { Property, BindingOnly, Event };

struct Member {
    std::string_view name;
    bool (*appliesTo)(ElementKind);
    MemberType type;
    std::optional<Setter> (*parse)(std::string_view);
    std::string_view expected;
};

constexpr Member kMembers[] = {
    {"Margin", AnyKind, MemberType::Property, ParseMargin,
     "a thickness such as \"12\", \"8,4\" or \"0,8,0,0\""},
    {"Width", AnyKind, MemberType::Property, ParseWidth, "a number of at least 0, or \"Auto\""},
    {"Height", AnyKind, MemberType::Property, ParseHeight, "a number of at least 0, or \"Auto\""},
    {"HorizontalAlignment", AnyKind, MemberType::Property, ParseHorizontalAlignment,
     "Left, Center, Right or Stretch"},
    {"VerticalAlignment", AnyKind, MemberType::Property, ParseVerticalAlignment,
     "Top, Center, Bottom or Stretch"},
    {"Grid.Row", AnyKind, MemberType::Property, ParseGridRow, "an integer of at least 0"},
    {"Grid.Column", AnyKind, MemberType::Property, ParseGridColumn, "an integer of at least 0"},
    {"Grid.RowSpan", AnyKind, MemberType::Property, ParseGridRowSpan, "an integer of at least 1"},
    {"Grid.ColumnSpan", AnyKind, MemberType::Property, ParseGridColumnSpan,
     "an integer of at least 1"},
    {"Loaded", AnyKind, MemberType::Event, nullptr, ""},
    {"Loading", AnyKind, MemberType::Event, nullptr, ""},
    {"DataContextChanged", AnyKind, MemberType::Event, nullptr, ""},
    {"IsEnabled", IsControlKind, MemberType::Property, ParseIsEnabled, "True or False"},
    {"Content", IsButtonKind, MemberType::Property, ParseContent, "text"},
    {"Click", IsButtonKind, MemberType::Event, nullptr, ""},
    {"ItemsSource", IsListViewKind, MemberType::BindingOnly, nullptr, ""},
    {"SelectionChanged", IsListViewKind, MemberType::Event, nullptr, ""},
    {"Text", IsTextBlockKind, MemberType::Property, ParseText, "text"},
    {"Orientation", IsStackPanelKind, MemberType::Property, ParseOrientation,
     "Vertical or Horizontal"},
};

const Member* FindMember(ElementKind kind, std::string_view name) {
    for (const auto& member : kMembers)
        if (member.name == name && member.appliesTo(kind))
            return &member;
    return nullptr;
}

// ---- The reader ----

class Reader {
  public:
    Reader(std::string_view resource, std::string_view text) : resource_(resource), text_(text) {}

    ElementSpecPtr ReadPage(std::string_view componentClass);

  private:
    [[noreturn]] void Fault(std::ptrdiff_t offset, const std::string& what) const;
    [[noreturn]] void Fault(const pugi::xml_node& node, const std::string& what) const {
        Fault(node.offset_debug(), what);
    }

    Namespaces Enter(const pugi::xml_node& node, const Namespaces& outer) const;
    // The element's namespace; null when it lies in an ignorable namespace (it is skipped).
    const std::string* NamespaceOfElement(const pugi::xml_node& node, const Namespaces& ns) const;
    void CheckAttributesOnce(const pugi::xml_node& node) const;
    void CheckNoText(const pugi::xml_node& node) const;

    ElementSpecPtr ReadElement(const pugi::xml_node& node, const Namespaces& ns, ElementKind kind,
                               Scope& scope, bool root);
    void ReadAttributes(const pugi::xml_node& node, const Namespaces& ns, Scope& scope,
                        ElementDescription& description, bool root);
    void ReadDirective(const pugi::xml_node& node, std::string_view local, std::string_view value,
                       Scope& scope, ElementDescription& description, bool root);
    void ReadMember(const pugi::xml_node& node, const Namespaces& ns, std::string_view name,
                    std::string_view value, ElementDescription& description);
    void ReadContent(const pugi::xml_node& node, const Namespaces& ns, Scope& scope,
                     ElementDescription& description);
    void ReadPropertyElement(const pugi::xml_node& node, const Namespaces& ns,
                             std::string_view local, ElementDescription& description);
    std::vector<GridLength> ReadDefinitions(const pugi::xml_node& node, const Namespaces& ns,
                                            std::string_view element, std::string_view member);
    ElementSpecPtr ReadTemplate(const pugi::xml_node& node, const Namespaces& ns);
    // Attributes of elements that carry no properties (property elements, definitions,
    // DataTemplate): only declarations, ignorable ones and the directives `allowed` names.
    void CheckPlainAttributes(const pugi::xml_node& node, const Namespaces& ns,
                              std::initializer_list<std::string_view> allowed) const;
    bool IsBinding(const pugi::xml_node& node, const Namespaces& ns, std::string_view value) const;

    std::string_view resource_;
    std::string_view text_;
    std::string_view componentClass_;
    pugi::xml_document document_;
    int depth_ = 0;  // elements being read, the current one included
};

void Reader::Fault(std::ptrdiff_t offset, const std::string& what) const {
    std::string message(resource_);
    if (offset >= 0) {
        const auto end = std::min(static_cast<std::size_t>(offset), text_.size());
        const auto before = text_.substr(0, end);
        const auto line = std::count(before.begin(), before.end(), '\n') + 1;
        const auto lineStart = before.rfind('\n');
        const auto column = lineStart == std::string_view::npos ? end + 1 : end - lineStart;
        message += ": line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    message += ": " + what;
    Foundation::ThrowError(Foundation::HResults::E_FAIL, message);
}

Namespaces Reader::Enter(const pugi::xml_node& node, const Namespaces& outer) const {
    Namespaces ns = outer;
    for (const auto& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "xmlns")
            ns.byPrefix[""] = attribute.value();
        else if (name.starts_with("xmlns:"))
            ns.byPrefix[std::string(name.substr(6))] = attribute.value();
    }
    for (const auto& attribute : node.attributes()) {
        const auto name = SplitName(attribute.name());
        if (name.prefix.empty() || IsDeclaration(attribute.name()))
            continue;
        const std::string* uri = ns.Find(name.prefix);
        if (!uri || *uri != kCompatibilityNs || name.local != "Ignorable")
            continue;
        std::string_view list = attribute.value();
        while (!list.empty()) {
            const auto start = list.find_first_not_of(" \t\r\n");
            if (start == std::string_view::npos)
                break;
            list.remove_prefix(start);
            const auto end = std::min(list.find_first_of(" \t\r\n"), list.size());
            const auto prefix = list.substr(0, end);
            list.remove_prefix(end);
            const std::string* ignored = ns.Find(prefix);
            if (!ignored)
                Fault(node, "mc:Ignorable names the undeclared prefix " + Quoted(prefix));
            ns.ignorable.insert(*ignored);
        }
    }
    return ns;
}

const std::string* Reader::NamespaceOfElement(const pugi::xml_node& node,
                                              const Namespaces& ns) const {
    const auto name = SplitName(node.name());
    const std::string* uri = ns.Find(name.prefix);
    if (!uri) {
        if (name.prefix.empty())
            Fault(node, "element " + Quoted(node.name()) + " is in no namespace");
        Fault(node, "undeclared namespace prefix " + Quoted(name.prefix));
    }
    if (ns.ignorable.contains(*uri))
        return nullptr;
    if (*uri != kPresentationNs)
        Fault(node, "unknown element " + Quoted(node.name()));
    return uri;
}

void Reader::CheckAttributesOnce(const pugi::xml_node& node) const {
    std::set<std::string_view> seen;
    for (const auto& attribute : node.attributes())
        if (!seen.insert(attribute.name()).second)
            Fault(node, "attribute " + Quoted(attribute.name()) + " is given twice");
}

void Reader::CheckNoText(const pugi::xml_node& node) const {
    for (const auto& child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            Fault(child, "text is not allowed inside " + Quoted(node.name()));
}

ElementSpecPtr Reader::ReadPage(std::string_view componentClass) {
    componentClass_ = componentClass;
    const auto result =
        document_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        Fault(result.offset, std::string("malformed XML: ") + result.description());
    pugi::xml_node root;
    for (const auto& child : document_.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            Fault(child, "text outside the root element");
        if (child.type() != pugi::node_element)
            continue;
        if (root)
            Fault(child, "a second root element " + Quoted(child.name()));
        root = child;
    }
    if (!root)
        Fault(-1, "the document has no root element");
    const Namespaces ns = Enter(root, Namespaces{});
    const std::string* uri = NamespaceOfElement(root, ns);
    if (!uri || SplitName(root.name()).local != "Page")
        Fault(root, "the root element is " + Quoted(root.name()) + ", not a Page");
    Scope scope;
    return ReadElement(root, ns, ElementKind::Page, scope, true);
}

ElementSpecPtr Reader::ReadElement(const pugi::xml_node& node, const Namespaces& ns,
                                   ElementKind kind, Scope& scope, bool root) {
    if (depth_ == kMaxDepth)
        Fault(node, "elements are nested more than " + std::to_string(kMaxDepth) + " deep");
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
    } level(depth_);
    auto description = std::make_shared<ElementDescription>();
    description->kind = kind;
    ReadAttributes(node, ns, scope, *description, root);
    ReadContent(node, ns, scope, *description);
    return description;
}

void Reader::ReadAttributes(const pugi::xml_node& node, const Namespaces& ns, Scope& scope,
                            ElementDescription& description, bool root) {
    CheckAttributesOnce(node);
    bool sawClass = false;
    for (const auto& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (IsDeclaration(name))
            continue;
        const auto qualified = SplitName(name);
        std::string_view member = name;
        if (!qualified.prefix.empty()) {
            const std::string* uri = ns.Find(qualified.prefix);
            if (!uri)
                Fault(node, "undeclared namespace prefix " + Quoted(qualified.prefix) +
                                " in attribute " + Quoted(name));
            if (*uri == kXamlNs) {
                sawClass = sawClass || qualified.local == "Class";
                ReadDirective(node, qualified.local, attribute.value(), scope, description, root);
                continue;
            }
            if (*uri == kCompatibilityNs && qualified.local == "Ignorable")
                continue;
            if (ns.ignorable.contains(*uri))
                continue;
            if (*uri != kPresentationNs)
                Fault(node, "unknown attribute " + Quoted(name) + " on " + Quoted(node.name()));
            member = qualified.local;
        }
        ReadMember(node, ns, member, attribute.value(), description);
    }
    if (root && !sawClass)
        Fault(node, "the root element has no x:Class; expected " + Quoted(componentClass_));
}

void Reader::ReadDirective(const pugi::xml_node& node, std::string_view local,
                           std::string_view value, Scope& scope, ElementDescription& description,
                           bool root) {
    if (local == "Name") {
        if (!IsIdentifier(value))
            Fault(node, "x:Name " + Quoted(value) + " is not a name");
        if (!scope.names.emplace(value).second)
            Fault(node, "the name " + Quoted(value) + " is given twice in one scope");
        description.setters.push_back(
            [name = Foundation::FromUtf8(value)](FrameworkElement& e) { e.Name(name); });
    } else if (local == "ConnectionId") {
        const auto id = ParseInteger(value);
        if (!id || *id <= 0)
            Fault(node, "x:ConnectionId " + Quoted(value) + " is not a positive integer");
        if (!scope.connectionIds.insert(*id).second)
            Fault(node, "connection id " + std::to_string(*id) + " is given twice in one scope");
        description.connectionId = *id;
    } else if (local == "Class") {
        if (!root)
            Fault(node, "x:Class is allowed on the root element only");
        if (value != componentClass_)
            Fault(node, "x:Class is " + Quoted(value) + ", but the component's class is " +
                            Quoted(componentClass_));
    } else if (local == "DataType") {
        if (value.empty())
            Fault(node, "x:DataType is empty");
    } else {
        Fault(node, "unknown directive " + Quoted("x:" + std::string(local)));
    }
}

bool Reader::IsBinding(const pugi::xml_node& node, const Namespaces& ns,
                       std::string_view value) const {
    if (!value.starts_with('{') || value.starts_with("{}"))
        return false;
    if (!value.ends_with('}'))
        Fault(node, "the markup extension " + Quoted(value) + " has no closing brace");
    auto inner = value.substr(1, value.size() - 2);
    const auto start = inner.find_first_not_of(" \t\r\n");
    inner.remove_prefix(std::min(start, inner.size()));
    const auto extension = inner.substr(0, std::min(inner.find_first_of(" \t\r\n"), inner.size()));
    const auto name = SplitName(extension);
    const std::string* uri = name.prefix.empty() ? nullptr : ns.Find(name.prefix);
    if (!uri || *uri != kXamlNs || name.local != "Bind")
        Fault(node,
              "unsupported markup extension " + Quoted(value) + "; only {x:Bind} is accepted");
    return true;
}

void Reader::ReadMember(const pugi::xml_node& node, const Namespaces& ns, std::string_view name,
                        std::string_view value, ElementDescription& description) {
    const Member* member = FindMember(description.kind, name);
    if (!member)
        Fault(node,
              "unknown attribute " + Quoted(name) + " on " + Quoted(NameOf(description.kind)));
    if (IsBinding(node, ns, value))
        return;
    switch (member->type) {
        case MemberType::Event:
            if (!IsIdentifier(value))
                Fault(node, Quoted(name) + " needs an event handler name, not " + Quoted(value));
            return;
        case MemberType::BindingOnly:
            Fault(node, Quoted(name) + " takes only a {x:Bind} expression, not " + Quoted(value));
        case MemberType::Property:
            break;
    }
    const auto literal = value.starts_with("{}") ? value.substr(2) : value;
    auto setter = member->parse(literal);
    if (!setter)
        Fault(node, Quoted(name) + " has the bad value " + Quoted(value) + "; expected " +
                        std::string(member->expected));
    description.setters.push_back(std::move(*setter));
}

void Reader::ReadContent(const pugi::xml_node& node, const Namespaces& ns, Scope& scope,
                         ElementDescription& description) {
    CheckNoText(node);
    std::set<std::string, std::less<>> propertyElements;
    for (const auto& child : ElementsIn(node)) {
        const Namespaces childNs = Enter(child, ns);
        if (!NamespaceOfElement(child, childNs))
            continue;
        const auto local = SplitName(child.name()).local;
        if (local.find('.') != std::string_view::npos) {
            if (!propertyElements.emplace(local).second)
                Fault(child, "property element " + Quoted(local) + " is given twice");
            ReadPropertyElement(child, childNs, local, description);
            continue;
        }
        const auto kind = KindOf(local);
        if (!kind) {
            if (local == "RowDefinition" || local == "ColumnDefinition" || local == "DataTemplate")
                Fault(child, Quoted(local) + " is not allowed inside " + Quoted(node.name()));
            Fault(child, "unknown element " + Quoted(child.name()));
        }
        if (*kind == ElementKind::Page)
            Fault(child, "a Page can only be the root element");
        switch (description.kind) {
            case ElementKind::Page:
                if (!description.children.empty())
                    Fault(child, "a Page takes a single content element");
                break;
            case ElementKind::Grid:
            case ElementKind::StackPanel:
                break;
            case ElementKind::ListView:
            case ElementKind::Button:
            case ElementKind::TextBlock:
                Fault(child, Quoted(NameOf(description.kind)) + " takes no child elements");
        }
        description.children.push_back(ReadElement(child, childNs, *kind, scope, false));
    }
}

void Reader::ReadPropertyElement(const pugi::xml_node& node, const Namespaces& ns,
                                 std::string_view local, ElementDescription& description) {
    CheckPlainAttributes(node, ns, {});
    CheckNoText(node);
    if (description.kind == ElementKind::Grid && local == "Grid.RowDefinitions") {
        description.setters.push_back(
            [rows = ReadDefinitions(node, ns, "RowDefinition", "Height")](FrameworkElement& e) {
                As<Controls::Grid>(e).RowDefinitions(rows);
            });
    } else if (description.kind == ElementKind::Grid && local == "Grid.ColumnDefinitions") {
        description.setters.push_back(
            [columns = ReadDefinitions(node, ns, "ColumnDefinition", "Width")](
                FrameworkElement& e) { As<Controls::Grid>(e).ColumnDefinitions(columns); });
    } else if (description.kind == ElementKind::ListView && local == "ListView.ItemTemplate") {
        description.itemTemplate = ReadTemplate(node, ns);
    } else {
        Fault(node, "property element " + Quoted(local) + " is not allowed inside " +
                        Quoted(NameOf(description.kind)));
    }
}

void Reader::CheckPlainAttributes(const pugi::xml_node& node, const Namespaces& ns,
                                  std::initializer_list<std::string_view> allowed) const {
    CheckAttributesOnce(node);
    for (const auto& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (IsDeclaration(name))
            continue;
        const auto qualified = SplitName(name);
        const std::string* uri = qualified.prefix.empty() ? nullptr : ns.Find(qualified.prefix);
        if (uri && (ns.ignorable.contains(*uri) ||
                    (*uri == kCompatibilityNs && qualified.local == "Ignorable")))
            continue;
        if (uri && *uri == kXamlNs &&
            std::find(allowed.begin(), allowed.end(), qualified.local) != allowed.end())
            continue;
        if (!uri && !qualified.prefix.empty())
            Fault(node, "undeclared namespace prefix " + Quoted(qualified.prefix) +
                            " in attribute " + Quoted(name));
        Fault(node, "unknown attribute " + Quoted(name) + " on " + Quoted(node.name()));
    }
}

std::vector<GridLength> Reader::ReadDefinitions(const pugi::xml_node& node, const Namespaces& ns,
                                                std::string_view element, std::string_view member) {
    std::vector<GridLength> lengths;
    for (const auto& child : ElementsIn(node)) {
        const Namespaces childNs = Enter(child, ns);
        if (!NamespaceOfElement(child, childNs))
            continue;
        if (SplitName(child.name()).local != element)
            Fault(child, Quoted(child.name()) + " is not allowed inside " + Quoted(node.name()));
        CheckNoText(child);
        if (child.first_child())
            Fault(child, Quoted(element) + " takes no child elements");
        GridLength length;  // "*" when not given
        CheckAttributesOnce(child);
        for (const auto& attribute : child.attributes()) {
            const std::string_view name = attribute.name();
            if (name == member) {
                auto parsed = ParseGridLength(attribute.value());
                if (!parsed)
                    Fault(child, Quoted(member) + " has the bad value " +
                                     Quoted(attribute.value()) +
                                     "; expected \"Auto\", \"*\", \"2*\" or a number of pixels");
                length = *parsed;
                continue;
            }
            if (IsDeclaration(name))
                continue;
            const auto qualified = SplitName(name);
            const std::string* uri =
                qualified.prefix.empty() ? nullptr : childNs.Find(qualified.prefix);
            if (uri && (childNs.ignorable.contains(*uri) ||
                        (*uri == kCompatibilityNs && qualified.local == "Ignorable")))
                continue;
            Fault(child, "unknown attribute " + Quoted(name) + " on " + Quoted(element));
        }
        lengths.push_back(length);
    }
    return lengths;
}

ElementSpecPtr Reader::ReadTemplate(const pugi::xml_node& node, const Namespaces& ns) {
    ElementSpecPtr root;
    bool sawTemplate = false;
    for (const auto& child : ElementsIn(node)) {
        const Namespaces templateNs = Enter(child, ns);
        if (!NamespaceOfElement(child, templateNs))
            continue;
        if (SplitName(child.name()).local != "DataTemplate")
            Fault(child, Quoted(child.name()) + " is not allowed inside " + Quoted(node.name()) +
                             "; expected a DataTemplate");
        if (sawTemplate)
            Fault(child, Quoted(node.name()) + " takes a single DataTemplate");
        sawTemplate = true;
        CheckPlainAttributes(child, templateNs, {"DataType"});
        CheckNoText(child);
        Scope scope;  // a template instance is a scope of its own
        for (const auto& element : ElementsIn(child)) {
            const Namespaces elementNs = Enter(element, templateNs);
            if (!NamespaceOfElement(element, elementNs))
                continue;
            const auto local = SplitName(element.name()).local;
            const auto kind = KindOf(local);
            if (!kind)
                Fault(element, "unknown element " + Quoted(element.name()));
            if (*kind == ElementKind::Page)
                Fault(element, "a Page can only be the root element");
            if (root)
                Fault(element, "a DataTemplate takes a single root element");
            root = ReadElement(element, elementNs, *kind, scope, false);
        }
        if (!root)
            Fault(child, "the DataTemplate has no root element");
    }
    if (!root)
        Fault(node, Quoted(node.name()) + " holds no DataTemplate");
    return root;
}

}  // namespace

ElementSpecPtr ReadPageMarkup(std::string_view resource, std::string_view text,
                              std::string_view componentClass) {
    return Reader(resource, text).ReadPage(componentClass);
}

}  // namespace Windows::UI::Xaml::Markup
