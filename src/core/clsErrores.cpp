#include "core/clsErrores.h"

#include "core/UtilidadesCarpetas.h"
#include "core/VersionPrograma.h"

#include <QApplication>
#include <QThread>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <mutex>
#include <thread>

clsErrores glbErrores;

namespace {

constexpr qint64 TamanoMaximoLog = 100000;
constexpr qsizetype CaracteresAntesDeTruncar = 80000;
const char* const FinLinea = "\r\n";

// The procedure stack follows the main thread only; an error handled on a
// worker thread (a step run beside the window) is logged under this lock.
const std::thread::id hiloPrincipal = std::this_thread::get_id();
bool enHiloPrincipal() { return std::this_thread::get_id() == hiloPrincipal; }
std::recursive_mutex& cerrojo() {
    static std::recursive_mutex m;
    return m;
}

QString fechaHoraPorDefecto() {
    const QLocale loc;
    const QDateTime ahora = QDateTime::currentDateTime();
    return loc.toString(ahora.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           loc.toString(ahora.time(), QLocale::LongFormat);
}

} // namespace

clsErrores::clsErrores() { setMaxProcStackItems(20); }

void clsErrores::setMaxProcStackItems(int n) {
    max_ = n;
    pila_.assign(std::size_t(std::max(0, n + 3)), QString());
}

QString clsErrores::Destination() const {
    static bool buscando = false; // DirLocalData logs its own failures through here
    if (destino_.isEmpty() && !buscando) {
        buscando = true;
        try {
            destino_ = Utilidades::DirLocalData() + QStringLiteral("/Errores.log");
        } catch (...) {
        }
        buscando = false;
    }
    return destino_;
}

void clsErrores::Push(const QString& nombre) {
    if (!enHiloPrincipal()) return;
    ++nivel_;
    if (nivel_ <= max_ && nivel_ < int(pila_.size())) pila_[std::size_t(nivel_)] = nombre;
}

void clsErrores::Pop() {
    if (!enHiloPrincipal()) return;
    if (nivel_ <= max_ && nivel_ >= 0 && nivel_ < int(pila_.size()))
        pila_[std::size_t(nivel_)].clear();
    if (nivel_ > 0) --nivel_;
}

QString clsErrores::nombreEnNivel() const {
    if (nivel_ >= 0 && nivel_ <= max_ && nivel_ < int(pila_.size()))
        return pila_[std::size_t(nivel_)];
    return QString();
}

KvError clsErrores::desdeExcepcion(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const KvError& k) {
        return k;
    } catch (const std::bad_alloc&) {
        return KvError(7, QStringLiteral("Kavrelo"), QStringLiteral("Memoria insuficiente"));
    } catch (const std::exception& x) {
        return KvError(5, QStringLiteral("Kavrelo"), QString::fromUtf8(x.what()));
    } catch (...) {
        return KvError(5, QStringLiteral("Kavrelo"), QStringLiteral("Error desconocido"));
    }
    return KvError(0, QString(), QString());
}

namespace {
// An error raised again by Relanzar: it is in the log already.
class ErrorRegistrado : public KvError {
public:
    explicit ErrorRegistrado(const KvError& e) : KvError(e) {}
};

bool yaRegistrado(std::exception_ptr e) {
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const ErrorRegistrado&) {
        return true;
    } catch (...) {
    }
    return false;
}
} // namespace

void clsErrores::Relanzar() const {
    const std::lock_guard<std::recursive_mutex> bloqueo(cerrojo());
    throw ErrorRegistrado(ErrorActual());
}

void clsErrores::ManejoError() {
    const std::exception_ptr e = std::current_exception();
    capturar(desdeExcepcion(e), !yaRegistrado(e));
}

void clsErrores::ManejoError(const KvError& error) {
    capturar(error, true);
}

void clsErrores::capturar(const KvError& error, bool escribir) {
    const std::lock_guard<std::recursive_mutex> bloqueo(cerrojo());
    numero_ = error.numero();
    fuente_ = error.fuente();
    linea_ = error.linea();
    descripcion_ = error.descripcion();
    procedimiento_ = nombreEnNivel();
    try {
        // The pointer belongs to the window's thread; a worker's error leaves it.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
            QThread::currentThread() == QCoreApplication::instance()->thread()) {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        }
        if (escribir) EscribirLog();
    } catch (...) {
    }
}

void clsErrores::EscribirLog() {
    QString e;
    e += QString(20, QLatin1Char('=')) + FinLinea;
    e += QStringLiteral("Fecha = ") + fechaHoraPorDefecto() + FinLinea;
    e += QStringLiteral("Kavrelo Version:") + VersionPrograma::texto() + FinLinea;
    e += QStringLiteral("ErrorNumber = ") + QString::number(numero_) + FinLinea;
    e += QStringLiteral("ErrorDescription = ") + descripcion_.left(255) + FinLinea;
    e += QStringLiteral("ErrorSource = ") + fuente_ + FinLinea;
    e += QStringLiteral("ErrorLine = ") + QString::number(linea_) + FinLinea;
    e += QStringLiteral("Procedimiento = ") + procedimiento_ + FinLinea;
    e += QStringLiteral("PilaLlamadas = ");
    for (std::size_t i = 0; i < pila_.size(); ++i) {
        if (pila_[i].isEmpty()) continue;
        e += QStringLiteral("%1").arg(int(i), 2, 10, QLatin1Char('0')) +
             QString(int(2 * i), QLatin1Char(' ')) + pila_[i] + FinLinea;
    }
    e += FinLinea;

    QFile f(Destination());
    if (!f.open(QIODevice::Append)) return;
    if (f.size() >= TamanoMaximoLog) return;
    f.write(e.toUtf8());
}

void clsErrores::TruncaLog() {
    try {
        QFile f(Destination());
        if (!f.open(QIODevice::ReadOnly)) return;
        const QString texto = QString::fromUtf8(f.readAll());
        f.close();
        if (texto.size() <= CaracteresAntesDeTruncar) return;
        const qsizetype n = texto.size() / 10;
        const QString nuevo = QStringLiteral("Log Truncado el ") + fechaHoraPorDefecto() +
                              FinLinea + texto.right(n);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        f.write(nuevo.toUtf8());
    } catch (...) {
    }
}
