#pragma once

// A button as a PressButton: its caption is the content's text ('&' shown, never a mnemonic),
// its accessible name the text itself; a content element's texts are followed as they change. A
// click, Space or Enter becomes ButtonBase::Press, posted to the UI thread.

#include "platform/backends/qt/ElementAdapter.h"
#include "platform/backends/qt/PressButton.h"
#include "platform/ui/xaml/controls/Button.h"

namespace Backends::Widgets {

class ButtonAdapter final : public ElementAdapter {
  public:
    explicit ButtonAdapter(
        Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ButtonBase> button);

    void ShowAll() override;
    void Changed(Windows::UI::Xaml::ElementProperty property) override;
    void PartChanged(Windows::UI::Xaml::UIElement& part) override;

  private:
    ButtonAdapter(Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ButtonBase> button,
                  QPushButton* widget);
    void ShowCaption();

    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ButtonBase> button_;
    QPushButton* widget_;
};

}  // namespace Backends::Widgets
