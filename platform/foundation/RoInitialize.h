#pragma once

// Initialises the calling thread for the runtime. Per thread: the first call gives S_OK, a call
// with the same type again S_FALSE, a call with the other type RPC_E_CHANGED_MODE.

#include <cstdint>

#include "platform/foundation/Error.h"

namespace Windows::Foundation {

enum class RO_INIT_TYPE : std::int32_t { RO_INIT_SINGLETHREADED = 0, RO_INIT_MULTITHREADED = 1 };

HResult RoInitialize(RO_INIT_TYPE initType) noexcept;

// Tests: makes the next RoInitialize calls on any thread give `result` (S_OK restores the
// normal behaviour).
void SetRoInitializeResultForTesting(HResult result) noexcept;

}  // namespace Windows::Foundation
