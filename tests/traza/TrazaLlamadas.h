#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <optional>
#include <unistd.h>

// The system calls that write, flush, rename and remove files, read from this
// very process under strace while a test runs a save.
class TrazaLlamadas {
public:
    // One call: its name, the file it acts on (the source of a rename) and,
    // for a rename, where the file goes.
    struct Llamada {
        QString nombre;
        QString ruta;
        QString destino;
        QString descriptor = {}; // "/proc/self/fd/N" for a call on a descriptor
    };

    static bool disponible() { return !QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty(); }

    // Starts tracing; true once strace holds every thread of the process.
    bool empezar() {
        registro_ = dir_.filePath(QStringLiteral("traza.txt"));
        strace_.start(QStringLiteral("strace"),
                      {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-s"),
                       QStringLiteral("4096"), QStringLiteral("-e"),
                       QStringLiteral("trace=write,pwrite64,writev,pwritev,copy_file_range,sendfile,fsync,fdatasync,rename,renameat,"
                                      "renameat2,unlink,unlinkat,linkat,mkdir,mkdirat"),
                       QStringLiteral("-o"), registro_, QStringLiteral("-p"), QString::number(::getpid())});
        if (!strace_.waitForStarted(5000)) return false;
        for (int i = 0; i < 500; ++i) {
            if (trazado()) return true;
            QThread::msleep(10);
        }
        return false;
    }

    // Stops tracing and reads the calls, each at the place it ended.
    QList<Llamada> terminar() {
        ::kill(pid_t(strace_.processId()), SIGINT);
        strace_.waitForFinished(10000);
        QFile f(registro_);
        QList<Llamada> r;
        if (!f.open(QIODevice::ReadOnly)) return r;
        static const QRegularExpression sinTerminar(QStringLiteral("^(\\d+)\\s+(.*) <unfinished \\.\\.\\.>$"));
        static const QRegularExpression reanudada(QStringLiteral("^(\\d+)\\s+<\\.\\.\\. \\w+ resumed>(.*)$"));
        static const QRegularExpression pid(QStringLiteral("^(\\d+)\\s+(.*)$"));
        QHash<QString, QString> pendientes;
        for (const QByteArray& bruta : f.readAll().split('\n')) {
            const QString linea = QString::fromUtf8(bruta);
            QString llamada;
            if (const auto m = sinTerminar.match(linea); m.hasMatch()) {
                pendientes.insert(m.captured(1), m.captured(2));
                continue;
            }
            if (const auto m = reanudada.match(linea); m.hasMatch())
                llamada = pendientes.take(m.captured(1)) + m.captured(2);
            else if (const auto m = pid.match(linea); m.hasMatch())
                llamada = m.captured(2);
            else
                llamada = linea;
            if (const std::optional<Llamada> l = leer(llamada)) r.append(*l);
        }
        // A file made without a name (O_TMPFILE) and then linked in under one
        // is the same file: its writes and flushes are given that name.
        QHash<QString, QString> descriptores; // "/proc/self/fd/N" -> the file behind it
        for (qsizetype i = 0; i < r.size(); ++i) {
            if (r[i].nombre != QLatin1String("enlace")) {
                if (!r[i].descriptor.isEmpty()) descriptores.insert(r[i].descriptor, r[i].ruta);
                continue;
            }
            const QString anonimo = descriptores.value(r[i].ruta);
            for (qsizetype j = 0; j < i; ++j)
                if (!anonimo.isEmpty() && r[j].ruta == anonimo) r[j].ruta = r[i].destino;
        }
        return r;
    }

    // Why the last replacement of `destino` in `llamadas` does not follow the
    // order write, flush, rename, folder flush ("" when it does).
    static QString faltaEnReemplazo(const QList<Llamada>& llamadas, const QString& destino) {
        const QString d = QFileInfo(destino).absoluteFilePath();
        const QString carpeta = QFileInfo(d).absolutePath();
        qsizetype renombre = -1;
        for (qsizetype i = 0; i < llamadas.size(); ++i)
            if (llamadas[i].nombre == QLatin1String("rename") && llamadas[i].destino == d) renombre = i;
        if (renombre < 0) return QStringLiteral("nada se renombra sobre ") + d;
        const QString nuevo = llamadas[renombre].ruta;
        qsizetype ultimaEscritura = -1, volcado = -1;
        for (qsizetype i = 0; i < renombre; ++i) {
            if (llamadas[i].ruta != nuevo) continue;
            if (llamadas[i].nombre == QLatin1String("write")) ultimaEscritura = i;
            if (llamadas[i].nombre == QLatin1String("fsync")) volcado = i;
        }
        if (ultimaEscritura < 0) return QStringLiteral("no se escribe ") + nuevo;
        if (volcado < ultimaEscritura) return nuevo + QStringLiteral(" no se vuelca tras su última escritura");
        for (qsizetype i = renombre + 1; i < llamadas.size(); ++i)
            if (llamadas[i].nombre == QLatin1String("fsync") && llamadas[i].ruta == carpeta) return {};
        return QStringLiteral("la carpeta ") + carpeta + QStringLiteral(" no se vuelca tras el cambio de nombre");
    }

    // Whether the folder `carpeta` is made and then flushed in its parent ("" when it is).
    static QString faltaTrasCrear(const QList<Llamada>& llamadas, const QString& carpeta) {
        return faltaVolcadoTras(llamadas, QStringLiteral("mkdir"), carpeta);
    }

    // Whether the folder is flushed after the file `ruta` is removed ("" when it is).
    static QString faltaTrasBorrar(const QList<Llamada>& llamadas, const QString& ruta) {
        return faltaVolcadoTras(llamadas, QStringLiteral("unlink"), ruta);
    }

private:
    // Whether the last call `nombre` on `ruta` is followed by a flush of the
    // folder that holds it ("" when it is).
    static QString faltaVolcadoTras(const QList<Llamada>& llamadas, const QString& nombre, const QString& ruta) {
        const QString r = QFileInfo(ruta).absoluteFilePath();
        qsizetype hecha = -1;
        for (qsizetype i = 0; i < llamadas.size(); ++i)
            if (llamadas[i].nombre == nombre && llamadas[i].ruta == r) hecha = i;
        if (hecha < 0) return QStringLiteral("no hay %1 de %2").arg(nombre, r);
        for (qsizetype i = hecha + 1; i < llamadas.size(); ++i)
            if (llamadas[i].nombre == QLatin1String("fsync") && llamadas[i].ruta == QFileInfo(r).absolutePath())
                return {};
        return QStringLiteral("la carpeta no se vuelca tras %1 de %2").arg(nombre, r);
    }

    bool trazado() const {
        QFile s(QStringLiteral("/proc/self/status"));
        if (!s.open(QIODevice::ReadOnly)) return false;
        for (const QByteArray& l : s.readAll().split('\n'))
            if (l.startsWith("TracerPid:")) return l.mid(10).trimmed() != "0";
        return false;
    }

    static QString ruta(const QString& r) { return QFileInfo(r).absoluteFilePath(); }

    // One finished call that succeeded, as a Llamada.
    static std::optional<Llamada> leer(const QString& l) {
        static const QRegularExpression escritura(
            QStringLiteral("^(?:write|pwrite64|writev|pwritev)\\((\\d+)<([^>]*)>.*\\)\\s+=\\s+\\d+"));
        static const QRegularExpression copia(QStringLiteral(
            "^(?:copy_file_range\\(\\d+<[^>]*>[^,]*, [^,]*, |sendfile\\()(\\d+)<([^>]*)>.*\\)\\s+=\\s+\\d+"));
        static const QRegularExpression volcado(
            QStringLiteral("^(?:fsync|fdatasync)\\((\\d+)<([^>]*)>.*\\)\\s+=\\s+0"));
        static const QRegularExpression enlace(QStringLiteral(
            "^linkat\\((?:AT_FDCWD(?:<[^>]*>)?, )?\"(/proc/self/fd/\\d+)\", (?:AT_FDCWD(?:<[^>]*>)?, )?\"([^\"]*)\"[^)]*\\)\\s+=\\s+0"));
        static const QRegularExpression renombre(QStringLiteral(
            "^rename(?:at2?)?\\((?:AT_FDCWD(?:<[^>]*>)?, )?\"([^\"]*)\", (?:AT_FDCWD(?:<[^>]*>)?, )?\"([^\"]*)\"[^)]*\\)\\s+=\\s+0"));
        static const QRegularExpression borrado(
            QStringLiteral("^unlink(?:at)?\\((?:AT_FDCWD(?:<[^>]*>)?, )?\"([^\"]*)\"[^)]*\\)\\s+=\\s+0"));
        const auto descriptor = [](const QString& n) { return QStringLiteral("/proc/self/fd/") + n; };
        if (const auto m = escritura.match(l); m.hasMatch())
            return Llamada{QStringLiteral("write"), ruta(m.captured(2)), {}, descriptor(m.captured(1))};
        static const QRegularExpression carpeta(
            QStringLiteral("^mkdir(?:at)?\\((?:AT_FDCWD(?:<[^>]*>)?, )?\"([^\"]*)\"[^)]*\\)\\s+=\\s+0"));
        if (const auto m = carpeta.match(l); m.hasMatch())
            return Llamada{QStringLiteral("mkdir"), ruta(m.captured(1)), {}};
        if (const auto m = copia.match(l); m.hasMatch())
            return Llamada{QStringLiteral("write"), ruta(m.captured(2)), {}, descriptor(m.captured(1))};
        if (const auto m = volcado.match(l); m.hasMatch())
            return Llamada{QStringLiteral("fsync"), ruta(m.captured(2)), {}, descriptor(m.captured(1))};
        if (const auto m = enlace.match(l); m.hasMatch())
            return Llamada{QStringLiteral("enlace"), m.captured(1), ruta(m.captured(2))};
        if (const auto m = renombre.match(l); m.hasMatch())
            return Llamada{QStringLiteral("rename"), ruta(m.captured(1)), ruta(m.captured(2))};
        if (const auto m = borrado.match(l); m.hasMatch())
            return Llamada{QStringLiteral("unlink"), ruta(m.captured(1)), {}};
        return std::nullopt;
    }

    QTemporaryDir dir_;
    QString registro_;
    QProcess strace_;
};
