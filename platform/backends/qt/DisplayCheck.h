#pragma once

// Starting Qt where no window can be shown. Qt's display platforms (xcb, wayland) end the
// process with an abort inside QApplication's constructor when they find no display; the
// program says instead, in one sentence on standard error, that it cannot open its window, and
// exits with status 1.

#include <QApplication>
#include <memory>
#include <string>

namespace Backends::Widgets {

// Why no window can be shown, or empty when it may: Qt would pick a display platform (the
// `-platform` argument, else QT_QPA_PLATFORM, else Qt's default) and no display is named for
// it (DISPLAY for xcb, WAYLAND_DISPLAY for wayland, either for the default).
std::string MissingDisplay(int argc, char** argv);

// Creates the QApplication. Should its platform still fail to start (a display that is named
// but does not answer), the process ends there with that sentence and status 1. Qt's own
// platform messages meanwhile are held back and passed on once the platform is up.
std::unique_ptr<QApplication> CreateApplicationOrExit(int& argc, char** argv);

}  // namespace Backends::Widgets
