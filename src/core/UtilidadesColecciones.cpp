#include "core/UtilidadesColecciones.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QStringList>
#include <QWidget>
#include <cmath>

ColeccionClave<FilaEmpleado> glbColEmpl;
ColeccionClave<QString> glbColApodos;
ColeccionClave<clsIncidencia> glbColIncid;

namespace {

QString formatoFechaHora() {
    return Fechas::FormatoFecha() + QStringLiteral(" HH:mm:ss");
}

QString consultaEmpleados() {
    QStringList cols;
    for (int i = 0; i < kvNumCamposEmple; ++i)
        cols << Varios::KVCampoEmpleToString(i);
    return QStringLiteral("SELECT %1 FROM Empleados ORDER BY Apodo COLLATE ES")
        .arg(cols.join(QStringLiteral(", ")));
}

QString textoColumna(const Statement& s, int campo) {
    if (s.isNull(campo)) return {};
    if (campo == kvIdEmpleado) return QString::number(s.getInt64(campo));
    if (Varios::EsCampoFecha(campo)) return Utilidades::TextoFechaEmpleado(s.getValue(campo));
    return s.getText(campo);
}

struct Empleados {
    ColeccionClave<FilaEmpleado> filas;
    ColeccionClave<QString> apodos;
};

Empleados leerEmpleados() {
    Empleados r;
    Statement s = glbConexion.prepare(consultaEmpleados());
    while (s.step()) {
        if (s.isNull(kvIdEmpleado)) continue;
        FilaEmpleado fila;
        for (int c = 0; c < kvNumCamposEmple; ++c)
            fila[std::size_t(c)] = textoColumna(s, c);
        const QString clave = fila[kvIdEmpleado];
        r.filas.Add(clave, fila);
        r.apodos.Add(clave, fila[kvApodo]);
    }
    return r;
}

// The employee list and card show the collections; a failed rebuild closes
// them so that they cannot go on with rows that no longer match.
void cerrarVentanasEmpleados() {
    for (const char* nombre : {"FrmPrincipalEmpleados", "frmDetallesEmpleados"})
        if (QWidget* w = Utilidades::BuscaFormulario(QString::fromLatin1(nombre))) w->close();
}

} // namespace

namespace Utilidades {

QString TextoFechaEmpleado(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    const double v = valor.toDouble();
    const QDateTime momento = DiaNumero::aFechaHora(v);
    return momento.time() == QTime(0, 0) ? momento.date().toString(Fechas::FormatoFecha())
                                         : momento.toString(formatoFechaHora());
}

std::optional<double> FechaDeTextoEmpleado(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QDate d = QDate::fromString(t, Fechas::FormatoFecha());
    if (d.isValid()) return DiaNumero::deFecha(d);
    const QDateTime m = QDateTime::fromString(t, formatoFechaHora());
    if (m.isValid()) return DiaNumero::deFechaHora(m);
    return std::nullopt;
}

void NuevaColEmpl() {
    ErrorScope pila("Utilidades \\ NuevaColEmpl");
    // The collections are replaced only by a complete reading, so a failure
    // never leaves rows and nicknames that disagree.
    constexpr int intentosConAviso = 2;
    for (int intento = 1; intento <= intentosConAviso; ++intento) {
        try {
            Empleados e = leerEmpleados();
            glbColEmpl = std::move(e.filas);
            glbColApodos = std::move(e.apodos);
            return;
        } catch (...) {
            manejarYSeguir();
            cerrarVentanasEmpleados();
        }
    }
    // The previous rows stay when there were any; otherwise one last quiet try.
    if (!glbColEmpl.vacia()) return;
    try {
        Empleados e = leerEmpleados();
        glbColEmpl = std::move(e.filas);
        glbColApodos = std::move(e.apodos);
    } catch (...) {
    }
}

void NuevaColIncid() {
    ErrorScope pila("Utilidades \\ NuevaColIncid");
    try {
        ColeccionClave<clsIncidencia> nueva;
        Statement s = glbConexion.prepare(
            "SELECT IdIncidencia, Nombre, Uds, Contabilizar, Nocturna, Estadisticas "
            "FROM TipoIncidencia ORDER BY IdIncidencia");
        while (s.step()) {
            clsIncidencia inc;
            inc.Id = s.getInt(0);
            inc.Nombre = s.getText(1);
            inc.Uds = s.isNull(2) ? QString() : s.getText(2);
            inc.Contabilizar = s.getInt(3) != 0;
            inc.Noct = s.getInt(4) != 0;
            inc.Estad = s.getInt(5) != 0;
            nueva.Add(QString::number(inc.Id), inc);
        }
        glbColIncid = std::move(nueva);
    } catch (...) {
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        MsgBox(QStringLiteral("Excepción nº %1\r\n%2").arg(e.numero()).arg(e.descripcion()),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
        manejarYSeguir();
    }
}

} // namespace Utilidades
