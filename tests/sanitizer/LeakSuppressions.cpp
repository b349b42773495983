// Linked into every test program of the sanitizer build: LeakSanitizer reads the committed
// suppressions however the program is started (ctest, by hand, or under a debugger).

extern "C" const char* __lsan_default_options() {
    return "suppressions=" NETREL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
