#pragma once

// Every call this backend makes on the bus is bounded by one of these.

#include <chrono>

namespace Backends::Bluez {

// Questions the bus and BlueZ answer at once: AddMatch, GetNameOwner, GetManagedObjects.
inline constexpr std::chrono::milliseconds kCallTimeout{5000};
// ConnectProfile: paging the phone (BlueZ's own page time-out is about 5 s), the SDP search and
// setting up the A2DP stream. When it passes, the opening ends as timed out and is cancelled.
inline constexpr std::chrono::milliseconds kOpenTimeout{15000};
// DisconnectProfile from Close: the device's next opening waits at most this long for its answer.
inline constexpr std::chrono::milliseconds kCloseTimeout{3000};
// DisconnectProfile that cancels an opening given up on; nothing waits for its answer.
inline constexpr std::chrono::milliseconds kCancelTimeout{5000};

struct BluezTimeouts {
    std::chrono::milliseconds call = kCallTimeout;
    std::chrono::milliseconds open = kOpenTimeout;
    std::chrono::milliseconds close = kCloseTimeout;
    std::chrono::milliseconds cancel = kCancelTimeout;
};

}  // namespace Backends::Bluez
