/*
 * Defines event arguments that carry no data beyond a runtime class name, and the sender-and-args
 * handler signature that Loaded and Click share.
 */
#pragma once

#include <functional>

#include "platform/foundation/Object.h"

namespace Windows::UI::Xaml {

class RoutedEventArgs : public virtual Foundation::Object {
  public:
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.RoutedEventArgs";
    }
};

using RoutedEventHandler = std::function<void(const Foundation::Ref<Foundation::Object>& sender,
                                              const Foundation::Ref<RoutedEventArgs>& e)>;

}  // namespace Windows::UI::Xaml
