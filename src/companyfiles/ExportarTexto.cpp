#include "companyfiles/ExportarTexto.h"

#include "companyfiles/CausaFallo.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"
#include "platform/Disco.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"

#include <QSaveFile>
#include <cerrno>
#include <vector>

namespace {

const QString FinLinea = QStringLiteral("\r\n");
const QString NoExportados = QStringLiteral("No se han podido exportar los datos.");

QString textoCelda(const Statement& rs, int col, Menus::TipoColumna tipo) {
    if (rs.isNull(col)) return QString();
    QString t;
    switch (tipo) {
    case Menus::TipoColumna::Fecha:
        t = Exportar::FechaCorta(rs.getInt(col));
        break;
    case Menus::TipoColumna::Hora:
        t = Exportar::HoraLarga(rs.getInt(col));
        break;
    case Menus::TipoColumna::Texto:
        t = rs.getText(col);
        break;
    }
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(FinLinea, QStringLiteral(" // "));
    return t;
}

// A cell followed by its separator: a TAB, or blanks up to the width.
void anadirCelda(QString& texto, const QString& celda, bool alineado, int ancho) {
    texto += celda;
    if (alineado)
        texto += QString(std::max<qsizetype>(1, ancho - celda.size()), QLatin1Char(' '));
    else
        texto += QLatin1Char('\t');
}

KvError errorExportacion(int numero, const char* descripcion) {
    return KvError(numero, QStringLiteral("Menus"), QString::fromUtf8(descripcion));
}

QString elegirArchivo(const QString& titulo) {
    return ManejoFicheros::DialogoArchivo(true, titulo, QStringLiteral("Archivos de Texto (*.txt)"),
                                          QStringLiteral("*.txt"), QStringLiteral("txt"));
}

// Runs a table export whose errors end here: a cancelled dialog gets the
// warning; every error is logged.
template <typename F> void exportarYTerminar(F&& f) {
    if (!intentar(f) && glbErrores.ErrorNumber() == Menus::ErrExportacionCancelada)
        Utilidades::MBErrGuardar(NoExportados);
}

bool conFilas(const Menus::Consulta& consulta) {
    Statement rs = consulta.preparar(glbConexion);
    return rs.step();
}

void exportarConsulta(const Menus::Consulta& consulta, const QList<Menus::TipoColumna>& tipos,
                      const QString& sinFilas) {
    if (!conFilas(consulta)) {
        MsgBox(sinFilas, Msg::Information);
        return;
    }
    Menus::ExportRstACsv(consulta, tipos, glbOpciones.ExportCabeceras, glbOpciones.ExportReadable);
}

} // namespace

namespace Exportar {

QString FechaCorta(int dia) {
    return DiaNumero::aFecha(dia).toString(Fechas::FormatoFecha());
}

QString FechaMedia(int dia) {
    const QDate f = DiaNumero::aFecha(dia);
    return QStringLiteral("%1-%2-%3")
        .arg(f.day(), 2, 10, QLatin1Char('0'))
        .arg(Fechas::NombreMes(f.month()).left(3))
        .arg(f.year() % 100, 2, 10, QLatin1Char('0'));
}

QString HoraLarga(int minutos) {
    return Fechas::FormateaMinutos(((minutos % 1440) + 1440) % 1440, 0) + QStringLiteral(":00");
}

void EscribirArchivo(const QString& ruta, const QString& texto) {
    EscribirArchivo(ruta, texto.toUtf8());
}

void EscribirArchivo(const QString& ruta, const QByteArray& bytes) {
    QSaveFile f(ruta);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0 || !Disco::confirmar(f)) {
        // Said here, where the reason is known; the callers only log it.
        const QString mensaje =
            ManejoFicheros::MensajeFallo(QStringLiteral("guardar el archivo"), ruta, errno);
        MsgBox(mensaje, Msg::Exclamation);
        throw KvError(75, QStringLiteral("Menus"), mensaje);
    }
}

} // namespace Exportar

namespace Menus {

Statement Consulta::preparar(Database& db) const {
    Statement s = db.prepare(sql);
    for (int i = 0; i < valores.size(); ++i)
        s.bind(i + 1, valores.at(i));
    return s;
}

QString TextoTabla(const Consulta& consulta, const QList<TipoColumna>& tipos, bool cabecera,
                   bool alineado) {
    Statement rs = consulta.preparar(glbConexion);
    const int n = rs.columnCount();
    auto tipo = [&](int c) { return tipos.value(c, TipoColumna::Texto); };
    std::vector<int> anchos(std::size_t(n), 0);
    if (alineado) {
        if (cabecera)
            for (int c = 0; c < n; ++c)
                anchos[std::size_t(c)] = int(rs.columnName(c).size()) + 1;
        while (rs.step())
            for (int c = 0; c < n; ++c)
                anchos[std::size_t(c)] =
                    std::max(anchos[std::size_t(c)], int(textoCelda(rs, c, tipo(c)).size()) + 1);
    }
    QString texto;
    if (cabecera) {
        for (int c = 0; c < n; ++c)
            anadirCelda(texto, rs.columnName(c), alineado, anchos[std::size_t(c)]);
        texto += FinLinea;
    }
    if (alineado) rs = consulta.preparar(glbConexion); // the second pass
    while (rs.step()) {
        for (int c = 0; c < n; ++c)
            anadirCelda(texto, textoCelda(rs, c, tipo(c)), alineado, anchos[std::size_t(c)]);
        texto += FinLinea;
    }
    return texto;
}

void ExportRstACsv(const Consulta& consulta, const QList<TipoColumna>& tipos, bool cabecera,
                   bool alineado) {
    ErrorScope scope("Menus \\ ExportRstACsv");
    try {
        const QString ruta = elegirArchivo(QStringLiteral("Guardar fichero de texto"));
        if (ruta.isEmpty())
            throw errorExportacion(ErrExportacionCancelada, "Proceso cancelado por el usuario");
        if (!conFilas(consulta)) throw errorExportacion(ErrResultadoVacio, "Recordset vacio");
        Exportar::EscribirArchivo(ruta, TextoTabla(consulta, tipos, cabecera, alineado) + FinLinea);
    } catch (...) {
        manejarYRelanzar();
    }
}

void ExpEmplCSV(const std::optional<FiltroEmpleado>& filtro) {
    ErrorScope scope("Menus \\ ExpEmplCSV");
    try {
        QString sql = QStringLiteral(
            "SELECT Apodo, Nombre, Apellidos, Dpto, FechaNac, FechaAntig, Cese, Calle, Ciudad, "
            "Provincia, DP, Pais, Email, Tfno1, Tfno2, TipoContrato, NumSegSocial, "
            "Observaciones, RutaFoto FROM Empleados");
        QVariantList valores;
        if (filtro) {
            const CondicionSql c = BaseDatos::CondicionFiltro(*filtro);
            sql += QStringLiteral(" WHERE (") + c.condicion + QLatin1Char(')');
            valores = c.valores;
        }
        sql += QStringLiteral(" ORDER BY Apodo COLLATE ES");
        using T = TipoColumna;
        const QList<T> tipos = {T::Texto, T::Texto, T::Texto, T::Texto,
                                T::Fecha, T::Fecha, T::Fecha};
        exportarConsulta({sql, valores}, tipos,
                         QStringLiteral("No hay empleados para exportar"));
    } catch (...) {
        manejarYRelanzar();
    }
}

void ExpTurnosCSV() {
    ErrorScope scope("Menus \\ ExpTurnosCSV");
    exportarYTerminar([] {
        const Consulta c{
            QStringLiteral(
                "SELECT Empleados.Apodo, Turnos.Dia, TiposDia.TipoDia FROM (Empleados INNER JOIN "
                "Turnos ON Empleados.IdEmpleado = Turnos.IdEmpleado) INNER JOIN TiposDia ON "
                "Turnos.IdTipoDia = TiposDia.IdTipoDia ORDER BY Turnos.Dia, Empleados.Apodo "
                "COLLATE ES"),
            {}};
        exportarConsulta(c, {TipoColumna::Texto, TipoColumna::Fecha},
                         QStringLiteral("No hay turnos para exportar."));
    });
}

void ExpTiposCSV() {
    ErrorScope scope("Menus \\ ExpTiposCSV");
    exportarYTerminar([] {
        const Consulta c{
            QStringLiteral("SELECT TiposDia.TipoDia, TiposDia.Nombre, Tramos.Desde, Tramos.Hasta "
                           "FROM TiposDia "
                           "INNER JOIN Tramos ON TiposDia.IdTipoDia = Tramos.IdTipoDia "
                           "ORDER BY TiposDia.TipoDia COLLATE ES, Tramos.Desde"),
            {}};
        using T = TipoColumna;
        exportarConsulta(c, {T::Texto, T::Texto, T::Hora, T::Hora},
                         QStringLiteral("No hay tipos de turno para exportar."));
    });
}

QString LineaFestivo(int fecha, const QVariant& concepto) {
    if (!concepto.isNull() && concepto.toString() == QLatin1String("G")) {
        const QDate f = DiaNumero::aFecha(fecha);
        return QStringLiteral("%1 de %2 (global)").arg(f.day()).arg(Fechas::NombreMes(f.month()));
    }
    return Exportar::FechaMedia(fecha);
}

void ExpFestCSV() {
    ErrorScope scope("Menus \\ ExpFestCSV");
    try {
        EnlacesPrincipal::RelojArena reloj;
        Statement rs = glbConexion.prepare("SELECT Fecha, Concepto FROM Festivos ORDER BY Fecha");
        QString texto;
        while (rs.step())
            texto += FinLinea + LineaFestivo(rs.getInt(0), rs.getValue(1));
        if (texto.isEmpty()) {
            MsgBox(QStringLiteral("No hay Festivos para exportar"), Msg::Information);
            return;
        }
        const QString ruta = ManejoFicheros::DialogoArchivo(
            true, QStringLiteral("Guardar archivo"), QStringLiteral("Archivos de Texto (*.txt)"),
            QStringLiteral("*.txt"), QStringLiteral("txt"));
        if (ruta.isEmpty()) {
            Utilidades::MBErrGuardar(NoExportados);
            return;
        }
        Exportar::EscribirArchivo(ruta, texto + FinLinea);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace Menus
