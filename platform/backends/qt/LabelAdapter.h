#pragma once

// A TextBlock as a plain-text, word-wrapping QLabel whose accessible name is its text.

#include <QLabel>

#include "platform/backends/qt/ElementAdapter.h"
#include "platform/ui/xaml/controls/TextBlock.h"

namespace Backends::Widgets {

class LabelAdapter final : public ElementAdapter {
  public:
    explicit LabelAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::Controls::TextBlock> block);

    void ShowAll() override;
    void Changed(Windows::UI::Xaml::ElementProperty property) override;

  private:
    LabelAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::Controls::TextBlock> block,
                 QLabel* label);
    void ShowText();

    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::TextBlock> block_;
    QLabel* label_;
};

}  // namespace Backends::Widgets
