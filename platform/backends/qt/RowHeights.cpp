/*
 * Keeps two records of the same rows in step: the heights in row order, and how many rows need
 * each positive height, whose largest key is the tallest. Every change updates both.
 */
#include "platform/backends/qt/RowHeights.h"

#include <algorithm>

namespace Backends::Widgets {

void RowHeights::Insert(int row, int count, int height) {
    if (count <= 0)
        return;
    row = std::clamp(row, 0, Count());
    heights_.insert(heights_.begin() + row, static_cast<std::size_t>(count), height);
    if (height > 0)
        counts_[height] += count;
}

void RowHeights::Remove(int row, int count) {
    row = std::clamp(row, 0, Count());
    // Clamped after the row, so the range stops at the last row: with 5 rows, Remove(3, 10) takes
    // rows 3 and 4.
    count = std::clamp(count, 0, Count() - row);
    const auto first = heights_.begin() + row;
    std::for_each(first, first + count, [this](int height) { Forget(height); });
    heights_.erase(first, first + count);
}

void RowHeights::Set(int row, int height) {
    if (row < 0 || row >= Count() || heights_[static_cast<std::size_t>(row)] == height)
        return;
    Forget(heights_[static_cast<std::size_t>(row)]);
    heights_[static_cast<std::size_t>(row)] = height;
    if (height > 0)
        ++counts_[height];
}

void RowHeights::Clear() {
    heights_.clear();
    counts_.clear();
}

// A row not measured yet (0) is not counted: a storm of new rows costs the count nothing until
// each is measured.
void RowHeights::Forget(int height) {
    if (height <= 0)
        return;
    auto it = counts_.find(height);
    // An emptied entry must go, since Tallest() reads the largest key whatever its count.
    if (it != counts_.end() && --it->second == 0)
        counts_.erase(it);
}

}  // namespace Backends::Widgets
