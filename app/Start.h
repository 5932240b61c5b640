#pragma once

// The start of the program on the starting thread: the thread is initialised for the runtime
// in the multithreaded apartment, then Program::Main runs.

namespace Vantorel {

// Raises an Error naming "RoInitialize" with its result code when initialisation fails;
// Program::Main is then not called.
void StartProgram(int argc, char** argv);

// StartProgram for a process's main: reports a failed start on standard error and gives the
// exit status.
int RunProgram(int argc, char** argv);

}  // namespace Vantorel
