// The sanitizer runtimes look these up when the program starts.

extern "C" {

// Leaks inside system libraries, never Pictavo's own.
__attribute__((visibility("default"), used)) const char *__lsan_default_options()
{
    return "suppressions=" PICTAVO_LEAK_SUPPRESSIONS ":print_suppressions=0";
}

__attribute__((visibility("default"), used)) const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}
}
