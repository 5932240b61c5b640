/*
 * Parses page markup into a tree of ElementDescription objects and checks it against the catalogue
 * on the way; the first fault ends the reading with an error. One Reader reads one document:
 * ReadPage parses the XML, then ReadElement takes an element's attributes first and its content
 * second, recursing through AddChild and ReadTemplate. Before an element is read, its caller opens
 * a namespace scope, runs Declare and asks IsRead, in that order, and the later steps rely on it.
 * Namespace scopes and depth are shared by the whole recursion, while names and connection ids are
 * kept per page or template.
 */
#include "platform/ui/xaml/markup/MarkupReader.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>

#include "platform/foundation/Error.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/markup/ElementCatalogue.h"
#include "platform/ui/xaml/markup/MarkupNamespaces.h"
#include "platform/ui/xaml/markup/MarkupValues.h"
#include "platform/ui/xaml/markup/NamespaceScopes.h"

namespace Windows::UI::Xaml::Markup {

namespace {

// Reading, building, loading and releasing an element tree each recurse once per level, so a
// deeper document is refused before it can exhaust the stack.
constexpr int kMaxDepth = 256;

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

// Both parts are views into the name that was split and last only as long as that text.
struct QualifiedName {
    std::string_view prefix;
    std::string_view local;
};

// Splits at the first colon: "x:Name" gives "x" and "Name", while "Grid.Row" gives an empty prefix
// and the whole name.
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

// The colon in the second test matters: an attribute called "xmlnsfoo" is no declaration.
bool IsDeclaration(std::string_view attribute) {
    return attribute == "xmlns" || attribute.starts_with("xmlns:");
}

// The names and connection ids given so far in one name scope (the page, or one template).
struct NameScope {
    // Unique within one scope only: a template may use id 1 again although the page has it too.
    std::set<std::int32_t> connectionIds;
    std::set<std::string, std::less<>> names;
};

// Holds the state of one reading. The resource name, the text and the class name are views, so the
// caller's strings must outlive the Reader; the names and values taken from nodes point into
// document_.
class Reader {
  public:
    Reader(std::string_view resource, std::string_view text) : resource_(resource), text_(text) {}

    ElementSpecPtr ReadPage(std::string_view componentClass);

  private:
    using Uri = std::optional<std::string_view>;

    // Always throws. Being noreturn, it lets the code after a check use the checked value, and a
    // switch case may end with it.
    [[noreturn]] void Fault(std::ptrdiff_t offset, const std::string& what) const;
    [[noreturn]] void Fault(const pugi::xml_node& node, const std::string& what) const {
        Fault(node.offset_debug(), what);
    }

    // Brings the element's declarations and the namespaces its mc:Ignorable names into the
    // current namespace scope, which the caller opened for the element.
    void Declare(const pugi::xml_node& node);
    // Whether the element is to be read; false when its namespace is ignorable (it is skipped).
    bool IsRead(const pugi::xml_node& node) const;
    // Whether an attribute of namespace `uri` is passed over: mc:Ignorable itself, and every
    // attribute of an ignorable namespace.
    bool IsPassedOver(std::string_view uri, std::string_view local) const;
    // Gives nullopt for a prefix that is not declared; the empty prefix asks for the default
    // namespace.
    Uri NamespaceOfPrefix(std::string_view prefix) const { return namespaces_.Find(prefix); }
    void CheckAttributesOnce(const pugi::xml_node& node) const;
    void CheckNoText(const pugi::xml_node& node) const;

    // `root` is true for the page element alone: it both permits and requires x:Class. A
    // template's root element passes false.
    ElementSpecPtr ReadElement(const pugi::xml_node& node, const ElementType& type,
                               NameScope& names, bool root);
    void ReadAttributes(const pugi::xml_node& node, NameScope& names,
                        ElementDescription& description, bool root);
    void ReadDirective(const pugi::xml_node& node, std::string_view local, std::string_view value,
                       NameScope& names, ElementDescription& description, bool root);
    void ReadMember(const pugi::xml_node& node, std::string_view name, std::string_view value,
                    ElementDescription& description);
    void ReadContent(const pugi::xml_node& node, NameScope& names, ElementDescription& description);
    void AddChild(const pugi::xml_node& parent, const pugi::xml_node& child, NameScope& names,
                  ElementDescription& description);
    void ReadPropertyElement(const pugi::xml_node& node, std::string_view local,
                             ElementDescription& description);
    std::vector<GridLength> ReadDefinitions(const pugi::xml_node& node,
                                            const PropertyElement& property);
    ElementSpecPtr ReadTemplate(const pugi::xml_node& node);
    // Attributes of elements that carry no properties (property elements, DataTemplate): only
    // declarations, passed-over ones and the directives `allowed` names.
    void CheckPlainAttributes(const pugi::xml_node& node,
                              std::initializer_list<std::string_view> allowed) const;
    // False means the value is literal text; a malformed or unsupported extension faults instead
    // of giving false.
    bool IsBinding(const pugi::xml_node& node, std::string_view value) const;

    std::string_view resource_;
    // Kept beside the parsed document because Fault counts lines in it; load_buffer parses a copy
    // and leaves this text as it was.
    std::string_view text_;
    std::string_view componentClass_;
    pugi::xml_document document_;
    NamespaceScopes namespaces_;
    int depth_ = 0;  // elements being read, the current one included
};

// Turns a byte offset into a line and a column, both counted from 1; a negative offset gives a
// message without a place. With the lines "ab" and "cd", offset 4 is the "d": one newline, at
// offset 2, comes before it, so the line is 2 and the column 4 - 2 = 2.
void Reader::Fault(std::ptrdiff_t offset, const std::string& what) const {
    std::string message(resource_);
    if (offset >= 0) {
        const auto end = std::min(static_cast<std::size_t>(offset), text_.size());
        const auto before = text_.substr(0, end);
        const auto line = std::count(before.begin(), before.end(), '\n') + 1;
        const auto lineStart = before.rfind('\n');
        // On the first line there is no newline to measure from, and offset 0 must give column 1,
        // hence the + 1. Columns count bytes, so a character of two UTF-8 bytes moves the column
        // on by two.
        const auto column = lineStart == std::string_view::npos ? end + 1 : end - lineStart;
        message += ": line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    message += ": " + what;
    Foundation::ThrowError(Foundation::HResults::E_FAIL, message);
}

void Reader::Declare(const pugi::xml_node& node) {
    for (const auto& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "xmlns")
            namespaces_.Declare({}, attribute.value());
        else if (name.starts_with("xmlns:"))
            namespaces_.Declare(name.substr(6), attribute.value());
    }
    // A second pass, because attributes may come in any order: mc:Ignorable may stand before the
    // declaration of mc itself or of the prefixes it lists.
    for (const auto& attribute : node.attributes()) {
        const auto name = SplitName(attribute.name());
        // The last test skips xmlns:Ignorable, a declaration whose local part merely looks like
        // the attribute.
        if (name.prefix.empty() || name.local != "Ignorable" || IsDeclaration(attribute.name()))
            continue;
        if (NamespaceOfPrefix(name.prefix) != kCompatibilityNamespace)
            continue;
        std::string_view list = attribute.value();
        // Takes one prefix per turn from a list separated by white space: from "d  e" it takes
        // "d", then skips the blanks and takes "e". Trailing blanks end the loop through the npos
        // test.
        while (!list.empty()) {
            const auto start = list.find_first_not_of(" \t\r\n");
            if (start == std::string_view::npos)
                break;
            list.remove_prefix(start);
            // After the last prefix find_first_of gives npos; min turns that into the length of
            // what is left.
            const auto end = std::min(list.find_first_of(" \t\r\n"), list.size());
            const auto prefix = list.substr(0, end);
            list.remove_prefix(end);
            const Uri ignored = NamespaceOfPrefix(prefix);
            if (!ignored)
                Fault(node, "mc:Ignorable names the undeclared prefix " + Quoted(prefix));
            // The namespace is ignored, not the prefix, so another prefix bound to the same
            // namespace is passed over as well.
            namespaces_.Ignore(*ignored);
        }
    }
}

bool Reader::IsRead(const pugi::xml_node& node) const {
    const auto name = SplitName(node.name());
    const Uri uri = NamespaceOfPrefix(name.prefix);
    if (!uri) {
        if (name.prefix.empty())
            Fault(node, "element " + Quoted(node.name()) + " is in no namespace");
        Fault(node, "undeclared namespace prefix " + Quoted(name.prefix));
    }
    // Tested before the namespace is compared, so an ignorable element is skipped with its whole
    // subtree, and nothing below it is checked.
    if (namespaces_.IsIgnorable(*uri))
        return false;
    if (*uri != kElementNamespace)
        Fault(node, "unknown element " + Quoted(node.name()) + " of the namespace " + Quoted(*uri));
    return true;
}

bool Reader::IsPassedOver(std::string_view uri, std::string_view local) const {
    return (uri == kCompatibilityNamespace && local == "Ignorable") || namespaces_.IsIgnorable(uri);
}

// pugixml accepts a repeated attribute, so the check is made here. Sorting puts equal names side
// by side for adjacent_find. Names are compared as written, prefix included.
void Reader::CheckAttributesOnce(const pugi::xml_node& node) const {
    std::vector<std::string_view> names;
    for (const auto& attribute : node.attributes())
        names.emplace_back(attribute.name());
    std::sort(names.begin(), names.end());
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
        Fault(node, "attribute " + Quoted(*twice) + " is given twice");
}

// A CDATA section counts as text whatever it holds, even blanks only.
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
    // An empty xml_node tests false, so `root` also serves as the flag for having seen a root
    // element.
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
    // Must be open before Declare adds to it, and stays open until the whole tree is read, since
    // descendants resolve their prefixes through it.
    const NamespaceScopes::Scope scope(namespaces_);
    Declare(root);
    const ElementType& page = PageElementType();
    // An ignorable root makes IsRead false and is refused here, whereas below the root such an
    // element is skipped.
    if (!IsRead(root) || SplitName(root.name()).local != page.name)
        Fault(root, "the root element is " + Quoted(root.name()) + ", not a Page");
    NameScope names;
    return ReadElement(root, page, names, true);
}

ElementSpecPtr Reader::ReadElement(const pugi::xml_node& node, const ElementType& type,
                                   NameScope& names, bool root) {
    // Tested before the count goes up: 256 nested elements pass and the 257th is refused. A
    // template's elements count on from their list view; property elements, DataTemplate and
    // definitions are not counted.
    if (depth_ == kMaxDepth)
        Fault(node, "elements are nested more than " + std::to_string(kMaxDepth) + " deep");
    // Lowers the depth on each way out, by return or by exception, so a sibling starts from the
    // same depth as the element before it.
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
    } level(depth_);
    auto description = std::make_shared<ElementDescription>();
    description->type = &type;
    // Attributes go first, so their setters come before those of property elements in the list.
    ReadAttributes(node, names, *description, root);
    ReadContent(node, names, *description);
    return description;
}

// Sorts the attributes by namespace: declarations were dealt with by Declare, those of the
// language namespace go to ReadDirective, passed-over ones are dropped, and the rest must be
// members of the type. An attribute without a prefix is taken as a member directly, without asking
// for the default namespace, which in XML does not apply to attributes.
void Reader::ReadAttributes(const pugi::xml_node& node, NameScope& names,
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
            const Uri uri = NamespaceOfPrefix(qualified.prefix);
            if (!uri)
                Fault(node, "undeclared namespace prefix " + Quoted(qualified.prefix) +
                                " in attribute " + Quoted(name));
            if (*uri == kLanguageNamespace) {
                sawClass = sawClass || qualified.local == "Class";
                ReadDirective(node, qualified.local, attribute.value(), names, description, root);
                continue;
            }
            if (IsPassedOver(*uri, qualified.local))
                continue;
            if (*uri != kElementNamespace)
                Fault(node, "unknown attribute " + Quoted(name) + " on " + Quoted(node.name()));
            // The prefix has done its work: with u bound to the element namespace, u:Width is
            // looked up as Width.
            member = qualified.local;
        }
        ReadMember(node, member, attribute.value(), description);
    }
    // Waits for the end of the loop, because x:Class may be the last attribute.
    if (root && !sawClass)
        Fault(node, "the root element has no x:Class; expected " + Quoted(componentClass_));
}

// Only x:Name adds a setter. x:ConnectionId fills its own field, and x:Class and x:DataType are
// checked but not kept.
void Reader::ReadDirective(const pugi::xml_node& node, std::string_view local,
                           std::string_view value, NameScope& names,
                           ElementDescription& description, bool root) {
    if (local == "Name") {
        if (!IsIdentifier(value))
            Fault(node, "x:Name " + Quoted(value) + " is not a name");
        // emplace tests and records the name in one step; `second` is false when the name was
        // there already.
        if (!names.names.emplace(value).second)
            Fault(node, "the name " + Quoted(value) + " is given twice in one scope");
        description.setters.push_back(
            [name = Foundation::FromUtf8(value)](FrameworkElement& e) { e.Name(name); });
    } else if (local == "ConnectionId") {
        const auto id = ParseInteger(value);
        // Zero is refused along with negative numbers; an element without an id is marked by the
        // empty optional instead.
        if (!id || *id <= 0)
            Fault(node, "x:ConnectionId " + Quoted(value) + " is not a positive integer");
        if (!names.connectionIds.insert(*id).second)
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

bool Reader::IsBinding(const pugi::xml_node& node, std::string_view value) const {
    // A leading "{}" is the escape for literal text that itself starts with a brace, so it is no
    // binding.
    if (!value.starts_with('{') || value.starts_with("{}"))
        return false;
    if (!value.ends_with('}'))
        Fault(node, "the markup extension " + Quoted(value) + " has no closing brace");
    // The value has at least three characters here, since "{" fails the closing test and "{}" was
    // turned away first, so `inner` is never empty at this point.
    auto inner = value.substr(1, value.size() - 2);
    const auto start = inner.find_first_not_of(" \t\r\n");
    // When there are only blanks between the braces, `start` is npos and min empties `inner`; the
    // empty name is then refused below.
    inner.remove_prefix(std::min(start, inner.size()));
    // The first word names the extension: "{x:Bind Title}" gives "x:Bind". The rest of the
    // expression is not examined here.
    const auto extension = inner.substr(0, std::min(inner.find_first_of(" \t\r\n"), inner.size()));
    const auto name = SplitName(extension);
    const Uri uri = name.prefix.empty() ? std::nullopt : NamespaceOfPrefix(name.prefix);
    // An empty optional is unequal to any namespace, so a missing or undeclared prefix is refused
    // too. The prefix need not be x: one bound to the language namespace is enough.
    if (uri != kLanguageNamespace || name.local != "Bind")
        Fault(node,
              "unsupported markup extension " + Quoted(value) + "; only {x:Bind} is accepted");
    return true;
}

void Reader::ReadMember(const pugi::xml_node& node, std::string_view name, std::string_view value,
                        ElementDescription& description) {
    const Member* member = FindMember(*description.type, name);
    if (!member)
        Fault(node, "unknown attribute " + Quoted(name) + " on " + Quoted(description.type->name));
    // Comes before the switch, so a binding is accepted for each kind of member. It adds no
    // setter, so the description carries no value for that member.
    if (IsBinding(node, value))
        return;
    switch (member->type) {
        case MemberType::Event:
            if (!IsIdentifier(value))
                Fault(node, Quoted(name) + " needs an event handler name, not " + Quoted(value));
            return;
        // Fault does not return, so control never runs on into the Property case.
        case MemberType::BindingOnly:
            Fault(node, Quoted(name) + " takes only a {x:Bind} expression, not " + Quoted(value));
        case MemberType::Property:
            break;
    }
    // Drops the escape: "{}{a}" gives the literal "{a}".
    const auto literal = value.starts_with("{}") ? value.substr(2) : value;
    auto setter = member->parse(literal);
    if (!setter)
        Fault(node, Quoted(name) + " has the bad value " + Quoted(value) + "; expected " +
                        std::string(member->expected));
    description.setters.push_back(std::move(*setter));
}

void Reader::ReadContent(const pugi::xml_node& node, NameScope& names,
                         ElementDescription& description) {
    CheckNoText(node);
    // Keyed by local name and kept for this one element, so a repeat is found even when it is
    // written with another prefix.
    std::set<std::string, std::less<>> propertyElements;
    for (const auto& child : ElementsIn(node)) {
        // Closes at the end of each turn, so the declarations of one child do not reach its
        // siblings.
        const NamespaceScopes::Scope scope(namespaces_);
        Declare(child);
        if (!IsRead(child))
            continue;
        const auto local = SplitName(child.name()).local;
        // A dot in the local name marks a property element such as Grid.RowDefinitions; a name
        // without one is a child element.
        if (local.find('.') != std::string_view::npos) {
            if (!propertyElements.emplace(local).second)
                Fault(child, "property element " + Quoted(local) + " is given twice");
            ReadPropertyElement(child, local, description);
            continue;
        }
        AddChild(node, child, names, description);
    }
}

void Reader::AddChild(const pugi::xml_node& parent, const pugi::xml_node& child, NameScope& names,
                      ElementDescription& description) {
    const auto local = SplitName(child.name()).local;
    const ElementType* type = FindElementType(local);
    if (!type) {
        // Gives a known item in the wrong place, such as a RowDefinition directly inside a Grid, a
        // clearer message than "unknown element".
        if (IsPropertyElementItem(local))
            Fault(child, Quoted(local) + " is not allowed inside " + Quoted(parent.name()));
        Fault(child, "unknown element " + Quoted(child.name()));
    }
    if (type == &PageElementType())
        Fault(child, "a Page can only be the root element");
    const ElementType& parentType = *description.type;
    // The parent's limit is checked before the child is read, so the error points at the extra
    // child and not at something inside it.
    switch (parentType.children) {
        case ChildElements::One:
            if (!description.children.empty())
                Fault(child,
                      "a " + std::string(parentType.name) + " takes a single content element");
            break;
        case ChildElements::Many:
            break;
        case ChildElements::None:
            Fault(child, Quoted(parentType.name) + " takes no child elements");
    }
    // Passes the same `names` on, so an element and its descendants share one name scope until a
    // template starts a new one.
    description.children.push_back(ReadElement(child, *type, names, false));
}

void Reader::ReadPropertyElement(const pugi::xml_node& node, std::string_view local,
                                 ElementDescription& description) {
    CheckPlainAttributes(node, {});
    CheckNoText(node);
    const PropertyElement* property = FindPropertyElement(*description.type, local);
    if (!property)
        Fault(node, "property element " + Quoted(local) + " is not allowed inside " +
                        Quoted(description.type->name));
    switch (property->content) {
        case PropertyContent::RowDefinitions:
            // The capture runs ReadDefinitions now, so its faults are raised during reading, and
            // the setter keeps the finished list. A property element without items still adds a
            // setter, with an empty list.
            description.setters.push_back(
                [rows = ReadDefinitions(node, *property)](FrameworkElement& e) {
                    // The cast holds because only Grid lists row and column definitions in the
                    // catalogue.
                    static_cast<Controls::Grid&>(e).RowDefinitions(rows);
                });
            break;
        case PropertyContent::ColumnDefinitions:
            description.setters.push_back(
                [columns = ReadDefinitions(node, *property)](FrameworkElement& e) {
                    static_cast<Controls::Grid&>(e).ColumnDefinitions(columns);
                });
            break;
        case PropertyContent::ItemTemplate:
            description.itemTemplate = ReadTemplate(node);
            break;
    }
}

void Reader::CheckPlainAttributes(const pugi::xml_node& node,
                                  std::initializer_list<std::string_view> allowed) const {
    CheckAttributesOnce(node);
    for (const auto& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (IsDeclaration(name))
            continue;
        const auto qualified = SplitName(name);
        // An attribute without a prefix gets no namespace here, so it meets neither exception
        // below and ends in the final fault.
        const Uri uri =
            qualified.prefix.empty() ? std::nullopt : NamespaceOfPrefix(qualified.prefix);
        if (uri && IsPassedOver(*uri, qualified.local))
            continue;
        if (uri == kLanguageNamespace &&
            std::find(allowed.begin(), allowed.end(), qualified.local) != allowed.end())
            continue;
        if (!uri && !qualified.prefix.empty())
            Fault(node, "undeclared namespace prefix " + Quoted(qualified.prefix) +
                            " in attribute " + Quoted(name));
        Fault(node, "unknown attribute " + Quoted(name) + " on " + Quoted(node.name()));
    }
}

// Gives one length per item, in document order. A RowDefinition with Height "Auto" followed by one
// without Height gives two lengths, Auto and then the default.
std::vector<GridLength> Reader::ReadDefinitions(const pugi::xml_node& node,
                                                const PropertyElement& property) {
    const std::string_view element = property.item;
    const std::string_view member = property.itemMember;
    std::vector<GridLength> lengths;
    for (const auto& child : ElementsIn(node)) {
        const NamespaceScopes::Scope scope(namespaces_);
        Declare(child);
        if (!IsRead(child))
            continue;
        if (SplitName(child.name()).local != element)
            Fault(child, Quoted(child.name()) + " is not allowed inside " + Quoted(node.name()));
        CheckNoText(child);
        // Text was ruled out just above, so a node found here is a child element. Its namespace is
        // not asked for, so even an ignorable one is refused.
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
            const Uri uri =
                qualified.prefix.empty() ? std::nullopt : NamespaceOfPrefix(qualified.prefix);
            // Directives are not let through as they are on ordinary elements: a definition takes
            // no x:Name or x:ConnectionId.
            if (uri && IsPassedOver(*uri, qualified.local))
                continue;
            Fault(child, "unknown attribute " + Quoted(name) + " on " + Quoted(element));
        }
        lengths.push_back(length);
    }
    return lengths;
}

// Reads two levels: `node` is the property element, the outer loop finds its one DataTemplate, and
// the inner loop finds the element that becomes the result. Each level opens a namespace scope,
// since either may carry declarations.
ElementSpecPtr Reader::ReadTemplate(const pugi::xml_node& node) {
    ElementSpecPtr root;
    bool sawTemplate = false;
    for (const auto& child : ElementsIn(node)) {
        const NamespaceScopes::Scope templateScope(namespaces_);
        Declare(child);
        if (!IsRead(child))
            continue;
        if (SplitName(child.name()).local != "DataTemplate")
            Fault(child, Quoted(child.name()) + " is not allowed inside " + Quoted(node.name()) +
                             "; expected a DataTemplate");
        if (sawTemplate)
            Fault(child, Quoted(node.name()) + " takes a single DataTemplate");
        sawTemplate = true;
        CheckPlainAttributes(child, {"DataType"});
        CheckNoText(child);
        NameScope names;  // a template instance is a name scope of its own
        for (const auto& element : ElementsIn(child)) {
            const NamespaceScopes::Scope elementScope(namespaces_);
            Declare(element);
            if (!IsRead(element))
                continue;
            const auto local = SplitName(element.name()).local;
            const ElementType* type = FindElementType(local);
            if (!type)
                Fault(element, "unknown element " + Quoted(element.name()));
            if (type == &PageElementType())
                Fault(element, "a Page can only be the root element");
            // `root` can only come from this same DataTemplate, because a second one was refused
            // above.
            if (root)
                Fault(element, "a DataTemplate takes a single root element");
            root = ReadElement(element, *type, names, false);
        }
        // Also reached when the template holds nothing but ignorable elements.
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
    // The Reader and its XML document end with this statement. The description outlives them
    // because its setters hold their values by copy and its types point into the static catalogue.
    return Reader(resource, text).ReadPage(componentClass);
}

}  // namespace Windows::UI::Xaml::Markup
