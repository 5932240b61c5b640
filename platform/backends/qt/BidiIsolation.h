#pragma once

// A line that embeds a name of any script, such as "[" + name + "] Connected", is drawn in the
// window's direction with the name as one isolated run: the text between the first '[' and the
// last ']' is wrapped in FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE, so a right-to-left or
// mixed name neither reorders the words around it nor turns the line's direction. Only what is
// drawn changes; the text itself, and what assistive technology reads, stay as given.

#include <QString>
#include <vector>

namespace Backends::Widgets {

struct IsolatedText {
    QString display;  // what is drawn
    // For each offset into the given text (and its end), the offset of the same character in
    // `display`.
    std::vector<int> displayOffsets;

    // The offset into the given text of a character of `display` (an inserted mark counts as
    // the character after it).
    int TextOffset(int displayOffset) const;
};

IsolatedText IsolateBracketed(const QString& text);

}  // namespace Backends::Widgets
