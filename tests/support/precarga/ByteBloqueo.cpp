// Loaded ahead of an outside program of the engine (LD_PRELOAD, with the
// offset in KV_BYTE_BLOQUEO): moves the engine's pending byte, and with it
// its lock page, before the program opens any file, as a test moves it in
// its own process. The stock client then reads a file written that way.

#include <cstdlib>
#include <dlfcn.h>

namespace {

constexpr int kControlByteBloqueo = 11; // SQLITE_TESTCTRL_PENDING_BYTE

__attribute__((constructor)) void moverByteBloqueo() {
    const char* valor = std::getenv("KV_BYTE_BLOQUEO");
    if (!valor || !*valor) return;
    using Control = int (*)(int, ...);
    auto control = reinterpret_cast<Control>(dlsym(RTLD_DEFAULT, "sqlite3_test_control"));
    if (control) control(kControlByteBloqueo, unsigned(std::strtoul(valor, nullptr, 0)));
}

} // namespace
