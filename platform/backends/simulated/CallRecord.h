#pragma once

// One entry of the simulated backend's call log: which operation the platform called, for
// which device, on which connection object.

#include <cstdint>
#include <ostream>

#include "platform/foundation/String.h"

namespace Backends::Simulated {

enum class Call { TryCreate, Start, Open, Close, State };

// Connection objects are numbered 1, 2, 3, … in the order TryCreateConnection made them;
// 0 stands for "no connection" (a TryCreate that gave none).
using ConnectionSerial = std::uint64_t;

struct CallRecord {
    Call call;
    Windows::Foundation::hstring deviceId;
    ConnectionSerial connection = 0;

    friend bool operator==(const CallRecord&, const CallRecord&) = default;
};

inline const char* ToString(Call call) {
    switch (call) {
        case Call::TryCreate:
            return "TryCreate";
        case Call::Start:
            return "Start";
        case Call::Open:
            return "Open";
        case Call::Close:
            return "Close";
        case Call::State:
            return "State";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, Call call) {
    return out << ToString(call);
}

inline std::ostream& operator<<(std::ostream& out, const CallRecord& record) {
    return out << '{' << record.call << ", \"" << Windows::Foundation::ToUtf8(record.deviceId)
               << "\", #" << record.connection << '}';
}

}  // namespace Backends::Simulated
