#pragma once

namespace Vantorel {

// Makes the app's packaged resources (its page markup, embedded in the binary) known to the
// platform. The host calls it once, before the program starts.
void RegisterPackageResources();

}  // namespace Vantorel
