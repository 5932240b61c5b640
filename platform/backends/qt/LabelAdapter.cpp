/*
 * Passes the TextBlock's text to the label, once in full and again on each change of Text; other
 * properties are ignored here.
 */
#include "platform/backends/qt/LabelAdapter.h"

#include "platform/backends/qt/QtText.h"

namespace Backends::Widgets {

using Windows::Foundation::Ref;
using Windows::UI::Xaml::ElementProperty;
using Windows::UI::Xaml::Controls::TextBlock;

LabelAdapter::LabelAdapter(Ref<TextBlock> block)
    : LabelAdapter(std::move(block), new StatusLabel) {}

// `block` is copied into the base first and only then moved into block_.
LabelAdapter::LabelAdapter(Ref<TextBlock> block, StatusLabel* label)
    : ElementAdapter(block, label), block_(std::move(block)), label_(label) {}

void LabelAdapter::ShowAll() {
    ShowText();
}

void LabelAdapter::Changed(ElementProperty property) {
    if (property == ElementProperty::Text)
        ShowText();
}

void LabelAdapter::ShowText() {
    label_->ShowText(ToQString(block_->Text()));
}

}  // namespace Backends::Widgets
