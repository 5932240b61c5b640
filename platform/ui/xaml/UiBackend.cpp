#include "platform/ui/xaml/UiBackend.h"

#include <mutex>

namespace Windows::UI::Xaml {

namespace {
std::mutex gMutex;
std::shared_ptr<IUiBackend> gBackend;
}  // namespace

void InstallUiBackend(std::shared_ptr<IUiBackend> backend) {
    std::lock_guard lock(gMutex);
    gBackend = std::move(backend);
}

std::shared_ptr<IUiBackend> InstalledUiBackend() {
    std::lock_guard lock(gMutex);
    return gBackend;
}

}  // namespace Windows::UI::Xaml
