/*
 * Shows the text of the button's content on the widget and sends a click back to the element
 * through its dispatcher.
 */
#include "platform/backends/qt/ButtonAdapter.h"

#include "platform/backends/qt/QtText.h"
#include "platform/backends/qt/UserAction.h"

namespace Backends::Widgets {

using Windows::Foundation::Ref;
using Windows::UI::Xaml::ElementProperty;
using Windows::UI::Xaml::UIElement;
using Windows::UI::Xaml::Controls::ButtonBase;

ButtonAdapter::ButtonAdapter(Ref<ButtonBase> button)
    : ButtonAdapter(std::move(button), new PressButton) {}

// Bases are initialised before members, so the base gets its copy of `button` before button_ moves
// from it.
ButtonAdapter::ButtonAdapter(Ref<ButtonBase> button, QPushButton* widget)
    : ElementAdapter(button, widget), button_(std::move(button)), widget_(widget) {
    // The lambda holds its own reference to the button and nothing of this adapter, so a queued
    // press doesn't need the adapter.
    QObject::connect(widget_, &QPushButton::clicked, widget_, [target = button_] {
        PostUserAction(target->Dispatcher(), [target] { target->Press(); });
    });
}

void ButtonAdapter::ShowAll() {
    ShowCaption();
}

void ButtonAdapter::Changed(ElementProperty property) {
    if (property == ElementProperty::Content)
        ShowCaption();
}

void ButtonAdapter::PartChanged(UIElement&) {
    ShowCaption();
}

void ButtonAdapter::ShowCaption() {
    const QString text = ContentText(button_->Content());
    widget_->setText(ButtonCaption(text));
    widget_->setAccessibleName(text);
}

}  // namespace Backends::Widgets
