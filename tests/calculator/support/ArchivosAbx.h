#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Small helpers for the converter's data files in a test folder.
namespace ArchivosAbx {

inline void escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(datos);
}

inline QByteArray lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While it lives, the file exists and may be written but cannot be read, as
// for a user without the right to read it. Root, which reads every file,
// gives up meanwhile (in this thread) the powers that pass over the file's
// permissions; everything is put back at the end.
class Ilegible {
public:
    explicit Ilegible(const QString& ruta) : ruta_(ruta), permisos_(QFile::permissions(ruta)) {
        QFile::setPermissions(ruta_, QFileDevice::WriteOwner | QFileDevice::WriteUser);
        if (::geteuid() == 0 && leer(datos_)) {
            __user_cap_data_struct menos[2] = {datos_[0], datos_[1]};
            menos[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            cambiado_ = escribir(menos);
        }
    }
    ~Ilegible() {
        if (cambiado_) escribir(datos_);
        QFile::setPermissions(ruta_, permisos_);
    }
    Ilegible(const Ilegible&) = delete;
    Ilegible& operator=(const Ilegible&) = delete;

private:
    static bool leer(__user_cap_data_struct* d) {
        __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &h, d) == 0;
    }
    static bool escribir(__user_cap_data_struct* d) {
        __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &h, d) == 0;
    }

    QString ruta_;
    QFileDevice::Permissions permisos_;
    __user_cap_data_struct datos_[2] = {};
    bool cambiado_ = false;
};

} // namespace ArchivosAbx
