/*
 * Describes a grid's rows and columns as two separate lists of lengths, both empty until set.
 */
#pragma once

#include <vector>

#include "platform/ui/xaml/controls/Panel.h"

namespace Windows::UI::Xaml::Controls {

enum class GridUnitType : std::int32_t { Auto = 0, Pixel = 1, Star = 2 };

// A default length is {1, Star}. Equality compares both fields, so {1, Star} and {1, Pixel}
// differ.
struct GridLength {
    double Value = 1;
    Controls::GridUnitType GridUnitType = Controls::GridUnitType::Star;
    friend bool operator==(const GridLength&, const GridLength&) = default;
};

// A panel that places its children in rows and columns (each child's GridRow/GridColumn).
class Grid final : public Panel {
  public:
    // This refers to the live list: the setter assigns into it, so don't hold iterators across a
    // set.
    const std::vector<GridLength>& RowDefinitions() const noexcept { return rows_; }
    const std::vector<GridLength>& ColumnDefinitions() const noexcept { return columns_; }
    void RowDefinitions(std::vector<GridLength> rows);
    void ColumnDefinitions(std::vector<GridLength> columns);
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.Controls.Grid";
    }

  private:
    std::vector<GridLength> rows_;
    std::vector<GridLength> columns_;
};

}  // namespace Windows::UI::Xaml::Controls
