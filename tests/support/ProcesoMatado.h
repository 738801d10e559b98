#pragma once

// A program killed half-way, as a user's kill -9 leaves it: the test forks,
// the child runs the program's own path and kills itself (SIGKILL) at the
// point the test chose; the parent may keep it unreaped (a zombie: its pid
// still exists) while it looks at what the child left behind.

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ProcesoMatado {

// Kills the calling process, as kill -9 does.
[[noreturn]] inline void matar() {
    ::raise(SIGKILL);
    ::_exit(3);
}

// Runs `trabajo` in a child process; returns its pid (-1 when it cannot be
// made). A child that ends without being killed exits with 0, or 1 after an
// exception: never back into the test.
inline pid_t lanzar(const std::function<void()>& trabajo) {
    const pid_t hijo = ::fork();
    if (hijo != 0) return hijo;
    int salida = 0;
    try {
        trabajo();
    } catch (...) {
        salida = 1;
    }
    ::_exit(salida);
}

// Waits until the child has ended, leaving it unreaped; true when SIGKILL
// ended it where the test chose. A child still running after `segundos` is
// stuck: it is killed, and the answer is false.
inline bool esperarSinRecoger(pid_t hijo, int segundos = 60) {
    for (int i = 0; i < segundos * 100; ++i) {
        siginfo_t info{};
        if (::waitid(P_PID, id_t(hijo), &info, WEXITED | WNOWAIT | WNOHANG) != 0) return false;
        if (info.si_pid == hijo) return info.si_code == CLD_KILLED && info.si_status == SIGKILL;
        ::usleep(10000);
    }
    ::kill(hijo, SIGKILL);
    return false;
}

// Reaps the child (ended); true when SIGKILL ended it.
inline bool recoger(pid_t hijo) {
    int estado = 0;
    return ::waitpid(hijo, &estado, 0) == hijo && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

// Reaps the child when the scope ends, however the test ends.
struct Recogida {
    pid_t hijo;
    ~Recogida() {
        if (hijo > 0) ::waitpid(hijo, nullptr, 0);
    }
};

} // namespace ProcesoMatado
