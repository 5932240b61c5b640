/*
 * Converts UTF-16 strings to QString and gathers the texts of an element tree into one line of
 * words. ContentText tries a boxed string first and otherwise hands an element to TextOf, whose
 * empty string CollectTexts fills depth first.
 */
#include "platform/backends/qt/QtText.h"

#include "platform/foundation/Cast.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/xaml/controls/Panel.h"
#include "platform/ui/xaml/controls/TextBlock.h"

namespace Backends::Widgets {

using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::UI::Xaml::UIElement;
using Windows::UI::Xaml::Controls::Panel;
using Windows::UI::Xaml::Controls::TextBlock;

QString ToQString(const Windows::Foundation::hstring& text) {
    // The length is passed along, so a null character inside the text does not end it.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString ButtonCaption(const QString& text) {
    QString caption = text;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

namespace {
void CollectTexts(const UIElement& element, QString& texts) {
    if (auto* block = dynamic_cast<const TextBlock*>(&element)) {
        // An empty block adds no separator either: "A", "" and "B" give "A B" with a single space.
        if (block->Text().empty())
            return;
        if (!texts.isEmpty())
            texts.append(QLatin1Char(' '));
        texts.append(ToQString(block->Text()));
        return;
    }
    // A panel's children are read in place: a list row is a panel, and rows come in storms.
    if (auto* panel = dynamic_cast<const Panel*>(&element)) {
        for (const auto& child : panel->Children())
            if (child)
                CollectTexts(*child, texts);
        return;
    }
    for (const auto& child : element.VisualChildren())
        if (child)
            CollectTexts(*child, texts);
}
}  // namespace

QString TextOf(const UIElement& element) {
    QString texts;
    CollectTexts(element, texts);
    return texts;
}

QString ContentText(const Ref<Object>& content) {
    if (auto text = Windows::Foundation::unbox_string(content))
        return ToQString(*text);
    if (auto element = Windows::Foundation::try_as<UIElement>(content))
        return TextOf(*element);
    // Content that is neither a string nor an element gives an empty text.
    return {};
}

}  // namespace Backends::Widgets
