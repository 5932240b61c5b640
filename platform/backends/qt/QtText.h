#pragma once

// Text crossing from the element tree to widgets. Every text is shown as given: labels and list
// rows take plain text, and a button caption's '&' is doubled so that it is shown, not taken as
// a keyboard mnemonic.

#include <QString>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::UI::Xaml {
class UIElement;
}

namespace Backends::Widgets {

QString ToQString(const Windows::Foundation::hstring& text);

// The caption that a QPushButton shows as `text`.
QString ButtonCaption(const QString& text);

// What a person reads in an element: the texts of its TextBlocks, in tree order, joined by a
// space (a list row's root holds one TextBlock with the item's name).
QString TextOf(const Windows::UI::Xaml::UIElement& element);

// A content property's text: a boxed string, or the texts of a content element.
QString ContentText(const Windows::Foundation::Ref<Windows::Foundation::Object>& content);

}  // namespace Backends::Widgets
