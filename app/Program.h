#pragma once

#include <vector>

#include "platform/foundation/String.h"

namespace Vantorel {

// The entry class: Main hands the platform the callback that creates the application object
// and waits in Application::Start until the app ends.
class Program {
  public:
    Program() = delete;
    static void Main(const std::vector<Windows::Foundation::hstring>& args);
};

}  // namespace Vantorel
