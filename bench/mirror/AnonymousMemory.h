#pragma once

// The process's anonymous resident memory, after the allocator has given back what it can, so
// that two readings compare what the program itself still holds.

#include <cstdint>

namespace Vantorel::Bench {

std::int64_t AnonymousBytesAfterTrim();

}  // namespace Vantorel::Bench
