// Under LeakSanitizer: Mesa's EGL and software drivers keep a few blocks for
// the life of the process (a bare SDL program that opens and closes a context
// shows them too). They are not ours; suppress them by module. The
// modules are pinned so that their frames still have names when the leak
// check runs at exit, after SDL has unloaded them. Linked into the game and
// into the tests that draw, so both report only our own leaks.
#if defined(__SANITIZE_ADDRESS__)
#define ARENA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(ARENA_ADDRESS_SANITIZER)
#include <dlfcn.h>

#include <initializer_list>

namespace {
[[maybe_unused]] const bool g_pinned = [] {
    for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    return true;
}();
} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}
#endif
