#pragma once

// The height each row of a list needs, kept in row order, and the tallest of them: the one
// height a list of uniform rows can give every row without cutting any row's text. A change
// costs no measurement, and a row in or out at either end no move of the others.

#include <deque>
#include <map>

namespace Backends::Widgets {

class RowHeights {
  public:
    // `count` rows from `row` on, each `height` tall until set (0: not measured yet).
    void Insert(int row, int count, int height);
    void Remove(int row, int count);
    void Set(int row, int height);
    void Clear();

    int Count() const noexcept { return static_cast<int>(heights_.size()); }
    // The tallest row's height, or 0 without rows.
    int Tallest() const noexcept { return counts_.empty() ? 0 : counts_.rbegin()->first; }

  private:
    void Forget(int height);

    std::deque<int> heights_;    // a row in or out at either end moves no other row
    std::map<int, int> counts_;  // how many rows need each height
};

}  // namespace Backends::Widgets
