#include "exchange/CalendarioICal.h"

#include "companyfiles/ExportarTexto.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/Varios.h"
#include "core/VersionPrograma.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "exchange/TextoICal.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using CalendarioICal::Valor;

struct Empleado {
    QString apodo;
    QString nombre;
};

struct Tipo {
    QString abrev;
    QString nombre; // lower case
    QString nombreOriginal;
};

struct Fila {
    int idTurno = 0;
    int idEmpleado = 0;
    int dia = 0;
    int idTipo = 0;
    bool conTramo = false;
    int idTramo = 0;
    int desde = 0;
    int hasta = 0;
    QString dpto;
};

QHash<int, Empleado> leerEmpleados(Database& db) {
    QHash<int, Empleado> r;
    Statement s = db.prepare(QStringLiteral("SELECT IdEmpleado, Apodo, Nombre, Apellidos FROM Empleados"));
    while (s.step()) {
        const QString apodo = s.getText(1);
        r.insert(s.getInt(0), {apodo, BaseDatos::NombreApellidos(s.getText(2), s.getText(3), apodo)});
    }
    return r;
}

QHash<int, Tipo> leerTipos(Database& db) {
    QHash<int, Tipo> r;
    Statement s = db.prepare(QStringLiteral("SELECT IdTipoDia, TipoDia, Nombre FROM TiposDia"));
    while (s.step()) {
        const QString nombre = s.getText(2);
        r.insert(s.getInt(0), {s.getText(1), nombre.toLower(), nombre});
    }
    return r;
}

// The text of a day and a minute as a floating local time (no zone: a
// calendar program shows it at the same hour wherever it is); the few
// distinct times of a period are formatted once.
class Momentos {
public:
    const QByteArray& local(int dia, int minutos) {
        const qint64 clave = qint64(dia) * 1440 + minutos;
        auto it = cache_.find(clave);
        if (it == cache_.end()) {
            // 24:00 is midnight of the next day.
            const int d = int(clave / 1440), m = int(clave % 1440);
            const QByteArray t = fecha(d) + 'T' + QByteArray::number(m / 60).rightJustified(2, '0') +
                                 QByteArray::number(m % 60).rightJustified(2, '0') + "00";
            it = cache_.insert(clave, t);
        }
        return *it;
    }
    const QByteArray& fecha(int dia) {
        auto it = fechas_.find(dia);
        if (it == fechas_.end())
            it = fechas_.insert(dia, DiaNumero::aFecha(dia).toString(QStringLiteral("yyyyMMdd")).toLatin1());
        return *it;
    }

private:
    QHash<qint64, QByteArray> cache_;
    QHash<int, QByteArray> fechas_;
};

class Escritor {
public:
    Escritor(const CalendarioICal::Opciones& o, const QString& empresa, QHash<int, Empleado> empleados,
             QHash<int, Tipo> tipos)
        : o_(o), empresa_(empresa), empleados_(std::move(empleados)), tipos_(std::move(tipos)),
          uidEmpresa_(QUrl::toPercentEncoding(empresa)),
          stamp_(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toLatin1()) {}

    void cabecera(QByteArray& t) const {
        linea(t, "BEGIN:VCALENDAR");
        linea(t, "PRODID:Kavrelo " + VersionPrograma::texto().toUtf8());
        linea(t, "VERSION:2.0");
        linea(t, "METHOD:PUBLISH");
    }

    void evento(QByteArray& t, const Fila& f) {
        const bool diaEntero = !f.conTramo;
        linea(t, "BEGIN:VEVENT");
        if (diaEntero) {
            linea(t, "DTSTART;VALUE=DATE:" + momentos_.fecha(f.dia));
            linea(t, "DTEND;VALUE=DATE:" + momentos_.fecha(f.dia + 1));
        } else {
            // A range over midnight, ending at 00:00 or as long as a day ends
            // on the next day.
            const int diaFin = f.desde < f.hasta ? f.dia : f.dia + 1;
            linea(t, "DTSTART:" + momentos_.local(f.dia, f.desde));
            linea(t, "DTEND:" + momentos_.local(diaFin, f.hasta));
        }
        t += campos(f, diaEntero);
        linea(t, "UID:kavrelo-" + QByteArray::number(f.idTurno) + '-' + QByteArray::number(f.idTramo) + '@' +
                     uidEmpresa_);
        linea(t, "DTSTAMP:" + stamp_);
        linea(t, "END:VEVENT");
    }

    static void linea(QByteArray& t, const QByteArray& l) { TextoICal::anadirLinea(t, l); }

private:
    // The lines that depend on the employee, the shift type and the
    // department only: written once for each such triple.
    const QByteArray& campos(const Fila& f, bool diaEntero) {
        const QString clave = QString::number(f.idEmpleado) + QLatin1Char('/') + QString::number(f.idTipo) +
                              QLatin1Char('/') + f.dpto;
        auto it = campos_.find(clave);
        if (it != campos_.end()) return *it;
        QByteArray c;
        // LOCATION and CATEGORIES are written also when empty, with nothing
        // after the colon.
        linea(c, "LOCATION:" + texto(valor(CalendarioICal::valorUbicacion(o_.ubicacion), f)));
        const QString asunto = valor(CalendarioICal::valorAsunto(o_.asunto), f);
        linea(c, "SUMMARY:" + texto(asunto));
        linea(c, "DESCRIPTION:" + texto(descripcion(f, diaEntero)));
        linea(c, "CATEGORIES:" + texto(valor(CalendarioICal::valorCategoria(o_.categoria), f)));
        if (o_.avisar && !diaEntero) {
            linea(c, "BEGIN:VALARM");
            linea(c, "ACTION:DISPLAY");
            linea(c, "TRIGGER;VALUE=DURATION:-PT" + QByteArray::number(o_.horasAviso) + 'H');
            linea(c, "DESCRIPTION:" + texto(asunto));
            linea(c, "END:VALARM");
        }
        return *campos_.insert(clave, c);
    }

    QByteArray texto(const QString& v) const {
        return TextoICal::escapar(TextoICal::sinAcentos(v)).toUtf8();
    }
    QString valor(Valor v, const Fila& f) const {
        switch (v) {
        case Valor::Ninguno: return {};
        case Valor::Apodo: return empleados_.value(f.idEmpleado).apodo;
        case Valor::NombreCompleto: return empleados_.value(f.idEmpleado).nombre;
        case Valor::DptoTrabajado: return f.dpto;
        case Valor::AbrevTipo: return tipos_.value(f.idTipo).abrev;
        case Valor::NombreTipo: return tipos_.value(f.idTipo).nombre;
        case Valor::Empresa: return empresa_;
        case Valor::Producto: return QStringLiteral("Kavrelo");
        }
        return {};
    }

    QString item(int codigo, const Fila& f) const {
        static constexpr Valor PorCodigo[] = {Valor::Apodo,     Valor::NombreCompleto, Valor::DptoTrabajado,
                                              Valor::AbrevTipo, Valor::NombreTipo,     Valor::Empresa};
        if (codigo < 0 || codigo >= CalendarioICal::NumItemsDescripcion) return {};
        // The absence's description already begins with its type's name.
        if ((codigo == 3 || codigo == 4) && f.idTipo < 5) return {};
        return valor(PorCodigo[codigo], f);
    }

    QString descripcion(const Fila& f, bool diaEntero) const {
        QString d;
        if (diaEntero) d = tipos_.value(f.idTipo).nombreOriginal.toUpper() + QLatin1Char('\n');
        for (int i = 0; i < o_.descripcion.size(); ++i) {
            const QString v = item(o_.descripcion[i], f);
            if (v.isEmpty()) continue;
            if (i > 0) d += QLatin1Char('\n');
            d += CalendarioICal::tituloItem(o_.descripcion[i]) + QStringLiteral(": ") + v;
        }
        return d + QStringLiteral("\n\nGenerado por Kavrelo v ") + VersionPrograma::texto();
    }

    const CalendarioICal::Opciones& o_;
    QString empresa_;
    QHash<int, Empleado> empleados_;
    QHash<int, Tipo> tipos_;
    QByteArray uidEmpresa_;
    QByteArray stamp_;
    Momentos momentos_;
    QHash<QString, QByteArray> campos_;
};

QString consulta(qsizetype numEmpleados) {
    QString marcas;
    for (qsizetype i = 0; i < numEmpleados; ++i) marcas += i ? QStringLiteral(",?") : QStringLiteral("?");
    return QStringLiteral(
               "SELECT Turnos.IdTurno, Turnos.IdEmpleado, Turnos.Dia, Turnos.IdTipoDia, Tramos.IdTramo, "
               "Tramos.Desde, Tramos.Hasta, "
               "(SELECT d.Departamento FROM DtosTrabajados d WHERE d.IdTurno = Turnos.IdTurno "
               "AND d.IdTramo = Tramos.IdTramo ORDER BY d.IdDtoTrabajado LIMIT 1) "
               "FROM Turnos LEFT JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia "
               "WHERE Turnos.IdEmpleado IN (%1) AND Turnos.Dia BETWEEN ? AND ? "
               "AND (Tramos.IdTramo IS NOT NULL OR (? AND Turnos.IdTipoDia BETWEEN 1 AND 4)) "
               "ORDER BY Turnos.Dia, Turnos.IdEmpleado, Tramos.Desde, Tramos.IdTramo")
        .arg(marcas);
}

} // namespace

namespace CalendarioICal {

Valor valorAsunto(int indice) {
    static constexpr Valor T[] = {Valor::Apodo,      Valor::NombreCompleto, Valor::DptoTrabajado, Valor::AbrevTipo,
                                  Valor::NombreTipo, Valor::Empresa,        Valor::Producto};
    return indice >= 0 && indice < 7 ? T[indice] : Valor::Apodo;
}

Valor valorUbicacion(int indice) {
    static constexpr Valor T[] = {Valor::Ninguno, Valor::DptoTrabajado, Valor::Empresa, Valor::Producto};
    return indice >= 0 && indice < 4 ? T[indice] : Valor::Ninguno;
}

Valor valorCategoria(int indice) {
    static constexpr Valor T[] = {Valor::Ninguno,   Valor::Apodo,      Valor::NombreCompleto,
                                  Valor::DptoTrabajado, Valor::AbrevTipo, Valor::NombreTipo,
                                  Valor::Empresa,   Valor::Producto};
    return indice >= 0 && indice < 8 ? T[indice] : Valor::Ninguno;
}

QString tituloItem(int codigo) {
    static const char* const T[] = {"Apodo", "Nombre y apellidos", "Dpto. trabajado",
                                    "Tipo de turno (abreviatura)", "Tipo de turno (nombre)",
                                    "Nombre de empresa"};
    return codigo >= 0 && codigo < NumItemsDescripcion ? QString::fromUtf8(T[codigo]) : QString();
}

QList<int> idsDeCadena(const QString& cadena) {
    QList<int> ids;
    QSet<int> vistos;
    for (const QString& parte : cadena.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
        if (ok && !vistos.contains(id)) {
            vistos.insert(id);
            ids << id;
        }
    }
    return ids;
}

QByteArray texto(Database& db, const QList<int>& empleados, int desde, int hasta, const Opciones& o,
                 const QString& empresa, const std::function<void(int)>& progreso) {
    if (empleados.isEmpty() || hasta < desde) return {};
    // The ids go in as bound values, a few hundred per query (the library's
    // limit of bound values is below a thousand); the rows are then put in
    // order of day, employee and start.
    constexpr qsizetype PorConsulta = 500;
    std::vector<Fila> filas;
    for (qsizetype desdeId = 0; desdeId < empleados.size(); desdeId += PorConsulta) {
        const QList<int> grupo = empleados.mid(desdeId, PorConsulta);
        Statement s = db.prepare(consulta(grupo.size()));
        int i = 0;
        for (int id : grupo) s.bind(++i, id);
        s.bind(i + 1, desde).bind(i + 2, hasta).bind(i + 3, o.libres);
        while (s.step()) {
            Fila f;
            f.idTurno = s.getInt(0);
            f.idEmpleado = s.getInt(1);
            f.dia = s.getInt(2);
            f.idTipo = s.getInt(3);
            f.conTramo = !s.isNull(4);
            if (f.conTramo) {
                f.idTramo = s.getInt(4);
                f.desde = s.getInt(5);
                f.hasta = s.getInt(6);
                f.dpto = s.getText(7);
            }
            filas.push_back(std::move(f));
        }
    }
    if (empleados.size() > PorConsulta)
        std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
            return std::tie(a.dia, a.idEmpleado) < std::tie(b.dia, b.idEmpleado);
        });
    if (filas.empty()) return {};
    Escritor e(o, empresa, leerEmpleados(db), leerTipos(db));
    QByteArray t;
    t.reserve(qsizetype(filas.size()) * 500);
    e.cabecera(t);
    int ultimo = -1;
    for (size_t k = 0; k < filas.size(); ++k) {
        // One empty line between two events.
        if (k > 0) t += "\r\n";
        e.evento(t, filas[k]);
        const int p = int((k + 1) * 100 / filas.size());
        if (progreso && p != ultimo) progreso(ultimo = p);
    }
    Escritor::linea(t, "END:VCALENDAR");
    return t;
}

void exportar(const QString& strLngEmples, int desde, int hasta, const Opciones& o) {
    ErrorScope pila("frmExportICal \\ btnOK_Click");
    try {
        const QString ruta = ManejoFicheros::DialogoArchivo(true, QStringLiteral("Guardar calendario"),
                                                            QStringLiteral("Archivos ICalendar (*.ics)"),
                                                            QStringLiteral("*.ics"), QStringLiteral("ics"));
        QCoreApplication::processEvents();
        if (ruta.isEmpty()) {
            Varios::Sonido(0);
            return;
        }
        QByteArray t;
        {
            BarraProgresoPrincipal barra;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Restaurar {
                ~Restaurar() { QApplication::restoreOverrideCursor(); }
            } restaurar;
            t = texto(glbConexion, idsDeCadena(strLngEmples), desde, hasta, o, glbNombreEmpresa,
                      [&](int p) { barra.poner(p); });
        }
        if (t.isEmpty()) {
            MsgBox(QStringLiteral("No hay registros para guardar"), Msg::Information);
            return;
        }
        Exportar::EscribirArchivo(ruta, t);
    } catch (...) {
        glbErrores.ManejoError();
        const KvError e = glbErrores.ErrorActual();
        if (e.numero() != 75) // a failed write has already been told with its reason
            MsgBox(QStringLiteral("Excepción nº ") + QString::number(e.numero()) + QStringLiteral("\r\n") +
                       e.descripcion(),
                   Msg::Exclamation | Msg::HelpButton, {}, 1033);
    }
}

} // namespace CalendarioICal
