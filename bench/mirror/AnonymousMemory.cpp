#include "bench/mirror/AnonymousMemory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace Vantorel::Bench {

std::int64_t AnonymousBytesAfterTrim() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "RssAnon:") {
            std::int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

}  // namespace Vantorel::Bench
