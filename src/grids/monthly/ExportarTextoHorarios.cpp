#include "grids/monthly/ExportarTextoHorarios.h"

#include "companyfiles/ExportarTexto.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <array>

namespace Horario {

namespace {

constexpr int kAnchoNombres = 13; // "Nombre Corto" and a blank
constexpr int kAnchoDia = 9;      // a date dd/mm/yy and a blank

QString fecha(int dia) {
    return DiaNumero::aFecha(dia).toString(QStringLiteral("dd/MM/yy"));
}

// Blanks at the start and at the end removed; TABs stay.
QString sinBlancos(const QString& s) {
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

QString relleno(const QString& t, qsizetype ancho) {
    return t.leftJustified(ancho, QLatin1Char(' '));
}

} // namespace

QString textoHorarios(const CuadroExportado& c, bool alineado) {
    const Datos& d = c.datos;
    const QString crlf = QStringLiteral("\r\n");
    const QString cabOrden = c.cabecera();
    QString out;
    if (!alineado) {
        QString linea = QStringLiteral("Nombre Corto\t") + cabOrden;
        for (const Dia& dia : d.dias) linea += QLatin1Char('\t') + fecha(dia.dia);
        out += linea + crlf;
        for (int f = 0; f < d.numFilas(); ++f) {
            QString l = d.filas[std::size_t(f)].nombre + QLatin1Char('\t') + c.valorOrden(f);
            for (int k = 0; k < kDias; ++k) l += QLatin1Char('\t') + d.celda(f, k).texto;
            out += sinBlancos(l) + crlf;
        }
        return out;
    }
    qsizetype w0 = kAnchoNombres;
    qsizetype w1 = cabOrden.size() + 1;
    std::array<qsizetype, kDias> wd;
    wd.fill(kAnchoDia);
    for (int f = 0; f < d.numFilas(); ++f) {
        w0 = std::max(w0, d.filas[std::size_t(f)].nombre.size() + 1);
        w1 = std::max(w1, c.valorOrden(f).size() + 1);
        for (int k = 0; k < kDias; ++k)
            wd[std::size_t(k)] = std::max(wd[std::size_t(k)], d.celda(f, k).texto.size() + 1);
    }
    QString cab = relleno(QStringLiteral("Nombre Corto "), w0) + relleno(cabOrden, w1);
    for (int k = 0; k < kDias; ++k) cab += relleno(fecha(d.dias[std::size_t(k)].dia), wd[std::size_t(k)]);
    out += cab + crlf;
    for (int f = 0; f < d.numFilas(); ++f) {
        QString l = relleno(d.filas[std::size_t(f)].nombre, w0) + relleno(c.valorOrden(f), w1);
        for (int k = 0; k < kDias; ++k) l += relleno(d.celda(f, k).texto, wd[std::size_t(k)]);
        out += sinBlancos(l) + crlf;
    }
    return out;
}

bool ExpHorariosCSV(const CuadroExportado& c) {
    ErrorScope pila("Horarios \\ ExpHorariosCSV");
    const QString ruta = ManejoFicheros::DialogoArchivo(
        true, QStringLiteral("Exportar Horarios"), QStringLiteral("Archivos de Texto (*.txt)"),
        QStringLiteral("*.txt"), QStringLiteral("txt"));
    if (ruta.isEmpty()) {
        Utilidades::MBErrGuardar(QStringLiteral("No se han podido exportar los datos."));
        return false;
    }
    QString texto;
    try {
        texto = textoHorarios(c, glbOpciones.ExportReadable);
    } catch (...) {
        manejarYSeguir();
        MsgBox(QStringLiteral("Hubo un error. Compruebe el fichero exportado"), Msg::Exclamation);
        return false;
    }
    try {
        // Written whole or not at all; a failure is told there, with its reason.
        Exportar::EscribirArchivo(ruta, texto);
    } catch (...) {
        manejarYSeguir();
        return false;
    }
    return true;
}

} // namespace Horario
