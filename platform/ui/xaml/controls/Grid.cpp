/*
 * Replaces a grid's row or column list whole and reports a layout change, even when the lists are
 * equal.
 */
#include "platform/ui/xaml/controls/Grid.h"

namespace Windows::UI::Xaml::Controls {

void Grid::RowDefinitions(std::vector<GridLength> rows) {
    rows_ = std::move(rows);
    Changed(ElementProperty::Layout);
}

void Grid::ColumnDefinitions(std::vector<GridLength> columns) {
    columns_ = std::move(columns);
    Changed(ElementProperty::Layout);
}

}  // namespace Windows::UI::Xaml::Controls
