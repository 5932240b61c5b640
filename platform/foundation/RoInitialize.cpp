/*
 * Records, per thread, the type of the first successful initialisation and judges later calls
 * against it. A forced result, shared by all threads, takes precedence over that record.
 */
#include "platform/foundation/RoInitialize.h"

#include <atomic>
#include <optional>

namespace Windows::Foundation {

namespace {
thread_local std::optional<RO_INIT_TYPE> tApartment;
std::atomic<HResult> gForcedResult{HResults::S_OK};

bool IsKnown(RO_INIT_TYPE initType) {
    return initType == RO_INIT_TYPE::RO_INIT_SINGLETHREADED ||
           initType == RO_INIT_TYPE::RO_INIT_MULTITHREADED;
}
}  // namespace

HResult RoInitialize(RO_INIT_TYPE initType) noexcept {
    // Returns before the argument is checked or tApartment is touched, so a thread's first call
    // after the override ends can still give S_OK.
    if (const HResult forced = gForcedResult.load(std::memory_order_acquire);
        forced != HResults::S_OK)
        return forced;
    if (!IsKnown(initType))
        return HResults::E_INVALIDARG;
    if (!tApartment) {
        tApartment = initType;
        return HResults::S_OK;
    }
    return *tApartment == initType ? HResults::S_FALSE : HResults::RPC_E_CHANGED_MODE;
}

void SetRoInitializeResultForTesting(HResult result) noexcept {
    gForcedResult.store(result, std::memory_order_release);
}

}  // namespace Windows::Foundation
