#pragma once

// A TextBlock as a StatusLabel: plain text, word-wrapped, in the window's direction, exposed
// and announced as a status line. Every TextBlock that gets a widget of its own is one: list
// rows and button captions are shown by their list and button.

#include "platform/backends/qt/StatusLabel.h"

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
                 StatusLabel* label);
    void ShowText();

    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::TextBlock> block_;
    StatusLabel* label_;
};

}  // namespace Backends::Widgets
