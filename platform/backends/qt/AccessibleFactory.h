#pragma once

// Installs, once per process, the accessible interfaces this backend gives its own widgets:
// StatusLabelAccessible for a StatusLabel and a window role for the ViewWindow (a plain
// QWidget would be reported as a filler). Qt asks installed factories before its own, so these
// replace the defaults for exactly these widgets. UI thread.

namespace Backends::Widgets {

void InstallAccessibleFactory();

}  // namespace Backends::Widgets
