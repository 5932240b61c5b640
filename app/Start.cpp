/*
 * Prepares the thread, converts the process's arguments to runtime strings for Program::Main, and
 * turns a thrown Error into a failure status.
 */
#include "app/Start.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Program.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RoInitialize.h"

namespace Vantorel {

using namespace Windows::Foundation;

void StartProgram(int argc, char** argv) {
    const HResult result = RoInitialize(RO_INIT_TYPE::RO_INIT_MULTITHREADED);
    // RPC_E_CHANGED_MODE means that the thread already has an apartment of the other kind; the
    // program carries on in that one.
    if (!Succeeded(result) && result != HResults::RPC_E_CHANGED_MODE)
        throw Error(result, "RoInitialize failed with " + FormatHResult(result) + ".");

    std::vector<hstring> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        args.push_back(FromUtf8(argv[i]));
    Program::Main(args);
}

int RunProgram(int argc, char** argv) {
    try {
        StartProgram(argc, argv);
    } catch (const Error& error) {
        std::fprintf(stderr, "vantorel: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace Vantorel
