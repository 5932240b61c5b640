// LeakSanitizer's suppressions for the programs that load Qt: fontconfig keeps its
// configuration for the life of the process and Qt never asks it to free it, so what it holds
// at exit is no leak of ours.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
