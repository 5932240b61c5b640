/*
 * Keeps one UI backend in a file-local slot; callers receive shared ownership, so a backend in use
 * outlives its replacement.
 */
#include "platform/ui/xaml/UiBackend.h"

#include "platform/foundation/BackendSlot.h"

namespace Windows::UI::Xaml {

namespace {
Foundation::BackendSlot<IUiBackend> gBackend;
}  // namespace

void InstallUiBackend(std::shared_ptr<IUiBackend> backend) {
    gBackend.Install(std::move(backend));
}

std::shared_ptr<IUiBackend> InstalledUiBackend() {
    return gBackend.Installed();
}

}  // namespace Windows::UI::Xaml
