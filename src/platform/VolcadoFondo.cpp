#include "platform/VolcadoFondo.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace VolcadoFondo {

namespace {

struct Volcado {
    std::thread hilo;
    std::atomic<bool> hecho{false};
};

class Volcados {
public:
    ~Volcados() {
        for (auto& v : lista_)
            if (v->hilo.joinable()) v->hilo.join();
    }
    void iniciar(int fd) {
        const std::lock_guard<std::mutex> l(m_);
        // The finished ones go; the others are left to end.
        for (auto it = lista_.begin(); it != lista_.end();) {
            if ((*it)->hecho.load()) {
                (*it)->hilo.join();
                it = lista_.erase(it);
            } else {
                ++it;
            }
        }
        auto v = std::make_unique<Volcado>();
        Volcado* p = v.get();
        try {
            p->hilo = std::thread([fd, p] {
                ::syncfs(fd);
                ::close(fd);
                p->hecho = true;
            });
        } catch (const std::system_error&) {
            ::close(fd); // no thread: the commits flush the file as always
            return;
        }
        lista_.push_back(std::move(v));
    }

private:
    std::mutex m_;
    std::vector<std::unique_ptr<Volcado>> lista_;
};

Volcados& volcados() {
    static Volcados v;
    return v;
}

} // namespace

void iniciar(const QString& ruta) {
    // The file system is flushed through the company's folder, never through
    // a descriptor of the company itself: closing one would drop the
    // engine's locks on it.
    const int fd = ::open(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // nothing to gain: the commits flush it as always
    volcados().iniciar(fd);
}

} // namespace VolcadoFondo
