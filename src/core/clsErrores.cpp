#include "core/clsErrores.h"

#include "core/UtilidadesCarpetas.h"
#include "core/VersionPrograma.h"

#include <QApplication>
#include <QThread>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <mutex>
#include <thread>

clsErrores glbErrores;

namespace {

constexpr qint64 TamanoMaximoLog = 100000;
constexpr qsizetype CaracteresAntesDeTruncar = 80000;
const char* const FinLinea = "\r\n";

// The main thread's procedure stack is the object's own; a worker thread (a
// step run beside the window) keeps one of its own. Errors are captured and
// logged under this lock.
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
    pila_.nombres.assign(std::size_t(std::max(0, n + 3)), QString());
}

clsErrores::Pila& clsErrores::pila() {
    if (enHiloPrincipal()) return pila_;
    thread_local Pila delHilo;
    if (delHilo.nombres.size() != pila_.nombres.size()) {
        delHilo.nombres.assign(pila_.nombres.size(), QString());
        delHilo.nivel = 0;
    }
    return delHilo;
}

const clsErrores::Pila& clsErrores::pila() const {
    return const_cast<clsErrores*>(this)->pila();
}

QStringList clsErrores::PilaActual() const {
    QStringList nombres;
    const Pila& p = pila();
    for (int i = 1; i <= p.nivel && i < int(p.nombres.size()); ++i) nombres << p.nombres[std::size_t(i)];
    return nombres;
}

void clsErrores::heredarPila(const QStringList& nombres) {
    Pila& p = pila();
    std::fill(p.nombres.begin(), p.nombres.end(), QString());
    p.nivel = 0;
    for (const QString& n : nombres) Push(n);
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
    Pila& p = pila();
    ++p.nivel;
    if (p.nivel <= max_ && p.nivel < int(p.nombres.size())) p.nombres[std::size_t(p.nivel)] = nombre;
}

void clsErrores::Pop() {
    Pila& p = pila();
    if (p.nivel <= max_ && p.nivel >= 0 && p.nivel < int(p.nombres.size()))
        p.nombres[std::size_t(p.nivel)].clear();
    if (p.nivel > 0) --p.nivel;
}

QString clsErrores::nombreEnNivel() const {
    const Pila& p = pila();
    if (p.nivel >= 0 && p.nivel <= max_ && p.nivel < int(p.nombres.size()))
        return p.nombres[std::size_t(p.nivel)];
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
    const Pila& p = pila();
    for (std::size_t i = 0; i < p.nombres.size(); ++i) {
        if (p.nombres[i].isEmpty()) continue;
        e += QStringLiteral("%1").arg(int(i), 2, 10, QLatin1Char('0')) +
             QString(int(2 * i), QLatin1Char(' ')) + p.nombres[i] + FinLinea;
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
