#include "platform/backends/qt/LabelAdapter.h"

#include "platform/backends/qt/QtText.h"

namespace Backends::Widgets {

using Windows::Foundation::Ref;
using Windows::UI::Xaml::ElementProperty;
using Windows::UI::Xaml::Controls::TextBlock;

namespace {
QLabel* MakeLabel() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}
}  // namespace

LabelAdapter::LabelAdapter(Ref<TextBlock> block) : LabelAdapter(std::move(block), MakeLabel()) {}

LabelAdapter::LabelAdapter(Ref<TextBlock> block, QLabel* label)
    : ElementAdapter(block, label), block_(std::move(block)), label_(label) {}

void LabelAdapter::ShowAll() {
    ShowText();
}

void LabelAdapter::Changed(ElementProperty property) {
    if (property == ElementProperty::Text)
        ShowText();
}

void LabelAdapter::ShowText() {
    const QString text = ToQString(block_->Text());
    label_->setText(text);
    label_->setAccessibleName(text);
}

}  // namespace Backends::Widgets
