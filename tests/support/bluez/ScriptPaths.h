#pragma once

// Where the fake BlueZ's files are: scripts/fake-bluez in this checkout, or the folder that
// VANTOREL_FAKE_BLUEZ_DIR names.

#include <cstdlib>
#include <string>

namespace Vantorel::Testing {

inline std::string FakeBluezDir() {
    if (const char* dir = std::getenv("VANTOREL_FAKE_BLUEZ_DIR"))
        return dir;
    std::string here = __FILE__;  // <root>/tests/support/bluez/ScriptPaths.h
    for (int up = 0; up < 4; ++up)
        here.erase(here.find_last_of('/'));
    return here + "/scripts/fake-bluez";
}

}  // namespace Vantorel::Testing
