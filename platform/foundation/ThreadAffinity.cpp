/*
 * Prints the function, file and line of the offending call to standard error, then aborts, so a
 * failed check never returns.
 */
#include "platform/foundation/ThreadAffinity.h"

#include <cstdio>
#include <cstdlib>

namespace Windows::Foundation {

void ReportWrongThread(const std::source_location& where) noexcept {
    std::fprintf(stderr, "vantorel: %s called from the wrong thread (%s:%u)\n",
                 where.function_name(), where.file_name(), static_cast<unsigned>(where.line()));
    std::abort();
}

}  // namespace Windows::Foundation
