/*
 * Decides before Qt starts whether a display is named, and guards the start itself. MissingDisplay
 * only reads the arguments and the environment and returns a sentence or an empty string.
 * CreateApplicationOrExit swaps in a message handler while QApplication is constructed; the
 * handler collects messages in the list behind Held(), or ends the process on a fatal one.
 */
#include "platform/backends/qt/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace Backends::Widgets {

namespace {

// An unset variable and an empty one both come back as "", so callers needn't handle null.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platform Qt will try: what the arguments or the environment name, else its default.
std::string PlatformName(int argc, char** argv) {
    // Stopping at i + 1 < argc means a trailing "-platform" without a value is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "-platform")
            return argv[i + 1];
    return Environment("QT_QPA_PLATFORM");
}

// A substring search, so a list such as "wayland;xcb" names both platforms.
bool Names(const std::string& platforms, std::string_view name) {
    return platforms.find(name) != std::string::npos;
}

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}

void HoldPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string display = Environment("DISPLAY");
        const std::string wayland = Environment("WAYLAND_DISPLAY");
        std::fprintf(stderr,
                     "vantorel: cannot open the window: no display could be opened "
                     "(DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\").\n",
                     display.c_str(), wayland.c_str());
        // _Exit needn't flush C streams and runs no destructors or exit handlers, so the text is
        // flushed first and the half-built QApplication is left alone.
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    Held().push_back({type, context.category ? context.category : "", text});
}

}  // namespace

std::string MissingDisplay(int argc, char** argv) {
    const std::string platform = PlatformName(argc, argv);
    const bool x11 = !Environment("DISPLAY").empty();
    const bool wayland = !Environment("WAYLAND_DISPLAY").empty();
    bool missing = false;
    // With "wayland;xcb" and only DISPLAY set, the xcb term is satisfied and nothing is missing;
    // with "xcb" and only WAYLAND_DISPLAY set, it is. Another platform, such as "offscreen",
    // leaves `missing` false.
    if (platform.empty())
        missing = !x11 && !wayland;
    else if (Names(platform, "xcb") || Names(platform, "wayland"))
        missing = !(Names(platform, "xcb") && x11) && !(Names(platform, "wayland") && wayland);
    if (!missing)
        return {};
    return "cannot open the window: no display is set (DISPLAY and WAYLAND_DISPLAY are empty; "
           "QT_QPA_PLATFORM=offscreen runs without one).";
}

std::unique_ptr<QApplication> CreateApplicationOrExit(int& argc, char** argv) {
    Held().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&HoldPlatformMessages);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // Replayed only after the previous handler is back; under the holding one, each message would
    // be appended to the list being walked.
    for (const HeldMessage& message : Held()) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    Held().clear();
    return application;
}

}  // namespace Backends::Widgets
