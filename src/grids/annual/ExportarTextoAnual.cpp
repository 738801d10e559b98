#include "grids/annual/ExportarTextoAnual.h"

#include "companyfiles/ExportarTexto.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "grids/annual/ModeloAnual.h"
#include "platform/Mensajes.h"

#include <QStringList>

namespace Anual {

namespace {

constexpr int kAnchoDiaAnual = 4;

QString celdaAlineada(const QString& t) {
    return t.size() < kAnchoDiaAnual ? t.leftJustified(kAnchoDiaAnual, QLatin1Char(' '))
                                     : t + QLatin1Char(' ');
}

} // namespace

QString textoAnual(const Datos& d, bool alineado) {
    const QString crlf = QStringLiteral("\r\n");
    QStringList primera{QString()};
    for (int dia = 1; dia <= kDias; ++dia) primera << QString::number(dia);
    std::vector<QStringList> filas{primera};
    for (int m = 1; m <= kMeses; ++m) {
        QStringList f{ModeloAnual::nombreMes(m)};
        for (int dia = 1; dia <= kDias; ++dia) f << d.celda(m, dia).texto;
        filas.push_back(f);
    }
    qsizetype w = 0;
    for (const QStringList& f : filas) w = std::max(w, f.front().size());
    ++w;
    QString out;
    for (const QStringList& f : filas) {
        if (!alineado) {
            out += f.join(QLatin1Char('\t')) + crlf;
            continue;
        }
        QString l = f.front().leftJustified(w, QLatin1Char(' '));
        for (qsizetype k = 1; k < f.size(); ++k) l += celdaAlineada(f[k]);
        out += l + crlf;
    }
    return out;
}

bool ExpAnualCSV(const Datos& d) {
    ErrorScope pila("FrmAnual \\ ExpAnualCSV");
    const QString ruta = ManejoFicheros::DialogoArchivo(
        true, QStringLiteral("Exportar turnos anuales"), QStringLiteral("Archivos de Texto (*.txt)"),
        QStringLiteral("*.txt"), QStringLiteral("txt"));
    if (ruta.isEmpty()) {
        Utilidades::MBErrGuardar(QStringLiteral("No se han podido exportar los datos."));
        return false;
    }
    try {
        // Written whole or not at all; a failure is told there, with its reason.
        Exportar::EscribirArchivo(ruta, textoAnual(d, glbOpciones.ExportReadable));
    } catch (...) {
        manejarYSeguir();
        return false;
    }
    return true;
}

} // namespace Anual
