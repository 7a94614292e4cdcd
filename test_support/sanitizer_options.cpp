// The sanitizers' settings, compiled into every program of a sanitized build (the tests and
// the programs they start), so that they hold however a program is started: CTest, a shell,
// or a test running a built tool. The runtimes ask for these functions at start-up; an
// environment variable, where one is set, still adds to them.

extern "C" {

// The runtime's __tls_get_addr interceptor (as in GCC 12 and clang 14) takes a thread's
// dynamic TLS block for one with the header glibc gave such blocks before 2.25 whenever the
// block happens to start at that header's size past a page boundary, and reads the two words
// before it as the block's address and size. Qt's plugins (print support, picture formats)
// are loaded with dynamic TLS, so at exit LeakSanitizer's tracer follows that garbage and
// dies with "Tracer caught signal 11" instead of reporting. Without the interceptor the
// blocks are ordinary heap memory reachable from the thread's descriptor, so the leak scan at
// exit stays complete.
const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Leaks inside system libraries that Qt loads once per process and keeps until exit: the
// font configuration, the session bus and the GLib main loop behind them. They are not
// Kestrow's to free.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n";
}

// A finding ends the program with its stack, so no test can pass over one.
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
