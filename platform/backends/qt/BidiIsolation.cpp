/*
 * Wraps the text between the first '[' and the last ']' in directional isolate marks for display,
 * and records where each text position landed so that display offsets can be mapped back.
 */
#include "platform/backends/qt/BidiIsolation.h"

#include <algorithm>

namespace Backends::Widgets {

namespace {
constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';
}  // namespace

IsolatedText IsolateBracketed(const QString& text) {
    IsolatedText result;
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = text.lastIndexOf(QLatin1Char(']'));
    // Missing brackets give -1 and "[]" has nothing to isolate; both leave the text unchanged.
    const bool isolate = open >= 0 && close > open + 1;
    result.display.reserve(text.size() + 2);
    result.displayOffsets.reserve(static_cast<std::size_t>(text.size()) + 1);
    // Runs one past the last character to record the end position too, so the offsets are never
    // empty, which TextOffset relies on.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (isolate && i == open + 1)
            result.display.append(QChar(kFirstStrongIsolate));
        if (isolate && i == close)
            result.display.append(QChar(kPopDirectionalIsolate));
        // Recorded after a mark is added, so it points past it: "a[b]c" gives 0, 1, 3, 5, 6, 7.
        result.displayOffsets.push_back(static_cast<int>(result.display.size()));
        if (i < text.size())
            result.display.append(text[i]);
    }
    return result;
}

// Takes the first position at or after the offset. For "a[b]c", 2 (before the opening mark) gives
// 2, the 'b'; anything above 7 is held at 5, the end.
int IsolatedText::TextOffset(int displayOffset) const {
    const auto at = std::lower_bound(displayOffsets.begin(), displayOffsets.end(), displayOffset);
    return static_cast<int>(std::min(at, displayOffsets.end() - 1) - displayOffsets.begin());
}

}  // namespace Backends::Widgets
