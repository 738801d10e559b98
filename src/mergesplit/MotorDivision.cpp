#include "mergesplit/MotorDivision.h"

#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/Abreviaturas.h"
#include "database/LimpiezaEmpresa.h"
#include "mergesplit/Cuadrilla.h"
#include "mergesplit/IndicesAparte.h"
#include "platform/Collation.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/KvError.h"
#include "platform/TablaFilas.h"
#include "platform/Transaction.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QHash>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>
#include <optional>
#include <thread>
#include <utility>

namespace {

[[noreturn]] void falla(const QString& texto) { throw KvError(kvObjectError + 609, QStringLiteral("Kavrelo/Division"), texto); }

using Firma = std::vector<std::pair<int, int>>;

// Copies the file a target starts from (the template, or the model of the
// department targets, hundreds of megabytes) inside the kernel a block at a
// time: `parar` or `tambien` set cuts it short.
void copiarPlantilla(const QString& de, const QString& a, const std::atomic<bool>* parar,
                     const std::atomic<bool>* tambien) {
    struct Descriptor {
        int fd;
        ~Descriptor() {
            if (fd >= 0) ::close(fd);
        }
    };
    const Descriptor origen{::open(QFile::encodeName(de).constData(), O_RDONLY | O_CLOEXEC)};
    struct stat st {};
    off_t copiados = 0;
    if (origen.fd < 0 || ::fstat(origen.fd, &st) != 0) st.st_size = -1; // not a plain file: Qt copies it
    const Descriptor destino{st.st_size < 0 ? -1
                                            : ::open(QFile::encodeName(a).constData(),
                                                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    if (st.st_size >= 0 && destino.fd < 0) falla(QStringLiteral("No se puede crear ") + a);
    constexpr size_t Bloque = 16 * 1024 * 1024;
    while (copiados < st.st_size) {
        if ((parar && parar->load(std::memory_order_relaxed)) || (tambien && tambien->load(std::memory_order_relaxed)))
            throw ManejoFicheros::Detenido();
        const ssize_t n = ::copy_file_range(origen.fd, nullptr, destino.fd, nullptr,
                                            std::min<size_t>(Bloque, size_t(st.st_size - copiados)), 0);
        if (n <= 0) break;
        copiados += n;
    }
    if (copiados == st.st_size) return;
    // A file system without the kernel's copy: the whole file at once.
    QFile::remove(a);
    if (!QFile::copy(de, a)) falla(QStringLiteral("No se puede crear ") + a);
}

} // namespace

// One target under construction: a copy of the template beside the final
// name, with the company attached as "src", inside one transaction.
class MotorDivision::Destino {
public:
    // `plantilla`: the file the target starts from; `indexado`: it is an
    // indexed model whose indexes take the target's own rows, except those of
    // the tables in `aParte`, which are dropped and built once at the end (all
    // of them when the file is not an indexed model). Built on a worker
    // thread, `parar` set cuts the statement that runs.
    Destino(const MotorDivision& m, const QString& final, const QString& plantilla, bool indexado,
            const std::atomic<bool>* parar = nullptr, const QStringList& aParte = {},
            const QString& etiqueta = QStringLiteral("division"), const std::atomic<bool>* tambien = nullptr)
        : final_(final), trabajo_(final, etiqueta) {
        if (ManejoFicheros::BloqueoEmpresa::ocupadoPorOtro(final))
            falla(QStringLiteral("Otro programa tiene abierta la empresa ") + final);
        QFile::remove(trabajo_.ruta());
        copiarPlantilla(plantilla, trabajo_.ruta(), parar, tambien);
        QFile::setPermissions(trabajo_.ruta(), QFile::ReadOwner | QFile::WriteOwner);
        db.abrir(trabajo_.ruta());
        vigilar(parar, tambien);
        // A work file: a failure throws it away, so it needs no sync until the
        // checked replace syncs it.
        db.exec("PRAGMA synchronous = OFF");
        db.exec("PRAGMA cache_size = -262144");
        // The indexes are built at the end from rows in bulk: their sorts may
        // use helper threads.
        db.exec("PRAGMA threads = 4");
        Statement adjuntar = db.prepare("ATTACH DATABASE ? AS src KEY ?");
        adjuntar.bind(1, m.origen_.db->ruta());
        adjuntar.bindClave(2, m.origen_.clave);
        adjuntar.exec();
        adjunta_ = true;
        // The company's pages are read many times over (its indexes by day and
        // by shift): keep them in memory for the life of this target.
        db.exec("PRAGMA src.cache_size = -262144");
        db.exec("PRAGMA src.mmap_size = 1073741824");
        tx_.emplace(db);
        // A copy of the indexed model: its indexes take the target's own rows.
        if (indexado && aParte.isEmpty()) return;
        // The rows arrive in bulk: the indexes are built once at the end, in
        // order, instead of row by row.
        indices_.apartarDeTablas(indexado ? aParte : QStringList());
    }
    ~Destino() {
        tx_.reset();
        if (adjunta_) {
            try {
                db.exec("DETACH DATABASE src");
            } catch (...) {
            }
        }
    }
    Destino(const Destino&) = delete;
    Destino& operator=(const Destino&) = delete;

    // `parar` or `tambien` set cuts the statement that runs (none: nothing
    // cuts it).
    void vigilar(const std::atomic<bool>* parar, const std::atomic<bool>* tambien = nullptr) {
        if (!parar) std::swap(parar, tambien);
        if (!parar) {
            db.ponerProgreso({});
            return;
        }
        sqlite3* h = db.handle();
        db.ponerProgreso([parar, tambien, h] {
            if (parar->load(std::memory_order_relaxed) || (tambien && tambien->load(std::memory_order_relaxed)))
                sqlite3_interrupt(h);
        }, 2000);
    }
    // A target begun before its final name was settled takes it now (its
    // work file keeps the name it was made with).
    void destinar(const QString& final) {
        if (final == final_) return;
        if (ManejoFicheros::BloqueoEmpresa::ocupadoPorOtro(final))
            falla(QStringLiteral("Otro programa tiene abierta la empresa ") + final);
        final_ = final;
    }

    // Runs a statement that copies rows, with the day bounds when it has them.
    void copiar(const char* sql, std::optional<std::pair<int, int>> dias = std::nullopt) {
        Statement s = db.prepare(sql);
        if (dias) s.bindAll(dias->first, dias->second);
        s.exec();
    }
    void opciones(int primerDia) {
        db.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 1").bind(1, QString::number(primerDia)).exec();
        db.exec("UPDATE Opciones SET Valor = coalesce((SELECT s.Valor FROM src.Opciones s "
                "WHERE s.IdOpcion = Opciones.IdOpcion), Valor) WHERE IdOpcion IN (2, 3, 4)");
    }
    // Makes this file the model the targets start from: its indexes built,
    // its rows committed, its connection closed. The file lives as long as
    // this object.
    QString comoModelo() {
        construirIndices();
        tx_->commit();
        tx_.reset();
        db.exec("DETACH DATABASE src");
        adjunta_ = false;
        db.cerrar();
        return trabajo_.ruta();
    }
    // Builds the indexes, cleans and commits the target (on its worker).
    ObjetivoDivision cerrar() {
        construirIndices();
        BaseDatos::LimpiarEmpresa(db);
        ObjetivoDivision r;
        r.nombre = ManejoFicheros::NombreSinExtension(final_);
        r.turnos = db.valor("SELECT count(*) FROM Turnos").toLongLong();
        r.tipos = db.valor("SELECT count(*) FROM TiposDia").toLongLong();
        tx_->commit();
        tx_.reset();
        db.exec("DETACH DATABASE src");
        adjunta_ = false;
        db.ponerProgreso({});
        return r;
    }
    // The committed target is checked and flushed on its worker, beside the
    // others still being built, so that putting it in place is only the
    // rename. A new company has no password, even the part of one that has.
    // `parar` set cuts it short.
    void comprobar(const std::atomic<bool>& parar) {
        db.cerrar();
        ManejoFicheros::ComprobarYVolcar(trabajo_.ruta(), QByteArray(), ManejoFicheros::Comprobacion::Rapida, &parar);
    }
    // Puts the checked target in place (on the thread that runs the split):
    // `mirarParada` raises when the planner stopped the split, and then the
    // target goes with this object, its work file too. The rename itself
    // runs through `sinParada` (a stop is taken before or after it) and then
    // `hecho`. Once renamed it stays, whole, whatever comes after.
    void colocar(const std::function<void()>& mirarParada,
                 const std::function<void(const std::function<void()>&)>& sinParada,
                 const std::function<void()>& hecho) {
        ManejoFicheros::puntoInterrupcion(QStringLiteral("division"));
        mirarParada();
        ManejoFicheros::puntoInterrupcion(QStringLiteral("reemplazo"));
        sinParada([&] {
            ManejoFicheros::PonerEnSuLugar(trabajo_.ruta(), final_);
            hecho();
        });
    }

private:
    void construirIndices() { indices_.construir(); }

    QString final_;
    ManejoFicheros::ArchivoTrabajo trabajo_;

public:
    Database db; // closed before the work file goes

private:
    std::optional<Savepoint> tx_;
    IndicesAparte indices_{db}; // the template's own indexes, dropped at the start
    bool adjunta_ = false;
};

// A target begun on a worker thread while the calling thread reads the
// company: a copy of `plantilla` (its indexes built at the end) that
// `primero` fills. The piece that takes it goes on from there; otherwise it
// goes, its file too, with this object.
class MotorDivision::Anticipo {
public:
    // `etiqueta` names its work file apart from those of the other targets.
    Anticipo(const MotorDivision& m, const QString& final, const QString& plantilla, const QString& etiqueta,
             std::function<void(Destino&)> primero) {
        hilo_ = std::thread([this, &m, final, plantilla, etiqueta, primero = std::move(primero)] {
            try {
                destino_ = std::make_unique<Destino>(m, final, plantilla, false, &parar_, QStringList(), etiqueta,
                                                     &m.parado_);
                primero(*destino_);
            } catch (...) {
                error_ = std::current_exception();
            }
        });
    }
    // A stop while it is made cuts it short, and so does the planner's stop
    // of the split.
    ~Anticipo() {
        parar_ = true;
        if (hilo_.joinable()) hilo_.join();
    }
    Anticipo(const Anticipo&) = delete;
    Anticipo& operator=(const Anticipo&) = delete;
    // Waits until it is made; raises its error. Any thread may wait.
    void esperar() {
        {
            const std::lock_guard<std::mutex> l(espera_);
            if (hilo_.joinable()) hilo_.join();
        }
        if (error_) std::rethrow_exception(error_);
    }
    // The target, for a piece to go on with (its statements no longer cut
    // by this object's stop).
    std::unique_ptr<Destino> tomar() {
        esperar();
        if (destino_) destino_->vigilar(nullptr);
        return std::move(destino_);
    }

private:
    std::atomic<bool> parar_{false}; // before the target: its connection looks at it
    std::unique_ptr<Destino> destino_;
    std::exception_ptr error_;
    std::mutex espera_;
    std::thread hilo_;
};

namespace {

quint64 claveTramo(qint64 turno, qint64 tramo) {
    return (static_cast<quint64>(turno) << 32) | static_cast<quint32>(tramo);
}

// What every department target and the target "0" take as they are.
void copiarComunes(Database& db) {
    db.exec("INSERT INTO Empleados SELECT * FROM src.Empleados ORDER BY IdEmpleado");
    db.exec("INSERT INTO Cursos SELECT * FROM src.Cursos ORDER BY IdCurso");
    db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) SELECT IdEmpleado, Dia, IdTipoDia "
            "FROM src.Turnos WHERE IdTipoDia <= 4 ORDER BY IdTurno");
    db.exec("INSERT INTO DiaEmple SELECT * FROM src.DiaEmple ORDER BY IdDiaEmple");
    db.exec("INSERT INTO Festivos SELECT * FROM src.Festivos ORDER BY IdFestivo");
}

} // namespace

MotorDivision::MotorDivision(Origen origen, QString carpeta, QString plantilla)
    : origen_(std::move(origen)), carpeta_(std::move(carpeta)), plantilla_(std::move(plantilla)) {}

void MotorDivision::avanzar(int p, const QString& que) {
    mostrar(p, que);
    mirarParada();
}

void MotorDivision::mostrar(int p, const QString& que) {
    if (progreso_) progreso_(p, que);
}

void MotorDivision::sinParada(const std::function<void()>& paso, bool ultimo) {
    if (!sinParada_) {
        paso();
        return;
    }
    try {
        sinParada_(paso, ultimo);
    } catch (const ManejoFicheros::Detenido&) {
        parado_ = true;
        throw;
    }
}

void MotorDivision::mirarParada() {
    if (!parada_) return;
    try {
        parada_();
    } catch (...) {
        // Every connection of the run gives up its statement.
        parado_ = true;
        throw;
    }
}

QString MotorDivision::rutaPropia(const QString& parte) const {
    return carpeta_ + QLatin1Char('/') + Utilidades::MejoraAlDividir(origen_.nombreEmpresa + QLatin1Char('_') + parte) +
           QStringLiteral(".kvn");
}

QString MotorDivision::rutaDestino(const QString& parte) {
    QString ruta = rutaPropia(parte);
    const QString base = ruta.chopped(4);
    // Two parts whose cleaned names coincide: the later one is numbered, so
    // the earlier company stays as it was made.
    for (int i = 2; usadas_.contains(Collation::clave(ruta)); ++i)
        ruta = base + QLatin1Char('_') + QString::number(i) + QStringLiteral(".kvn");
    usadas_ << Collation::clave(ruta);
    return ruta;
}

namespace {

// The reason of a failure, logged on this thread.
QString motivoFallo(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        glbErrores.ManejoError();
        try {
            throw;
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
        }
    }
    return {};
}

} // namespace

void MotorDivision::construir(InformeDivision& inf, std::vector<Pieza>& piezas, Barra barra) {
    const std::size_t n = piezas.size();
    Cuadrilla cuadrilla; // first in, last out: the targets' connections look at its stop
    std::vector<QString> rutas(n);
    std::vector<std::unique_ptr<Destino>> destinos(n);
    std::vector<std::optional<ObjetivoDivision>> hechos(n);
    std::vector<std::optional<QString>> fallos(n);
    std::vector<bool> entregada(n, true);
    std::vector<std::size_t> orden;
    // The names in the order of the pieces, whatever order they are made in.
    for (std::size_t i = 0; i < n; ++i) {
        rutas[i] = rutaDestino(piezas[i].parte);
        if (piezas[i].vacia) continue;
        if (ManejoFicheros::MismoArchivo(rutas[i], origen_.db->ruta())) {
            fallos[i] = motivoFallo(std::make_exception_ptr(
                KvError(kvObjectError + 609, QStringLiteral("Kavrelo/Division"),
                        QStringLiteral("La empresa abierta no puede sustituirse por una de sus partes."))));
            continue;
        }
        orden.push_back(i);
        entregada[i] = false;
    }
    // The heaviest start first; all are put in place in their own order.
    std::vector<std::size_t> inicio(orden.size());
    for (std::size_t k = 0; k < inicio.size(); ++k) inicio[k] = k;
    std::stable_sort(inicio.begin(), inicio.end(), [&](std::size_t a, std::size_t b) {
        return piezas[orden[a]].peso > piezas[orden[b]].peso;
    });
    std::vector<Cuadrilla::Trabajo> trabajos;
    for (std::size_t k = 0; k < orden.size(); ++k) {
        const std::size_t i = orden[k];
        Cuadrilla::Trabajo t;
        t.obra = [&, i, k] {
            // Stopped, the target goes here, beside the others going on
            // their own workers, not one after another on the calling thread.
            struct SiParada {
                Cuadrilla& c;
                std::unique_ptr<Destino>& d;
                ~SiParada() {
                    if (c.parar()) d.reset();
                }
            } siParada{cuadrilla, destinos[i]};
            if (piezas[i].antes) piezas[i].antes(piezas[i]);
            if (piezas[i].tomar) {
                destinos[i] = piezas[i].tomar();
                destinos[i]->vigilar(&cuadrilla.senalParar());
                destinos[i]->destinar(rutas[i]);
            } else {
                destinos[i] = std::make_unique<Destino>(*this, rutas[i], piezas[i].plantilla, piezas[i].indexado,
                                                        &cuadrilla.senalParar(), piezas[i].aParte);
            }
            piezas[i].llenar(*destinos[i], [&cuadrilla, k](int pormil) {
                cuadrilla.avance(k, pormil * 9 / 10);
                cuadrilla.comprobar();
            });
            cuadrilla.comprobar();
            hechos[i] = destinos[i]->cerrar();
            destinos[i]->comprobar(cuadrilla.senalParar());
        };
        t.entrega = [&, i](std::exception_ptr error) {
            entregada[i] = true;
            if (!error) {
                try {
                    const bool ultimo = i == orden.back();
                    destinos[i]->colocar(
                        [this] { mirarParada(); },
                        [this, ultimo](const std::function<void()>& paso) { sinParada(paso, ultimo); },
                        [this, &rutas, i] { colocados_.push_back(rutas[i]); });
                } catch (const ManejoFicheros::Detenido&) {
                    throw;
                } catch (...) {
                    error = std::current_exception();
                }
            }
            destinos[i].reset(); // its work file goes
            if (error) {
                hechos[i].reset();
                fallos[i] = motivoFallo(error);
            }
        };
        trabajos.push_back(std::move(t));
    }
    // The bar follows the targets put in place, in their order: their share
    // of all, or the share done of the next one. Once the last one is in
    // place the split has ended: a stop pressed after that is not looked at.
    cuadrilla.ejecutar(std::move(trabajos), std::move(inicio), [&] {
        if (orden.empty()) return;
        std::size_t listas = 0;
        while (listas < orden.size() && entregada[orden[listas]]) ++listas;
        const int p = barra == Barra::PorObjetivos
                          ? int(std::lrint(100.0 * double(listas) / double(orden.size())))
                          : (listas < orden.size() ? std::min(100, int(cuadrilla.avance(listas) * 100L / 900)) : 100);
        if (listas < orden.size()) avanzar(p, piezas[orden[listas]].que);
        else mostrar(p, {});
    });
    for (std::size_t i = 0; i < n; ++i) {
        if (hechos[i]) inf.objetivos.push_back(*hechos[i]);
        if (fallos[i]) inf.fallos << ManejoFicheros::NombreFichero(rutas[i]) + QStringLiteral(": ") + *fallos[i];
    }
}

InformeDivision MotorDivision::porAnyos() {
    ErrorScope pila("Division \\ porAnyos");
    InformeDivision inf;
    inf.carpeta = carpeta_;
    Database& o = *origen_.db;
    auto extremos = [&o](const char* sql) -> std::optional<std::pair<int, int>> {
        Statement s = o.prepare(sql);
        if (!s.step() || s.isNull(0)) return std::nullopt;
        return std::make_pair(s.getInt(0), s.getInt(1));
    };
    const auto turnos = extremos("SELECT min(Dia), max(Dia) FROM Turnos");
    const auto dias = extremos("SELECT min(Dia), max(Dia) FROM DiaEmple");
    if (!turnos && !dias) {
        inf.parada = QStringLiteral("Operación cancelada.\n\n") + QString::fromUtf8(SinTurnos);
        return inf;
    }
    auto anyo = [](int dia) { return DiaNumero::aFecha(dia).year(); };
    int primero = 9999, ultimo = 0;
    for (const auto& e : {turnos, dias}) {
        if (!e) continue;
        primero = std::min(primero, anyo(e->first));
        ultimo = std::max(ultimo, anyo(e->second));
    }
    if (primero == ultimo) {
        inf.parada = QString::fromUtf8(UnAnyo);
        return inf;
    }
    std::vector<Pieza> piezas;
    for (int y = primero; y <= ultimo; ++y) {
        const int d0 = DiaNumero::deFecha(QDate(y, 1, 1));
        const auto dias = std::make_pair(d0, DiaNumero::deFecha(QDate(y + 1, 1, 1)));
        Pieza p;
        p.parte = QString::number(y);
        p.que = QStringLiteral("(procesando el año %1)").arg(y);
        p.plantilla = plantilla_;
        p.llenar = [dias, d0](Destino& d, const std::function<void(int)>& avance) {
            Database& db = d.db;
            db.exec("INSERT INTO Empleados SELECT * FROM src.Empleados ORDER BY IdEmpleado");
            db.exec("DELETE FROM TiposDia WHERE IdTipoDia > 4");
            db.exec("INSERT INTO TiposDia SELECT * FROM src.TiposDia WHERE IdTipoDia > 4 ORDER BY IdTipoDia");
            db.exec("INSERT INTO Tramos SELECT * FROM src.Tramos WHERE IdTipoDia > 4 ORDER BY IdTramo");
            avance(50);
            d.copiar("INSERT INTO Turnos SELECT * FROM src.Turnos WHERE Dia >= ? AND Dia < ? ORDER BY IdTurno", dias);
            avance(400);
            d.copiar("INSERT INTO DtosTrabajados SELECT x.* FROM src.Turnos t "
                     "JOIN src.DtosTrabajados x ON x.IdTurno = t.IdTurno "
                     "WHERE t.Dia >= ? AND t.Dia < ? AND x.Departamento IS NOT NULL AND x.Departamento <> '' "
                     "ORDER BY x.IdDtoTrabajado",
                     dias);
            avance(700);
            d.copiar("INSERT INTO DiaEmple SELECT * FROM src.DiaEmple WHERE Dia >= ? AND Dia < ? ORDER BY IdDiaEmple",
                     dias);
            db.exec("DELETE FROM TipoIncidencia");
            db.exec("INSERT INTO TipoIncidencia SELECT * FROM src.TipoIncidencia ORDER BY IdIncidencia");
            d.copiar("INSERT INTO Incidencias SELECT i.* FROM src.DiaEmple e "
                     "JOIN src.Incidencias i ON i.IdDiaEmple = e.IdDiaEmple "
                     "WHERE e.Dia >= ? AND e.Dia < ? ORDER BY i.IdIncidencias",
                     dias);
            db.exec("INSERT INTO Cursos SELECT * FROM src.Cursos ORDER BY IdCurso");
            db.exec("INSERT INTO Festivos SELECT * FROM src.Festivos ORDER BY IdFestivo");
            d.opciones(d0);
            avance(800);
        };
        piezas.push_back(std::move(p));
    }
    avanzar(0, piezas.front().que);
    construir(inf, piezas, Barra::PorObjetivos);
    mostrar(100, {}); // every target in place: the split has ended
    return inf;
}

InformeDivision MotorDivision::porDepartamentos() {
    ErrorScope pila("Division \\ porDepartamentos");
    InformeDivision inf;
    inf.porDepartamentos = true;
    inf.carpeta = carpeta_;
    Database& o = *origen_.db;
    avanzar(0, {});
    // The rows every target takes as they are (employees, absences, day rows,
    // holidays...) go once into a model file, indexed once; each department
    // target starts from a copy of it and adds its own shifts. The model is
    // made on a worker thread while this one reads the company.
    size_t comunes = 0;
    QString rutaModelo;
    Anticipo modelo(*this, carpeta_ + QLatin1Char('/') + Utilidades::MejoraAlDividir(origen_.nombreEmpresa) +
                               QStringLiteral(".kvn"),
                    plantilla_, QStringLiteral("division"), [this, &comunes, &rutaModelo](Destino& d) {
                        copiarComunes(d.db);
                        d.opciones(origen_.primerDia);
                        comunes = size_t(d.db.valor("SELECT count(*) FROM Turnos").toLongLong());
                        rutaModelo = d.comoModelo();
                    });
    // One pass over the department rows, in file order: the departments
    // (names that differ only in case or accents are one department, named by
    // the first of them in binary order) and the owner of every worked range,
    // the department of its first non-empty row (so a range with two rows
    // still lands in one target only). Each distinct text is folded once;
    // folding every row, or grouping in SQL with the program's collation,
    // costs seconds on a large company.
    QStringList dptos;                               // one per department, as first met
    QHash<QString, int> grupoDeTexto, grupoDeClave;  // text as written / folded -> department
    std::vector<std::pair<quint64, int>> duenyos;    // (shift, range) -> department, first row first
    {
        Statement s = o.prepare("SELECT IdTurno, IdTramo, Departamento FROM DtosTrabajados "
                                "WHERE Departamento IS NOT NULL AND Departamento <> '' ORDER BY IdDtoTrabajado");
        while (s.step()) {
            const QString texto = s.getText(2);
            auto g = grupoDeTexto.constFind(texto);
            if (g == grupoDeTexto.constEnd()) {
                const QString clave = Collation::clave(texto);
                auto c = grupoDeClave.constFind(clave);
                if (c == grupoDeClave.constEnd()) {
                    c = grupoDeClave.insert(clave, int(dptos.size()));
                    dptos << texto;
                } else if (texto < dptos[c.value()]) {
                    dptos[c.value()] = texto;
                }
                g = grupoDeTexto.insert(texto, c.value());
            }
            duenyos.emplace_back(claveTramo(s.getInt64(0), s.getInt64(1)), g.value());
            if (duenyos.size() % 65536 == 0) mirarParada();
        }
    }
    if (dptos.isEmpty()) {
        inf.parada = QStringLiteral("Operación cancelada.\n\n") + QString::fromUtf8(SinDepartamentos);
        return inf;
    }
    // The departments in the order the company's list of them returns them
    // (a department first met there comes first); the owners renumbered to it.
    {
        std::vector<int> orden;
        orden.reserve(size_t(dptos.size()));
        std::vector<bool> visto(size_t(dptos.size()), false);
        Statement lista = o.prepare("SELECT DISTINCT Departamento FROM DtosTrabajados");
        while (lista.step()) {
            const auto g = grupoDeTexto.constFind(lista.getText(0));
            if (g == grupoDeTexto.constEnd() || visto[size_t(g.value())]) continue;
            visto[size_t(g.value())] = true;
            orden.push_back(g.value());
        }
        for (size_t i = 0; i < visto.size(); ++i)
            if (!visto[i]) orden.push_back(int(i));
        std::vector<int> nuevo(orden.size());
        QStringList ordenados;
        for (size_t k = 0; k < orden.size(); ++k) {
            nuevo[size_t(orden[k])] = int(k);
            ordenados << dptos[orden[k]];
        }
        for (auto& d : duenyos) d.second = nuevo[size_t(d.second)];
        dptos = std::move(ordenados);
    }
    const int resto = int(dptos.size());
    mirarParada();
    std::stable_sort(duenyos.begin(), duenyos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    mirarParada();
    auto duenyo = [&duenyos, resto](quint64 clave) {
        const auto it = std::lower_bound(duenyos.begin(), duenyos.end(), clave,
                                         [](const auto& e, quint64 k) { return e.first < k; });
        return it != duenyos.end() && it->first == clave ? it->second : resto;
    };
    struct TramoD {
        qint64 id;
        int desde, hasta;
    };
    std::unordered_map<qint64, std::vector<TramoD>> tramos;
    {
        Statement s = o.prepare("SELECT IdTipoDia, IdTramo, Desde, Hasta FROM Tramos WHERE IdTipoDia > 4 "
                                "ORDER BY IdTipoDia, Desde");
        while (s.step()) tramos[s.getInt64(0)].push_back({s.getInt64(1), s.getInt(2), s.getInt(3)});
    }
    avanzar(0, {});
    // The target "0" (the ranges without a department, most often the
    // largest part) builds every index of its own at the end anyway: once the
    // first of its shifts is met, it starts from the template on a worker of
    // its own, with the shared rows and the incidences, and takes its shifts
    // once the company is read.
    std::optional<Anticipo> cero;
    auto empezarCero = [this, &cero] {
        cero.emplace(*this, rutaPropia(QStringLiteral("0")), plantilla_, QStringLiteral("division-resto"),
                     [this](Destino& d) {
                         copiarComunes(d.db);
                         d.opciones(origen_.primerDia);
                         d.db.exec("DELETE FROM TipoIncidencia");
                         d.db.exec("INSERT INTO TipoIncidencia SELECT * FROM src.TipoIncidencia ORDER BY IdIncidencia");
                         d.db.exec("INSERT INTO Incidencias SELECT * FROM src.Incidencias ORDER BY IdIncidencias");
                     });
    };
    // Each target's shifts, in the company's order: employee, day and the
    // ranges it keeps (an index into `firmas`).
    struct TurnoD {
        qint64 emple;
        int dia;
        int firma;
    };
    std::vector<std::vector<TurnoD>> porDestino(size_t(resto) + 1);
    std::vector<Firma> firmas;
    std::map<Firma, int> idFirma;
    {
        const qint64 filas =
            std::max<qint64>(1, o.valor("SELECT count(*) FROM Turnos WHERE IdTipoDia > 4").toLongLong());
        Statement s = o.prepare("SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos WHERE IdTipoDia > 4 "
                                "ORDER BY IdTurno");
        std::vector<Firma> partes(size_t(resto) + 1);
        qint64 n = 0; // index of the row read, from 0
        int leido = 0;
        for (; s.step(); ++n) {
            const qint64 turno = s.getInt64(0);
            // Row by row of the shifts read: the row's index x 100 / rows.
            const int p = int(std::lrint(double(n) * 100.0 / double(filas)));
            if (n % 65536 == 0 || p != leido) avanzar(leido = p, {});
            const auto t = tramos.find(s.getInt64(3));
            if (t == tramos.end()) continue;
            for (const TramoD& r : t->second)
                partes[size_t(duenyo(claveTramo(turno, r.id)))].emplace_back(r.desde, r.hasta);
            for (size_t k = 0; k < partes.size(); ++k) {
                if (partes[k].empty()) continue;
                auto f = idFirma.find(partes[k]);
                if (f == idFirma.end()) {
                    f = idFirma.emplace(partes[k], int(firmas.size())).first;
                    firmas.push_back(partes[k]);
                }
                porDestino[k].push_back({s.getInt64(1), s.getInt(2), f->second});
                if (k == size_t(resto) && !cero) empezarCero();
                partes[k].clear();
            }
        }
    }
    std::vector<std::pair<quint64, int>>().swap(duenyos);
    std::vector<Pieza> piezas;
    for (int i = 0; i <= resto; ++i) {
        const bool esResto = i == resto;
        const QString dpto = esResto ? QString() : dptos[i];
        std::vector<TurnoD>* lista = &porDestino[size_t(i)];
        Pieza p;
        p.parte = esResto ? QStringLiteral("0") : dpto;
        p.que = esResto ? QStringLiteral("(procesando tramos sin departamento asignado)")
                        : QStringLiteral("(procesando %1)").arg(dpto);
        p.indexado = true;
        if (esResto) {
            p.tomar = [&cero] { return cero->tomar(); };
        } else {
            // A department starts from the model once it is made. A large one,
            // with more shifts of its own than half the shared ones, is quicker
            // with the indexes of the tables it fills built once at the end, in
            // order; the shared tables keep the model's.
            p.antes = [&modelo, &comunes, &rutaModelo, lista](Pieza& yo) {
                modelo.esperar();
                yo.plantilla = rutaModelo;
                if (lista->size() > std::max<size_t>(comunes / 2, 65536))
                    yo.aParte = QStringList{QStringLiteral("Turnos"), QStringLiteral("DtosTrabajados")};
            };
        }
        p.vacia = lista->empty(); // nothing of the company goes there
        p.peso = lista->size();
        p.llenar = [lista, esResto, dpto, &firmas](Destino& d, const std::function<void(int)>& avance) {
            Database& db = d.db;
            avance(0);
            // A shift type for each set of ranges, shared by the shifts that have it.
            std::unordered_map<int, qint64> tipoDe;
            qint64 siguiente = db.valor("SELECT coalesce(max(IdTipoDia), 4) + 1 FROM TiposDia").toLongLong();
            if (siguiente < 5) siguiente = 5;
            Statement insTipo = db.prepare("INSERT INTO TiposDia (IdTipoDia, TipoDia) VALUES (?, ?)");
            Statement insTramo = db.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, ?, ?)");
            // The shifts go over in one statement from a table in memory: the
            // sequence of the new ids is written once, not once a row.
            std::vector<qint64> filas;
            filas.reserve(lista->size() * 3);
            size_t j = 0;
            long hecho = 0;
            for (const TurnoD& t : *lista) {
                auto tipo = tipoDe.find(t.firma);
                if (tipo == tipoDe.end()) {
                    const qint64 id = siguiente++;
                    insTipo.bindAll(id, Abreviaturas::AsignarAbrev(db));
                    insTipo.exec();
                    insTipo.reset();
                    for (const auto& [desde, hasta] : firmas[size_t(t.firma)]) {
                        insTramo.bindAll(id, desde, hasta);
                        insTramo.exec();
                        insTramo.reset();
                    }
                    tipo = tipoDe.emplace(t.firma, id).first;
                }
                filas.insert(filas.end(), {t.emple, qint64(t.dia), tipo->second});
                // Shift j of the target: j x 100 / shifts; the bar stays there.
                const long p = long(j * 100 / lista->size());
                if (p != hecho || j % 65536 == 0) avance(int(hecho = p) * 10);
                ++j;
            }
            std::vector<TurnoD>().swap(*lista);
            TablaFilas::registrar(db, "kv_turnos_division", std::move(filas), 3);
            avance(int(hecho) * 10);
            db.exec("INSERT INTO main.Turnos (IdEmpleado, Dia, IdTipoDia) SELECT c0, c1, c2 FROM kv_turnos_division");
            avance(int(hecho) * 10);
            if (!esResto) {
                db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                           "SELECT t.IdTurno, r.IdTramo, ? FROM Turnos t JOIN Tramos r ON r.IdTipoDia = t.IdTipoDia "
                           "WHERE t.IdTipoDia > 4 ORDER BY t.IdTurno, r.Desde")
                    .bind(1, dpto)
                    .exec();
            }
            avance(int(hecho) * 10);
        };
        piezas.push_back(std::move(p));
    }
    avanzar(0, piezas.front().que);
    construir(inf, piezas, Barra::DelObjetivo);
    mostrar(100, {}); // every target in place: the split has ended
    return inf;
}
