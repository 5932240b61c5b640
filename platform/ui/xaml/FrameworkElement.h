#pragma once

// An element with a name, layout properties, a data context and the lifetime events Loading and
// Loaded. Loading, then Loaded, are raised once, on the UI thread, when the element first
// becomes part of the tree shown in the window (LoadTree).

#include <cstdint>

#include "platform/foundation/Event.h"
#include "platform/foundation/String.h"
#include "platform/ui/xaml/RoutedEventArgs.h"
#include "platform/ui/xaml/UIElement.h"
#include "platform/ui/xaml/markup/IDataTemplateComponent.h"

namespace Windows::UI::Xaml {

class FrameworkElement;

struct Thickness {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const Thickness&, const Thickness&) = default;
};

enum class HorizontalAlignment : std::int32_t { Left = 0, Center = 1, Right = 2, Stretch = 3 };
enum class VerticalAlignment : std::int32_t { Top = 0, Center = 1, Bottom = 2, Stretch = 3 };

class DataContextChangedEventArgs final : public virtual Foundation::Object {
  public:
    explicit DataContextChangedEventArgs(Foundation::Ref<Foundation::Object> newValue)
        : newValue_(std::move(newValue)) {}
    const Foundation::Ref<Foundation::Object>& NewValue() const noexcept { return newValue_; }
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.DataContextChangedEventArgs";
    }

  private:
    Foundation::Ref<Foundation::Object> newValue_;
};

class FrameworkElement : public UIElement {
  public:
    using LoadingHandler = Foundation::TypedEventHandler<FrameworkElement, Foundation::Object>;
    using DataContextChangedHandler =
        Foundation::TypedEventHandler<FrameworkElement, DataContextChangedEventArgs>;

    const Foundation::hstring& Name() const noexcept {
        CheckThread();
        return name_;
    }
    void Name(Foundation::hstring name) {
        CheckThread();
        name_ = std::move(name);
    }

    Foundation::EventRegistrationToken Loaded(RoutedEventHandler handler) {
        return loaded_.add(std::move(handler));
    }
    void Loaded(Foundation::EventRegistrationToken token) { loaded_.remove(token); }
    Foundation::EventRegistrationToken Loading(LoadingHandler handler) {
        return loading_.add(std::move(handler));
    }
    void Loading(Foundation::EventRegistrationToken token) { loading_.remove(token); }

    // Setting a different value raises DataContextChanged with it (null included).
    const Foundation::Ref<Foundation::Object>& DataContext() const noexcept {
        CheckThread();
        return dataContext_;
    }
    void DataContext(Foundation::Ref<Foundation::Object> value);
    Foundation::EventRegistrationToken DataContextChanged(DataContextChangedHandler handler) {
        return dataContextChanged_.add(std::move(handler));
    }
    void DataContextChanged(Foundation::EventRegistrationToken token) {
        dataContextChanged_.remove(token);
    }
    std::size_t DataContextChangedHandlerCount() const { return dataContextChanged_.size(); }

    // Layout, as far as the markup uses it.
    const Thickness& Margin() const noexcept { return margin_; }
    void Margin(Thickness value);
    Xaml::HorizontalAlignment HorizontalAlignment() const noexcept { return hAlign_; }
    void HorizontalAlignment(Xaml::HorizontalAlignment value);
    Xaml::VerticalAlignment VerticalAlignment() const noexcept { return vAlign_; }
    void VerticalAlignment(Xaml::VerticalAlignment value);
    double Width() const noexcept { return width_; }  // NaN: automatic
    void Width(double value);
    double Height() const noexcept { return height_; }  // NaN: automatic
    void Height(double value);

    // Grid placement (the markup's Grid.Row, Grid.Column, spans).
    std::int32_t GridRow() const noexcept { return row_; }
    std::int32_t GridColumn() const noexcept { return column_; }
    std::int32_t GridRowSpan() const noexcept { return rowSpan_; }
    std::int32_t GridColumnSpan() const noexcept { return columnSpan_; }
    void GridPlacement(std::int32_t row, std::int32_t column, std::int32_t rowSpan = 1,
                       std::int32_t columnSpan = 1);

    // Platform side: raises Loading then Loaded on this element and its subtree, each element
    // once in its life, parents before children: first Loading throughout the subtree, then
    // Loaded throughout it. Containers load an element that joins them once they are loaded
    // themselves (a new row, new content). Errors from handlers propagate.
    void LoadTree();
    bool IsLoaded() const noexcept {
        CheckThread();
        return loadedRaised_;
    }

    // The data-template registrations of a template instance's root (see DataTemplate).
    Foundation::Ref<Foundation::Object> TemplateExtension() const { return templateExtension_; }
    // Kept as its interface: an items control recycling a row in a storm of removals reads it
    // without a cast.
    const Foundation::Ref<Markup::IDataTemplateComponent>& TemplateComponent() const noexcept {
        return templateComponent_;
    }
    void SetTemplateExtension(Foundation::Ref<Foundation::Object> value) {
        templateExtension_ = std::move(value);
    }
    void SetTemplateComponent(Foundation::Ref<Markup::IDataTemplateComponent> value) {
        templateComponent_ = std::move(value);
    }

  protected:
    FrameworkElement();
    // For containers: loads an element that has just joined this one, if this one is loaded.
    void LoadJoined(const Foundation::Ref<UIElement>& element);

  private:
    void RaiseLoading();

    Foundation::hstring name_;
    Foundation::Event<const Foundation::Ref<Foundation::Object>&,
                      const Foundation::Ref<RoutedEventArgs>&>
        loaded_;
    Foundation::TypedEvent<FrameworkElement, Foundation::Object> loading_;
    Foundation::TypedEvent<FrameworkElement, DataContextChangedEventArgs> dataContextChanged_;
    Foundation::Ref<Foundation::Object> dataContext_;
    Foundation::Ref<Foundation::Object> templateExtension_;
    Foundation::Ref<Markup::IDataTemplateComponent> templateComponent_;
    Thickness margin_;
    Xaml::HorizontalAlignment hAlign_ = Xaml::HorizontalAlignment::Stretch;
    Xaml::VerticalAlignment vAlign_ = Xaml::VerticalAlignment::Stretch;
    double width_;
    double height_;
    std::int32_t row_ = 0, column_ = 0, rowSpan_ = 1, columnSpan_ = 1;
    bool loadingRaised_ = false;
    bool loadedRaised_ = false;
};

}  // namespace Windows::UI::Xaml
