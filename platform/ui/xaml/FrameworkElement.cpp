#include "platform/ui/xaml/FrameworkElement.h"

#include <limits>

#include "platform/foundation/Cast.h"

namespace Windows::UI::Xaml {

using Foundation::Object;
using Foundation::Ref;

namespace {

// Visits `element` and then its subtree, parents before children. The children are read when
// their parent has been visited, so rows a handler adds on the way are visited too.
template <class Visit>
void PreOrder(UIElement& element, const Visit& visit) {
    if (auto* framework = dynamic_cast<FrameworkElement*>(&element))
        visit(*framework);
    for (const auto& child : element.VisualChildren())
        if (child)
            PreOrder(*child, visit);
}

}  // namespace

FrameworkElement::FrameworkElement()
    : width_(std::numeric_limits<double>::quiet_NaN()),
      height_(std::numeric_limits<double>::quiet_NaN()) {}

void FrameworkElement::DataContext(Ref<Object> value) {
    const bool different = value != dataContext_;
    dataContext_ = std::move(value);
    Changed(ElementProperty::DataContext);
    if (different)
        dataContextChanged_(Ref<FrameworkElement>(this),
                            Foundation::make<DataContextChangedEventArgs>(dataContext_));
}

void FrameworkElement::Margin(Thickness value) {
    margin_ = value;
    Changed(ElementProperty::Layout);
}

void FrameworkElement::HorizontalAlignment(Xaml::HorizontalAlignment value) {
    hAlign_ = value;
    Changed(ElementProperty::Layout);
}

void FrameworkElement::VerticalAlignment(Xaml::VerticalAlignment value) {
    vAlign_ = value;
    Changed(ElementProperty::Layout);
}

void FrameworkElement::Width(double value) {
    width_ = value;
    Changed(ElementProperty::Layout);
}

void FrameworkElement::Height(double value) {
    height_ = value;
    Changed(ElementProperty::Layout);
}

void FrameworkElement::GridPlacement(std::int32_t row, std::int32_t column, std::int32_t rowSpan,
                                     std::int32_t columnSpan) {
    row_ = row;
    column_ = column;
    rowSpan_ = rowSpan;
    columnSpan_ = columnSpan;
    Changed(ElementProperty::Layout);
}

// Two passes, as a tree is first built and then shown: Loading for the whole subtree, then
// Loaded for the whole subtree, each in pre-order. An element that joined the subtree between
// the passes gets its Loading just before its Loaded. Each flag is set before its event is
// raised, so a handler that fails or loads the tree again never causes a second raise.
void FrameworkElement::LoadTree() {
    CheckThread();
    PreOrder(*this, [](FrameworkElement& element) { element.RaiseLoading(); });
    PreOrder(*this, [](FrameworkElement& element) {
        element.RaiseLoading();
        if (element.loadedRaised_)
            return;
        element.loadedRaised_ = true;
        element.loaded_(Ref<Object>(&element), Foundation::make<RoutedEventArgs>());
    });
}

void FrameworkElement::RaiseLoading() {
    if (loadingRaised_)
        return;
    loadingRaised_ = true;
    loading_(Ref<FrameworkElement>(this), Ref<Object>());
}

void FrameworkElement::LoadJoined(const Ref<UIElement>& element) {
    if (!IsLoaded())
        return;
    if (auto framework = Foundation::try_as<FrameworkElement>(element))
        framework->LoadTree();
}

}  // namespace Windows::UI::Xaml
