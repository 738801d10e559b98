#include "database/BaseDatosIdentidadTipos.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/Abreviaturas.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/Transaction.h"

#include <QApplication>
#include <algorithm>

namespace BaseDatos {

namespace {

constexpr int MinutosDia = 1440;
constexpr int ContextoTipoNuevo = 1079;

int minutoDelDia(int minutos) {
    return ((minutos % MinutosDia) + MinutosDia) % MinutosDia;
}

QString textoHora(int minutos) {
    return Fechas::FormateaMinutos(minutoDelDia(minutos), 0);
}

std::optional<int> leerHora(QStringView texto) {
    if (texto.size() != 5 || texto[2] != QLatin1Char(':')) return std::nullopt;
    bool okH = false, okM = false;
    const int h = texto.left(2).toInt(&okH);
    const int m = texto.mid(3, 2).toInt(&okM);
    if (!okH || !okM || h < 0 || m < 0 || m > 59 || h > 24 || (h == 24 && m != 0))
        return std::nullopt;
    return minutoDelDia(h * 60 + m);
}

KvError errorSubindice(const char* fuente) {
    return KvError(9, QString::fromUtf8(fuente), QStringLiteral("Subíndice fuera del intervalo"));
}

int buscarEnTabla(const QString& clave, const TablaTipos& tabla) {
    const auto it = std::find_if(tabla.begin(), tabla.end(), [&](const EntradaTipo& e) {
        return e.clave.compare(clave, Qt::CaseInsensitive) == 0;
    });
    return it == tabla.end() ? 0 : it->idTipoDia;
}

// The error a failed creation passes on: "no free abbreviation" unchanged,
// anything else as ErrInsertarTipo with the given source.
[[noreturn]] void relanzarFalloCreacion(const char* fuente) {
    glbErrores.ManejoError();
    if (glbErrores.ErrorNumber() == Abreviaturas::ErrSinAbreviatura) glbErrores.Relanzar();
    throw KvError(ErrInsertarTipo, QString::fromUtf8(fuente),
                  QStringLiteral("No ha sido posible insertar un nuevo Tipo de Turno"));
}

struct TipoCreado {
    int id = 0;
    QString abrev;
};

// Inserts the type row in the open company, with the abbreviation given or
// the first free one.
TipoCreado crearTipo(const QString& abrev, const QString& nombre) {
    glbModificado = true;
    try {
        TipoCreado t;
        t.abrev = abrev.isEmpty() ? Abreviaturas::AsignarAbrev(glbConexion) : abrev;
        glbConexion.prepare("INSERT INTO TiposDia (TipoDia, Nombre, Color) VALUES (?, ?, 0)")
            .bindAll(t.abrev, nombre.isEmpty() ? QVariant() : QVariant(nombre))
            .exec();
        t.id = int(glbConexion.lastInsertId());
        return t;
    } catch (...) {
        relanzarFalloCreacion("BaseDatos/InsertarTipoDia");
    }
}

} // namespace

QString TextoTramo(const TramoHora& tramo) {
    return textoHora(tramo.desde) + textoHora(tramo.hasta);
}

std::optional<TramoHora> TramoDeTexto(QStringView texto) {
    if (texto.size() != 10) return std::nullopt;
    const auto desde = leerHora(texto.left(5));
    const auto hasta = leerHora(texto.mid(5));
    if (!desde || !hasta) return std::nullopt;
    return TramoHora{*desde, *hasta};
}

ListaTramos TramosDeTextos(const QStringList& textos) {
    ListaTramos r;
    r.reserve(std::size_t(textos.size()));
    for (const QString& t : textos) {
        const auto tramo = TramoDeTexto(t);
        if (!tramo)
            throw KvError(5, QStringLiteral("BaseDatos/TramosDeTextos"),
                          QStringLiteral("Tramo horario no válido: ") + t);
        r.push_back(*tramo);
    }
    return r;
}

ListaTramos NormalizarTramos(ListaTramos tramos) {
    for (auto& t : tramos) {
        t.desde = minutoDelDia(t.desde);
        t.hasta = minutoDelDia(t.hasta);
    }
    std::sort(tramos.begin(), tramos.end(), [](const TramoHora& a, const TramoHora& b) {
        return a.desde != b.desde ? a.desde < b.desde : a.hasta < b.hasta;
    });
    return tramos;
}

QString ClaveTramos(const ListaTramos& tramos) {
    QString clave;
    for (const auto& t : NormalizarTramos(tramos))
        clave += TextoTramo(t);
    return clave;
}

TablaTipos ArrayDesdeRecordset() {
    return ArrayDesdeRecordset(glbConexion);
}

TablaTipos ArrayDesdeRecordset(Database& db) {
    ErrorScope ambito("BaseDatos \\ ArrayDesdeRecordset");
    try {
        // Types in the order of their first range, so the older of two types
        // with the same ranges comes first.
        Statement s = db.prepare(
            "SELECT t.IdTipoDia, t.Desde, t.Hasta FROM Tramos t "
            "JOIN (SELECT IdTipoDia, min(IdTramo) AS Primero FROM Tramos GROUP BY IdTipoDia) p "
            "ON p.IdTipoDia = t.IdTipoDia ORDER BY p.Primero, t.IdTipoDia, t.Desde, t.Hasta");
        TablaTipos tabla;
        ListaTramos tramos;
        auto cerrar = [&] {
            if (!tabla.empty()) tabla.back().clave = ClaveTramos(tramos);
            tramos.clear();
        };
        while (s.step()) {
            const int id = s.getInt(0);
            if (tabla.empty() || tabla.back().idTipoDia != id) {
                cerrar();
                tabla.push_back({id, {}});
            }
            tramos.push_back({s.getInt(1), s.getInt(2)});
        }
        cerrar();
        return tabla;
    } catch (...) {
        manejarYRelanzar();
    }
}

int TramosEncontrados(const ListaTramos& tramos) {
    ErrorScope ambito("BaseDatos \\ TramosEncontrados");
    try {
        if (tramos.empty()) return 0;
        return buscarEnTabla(ClaveTramos(tramos), ArrayDesdeRecordset());
    } catch (...) {
        manejarYRelanzar();
    }
}

int TramosEncontradosEnArray(const ListaTramos& tramos, const TablaTipos& tabla) {
    ErrorScope ambito("BaseDatos \\ TramosEncontradosEnArray");
    try {
        if (tabla.empty()) throw errorSubindice("BaseDatos/TramosEncontradosEnArray");
        if (tramos.empty()) return 0;
        return buscarEnTabla(ClaveTramos(tramos), tabla);
    } catch (...) {
        manejarYRelanzar();
    }
}

void InformarTipoNuevo(const QString& abrev) {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    MsgBox(QStringLiteral("Asignado un nuevo Tipo de Turno ") + abrev,
           Msg::Information | Msg::HelpButton, {}, ContextoTipoNuevo);
}

int InsertarTipoDia(bool informar, const QString& abrev, const QString& nombre) {
    ErrorScope ambito("BaseDatos \\ InsertarTipoDia");
    const TipoCreado t = crearTipo(abrev, nombre);
    if (informar) InformarTipoNuevo(t.abrev);
    return t.id;
}

void InsertarTramo(Database& db, const ListaTramos& tramos, int idTipoDia) {
    ErrorScope ambito("BaseDatos \\ InsertarTramo");
    if (&db == &glbConexion) glbModificado = true;
    try {
        Savepoint sp(db);
        Statement s = db.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, ?, ?)");
        for (const auto& t : NormalizarTramos(tramos)) {
            s.bindAll(idTipoDia, t.desde, t.hasta).exec();
            s.reset();
        }
        sp.commit();
    } catch (...) {
        manejarYRelanzar();
    }
}

void InsertarTipoDiaDividir(Database& db, int idTipoDia) {
    ErrorScope ambito("BaseDatos \\ InsertarTipoDiaDividir");
    try {
        const QString abrev = Abreviaturas::AsignarAbrev(db);
        db.prepare("INSERT INTO TiposDia (IdTipoDia, TipoDia, Color) VALUES (?, ?, 0)")
            .bindAll(idTipoDia, abrev)
            .exec();
    } catch (...) {
        relanzarFalloCreacion("InsertarTipoDiaDividir");
    }
}

int IdAbrevVacia(const QString& abrev) {
    ErrorScope ambito("BaseDatos \\ IdAbrevVacia");
    try {
        for (int id = 1; id <= 4; ++id)
            if (glbTiposEspeciales.at(std::size_t(id))
                    .TipoDia.compare(abrev, Qt::CaseInsensitive) == 0)
                return id - 1;
    } catch (...) {
        manejarYSeguir();
    }
    return -1;
}

TipoBuscado BuscarOCrearTipo(const ListaTramos& tramos) {
    ErrorScope ambito("BaseDatos \\ BuscarOCrearTipo");
    try {
        if (tramos.empty())
            throw KvError(5, QStringLiteral("BaseDatos/BuscarOCrearTipo"),
                          QStringLiteral("Un turno trabajado necesita al menos un tramo"));
        if (const int id = TramosEncontrados(tramos)) return {id, {}};
        Savepoint sp(glbConexion);
        const TipoCreado t = crearTipo({}, {});
        InsertarTramo(glbConexion, tramos, t.id);
        sp.commit();
        return {t.id, t.abrev};
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace BaseDatos
