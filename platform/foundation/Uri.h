#pragma once

#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::Foundation {

// An absolute URI such as "ms-appx:///MainPage.xaml". Only what the platform reads is kept.
class Uri final : public Object {
  public:
    explicit Uri(hstring text) : text_(std::move(text)) {}
    const hstring& AbsoluteUri() const { return text_; }
    const char* GetRuntimeClassName() const noexcept override { return "Windows.Foundation.Uri"; }

  private:
    hstring text_;
};

}  // namespace Windows::Foundation
