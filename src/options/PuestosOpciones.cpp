/*
 * Converts the daily posts between TipoTurnoGen objects, the rows the dialog edits and the stored
 * text. A row's mask holds the weekdays it applies on and DiasProhib the others, so the mask is
 * inverted on the way in and on the way out. Texto builds the text that Escribir stores.
 */
#include "options/PuestosOpciones.h"

#include "platform/Database.h"
#include "platform/Statement.h"

#include <QHash>

namespace {
// A blank name gives the abbreviation alone; "M" and "Tarde" give "M (Tarde)".
QString etiquetaTipo(const QString& abrev, const QString& nombre) {
    return nombre.trimmed().isEmpty() ? abrev.trimmed()
                                      : abrev.trimmed() + QStringLiteral(" (") + nombre + QLatin1Char(')');
}
} // namespace

namespace PuestosOpciones {

std::vector<FilaPuesto> Filas(Database& db, const std::vector<TipoTurnoGen>& puestos) {
    QHash<int, QString> etiquetas;
    if (!puestos.empty()) {
        Statement st = db.prepare("SELECT IdTipoDia, TipoDia, Nombre FROM TiposDia WHERE IdTipoDia > 0");
        while (st.step()) etiquetas.insert(st.getInt(0), etiquetaTipo(st.getText(1), st.getText(2)));
    }
    std::vector<FilaPuesto> filas;
    filas.reserve(puestos.size());
    // An id without a label still gets its row, with an empty tipo, so its post survives a load
    // and save.
    for (const TipoTurnoGen& p : puestos)
        filas.push_back({p.Id(), etiquetas.value(p.Id()), QString::number(p.Num()),
                         int(p.DiasProhib().MascaraInversa())});
    return filas;
}

FilaPuesto NuevaFila(Database& db, int idTipoDia) {
    FilaPuesto f;
    f.id = idTipoDia;
    Statement st = db.prepare("SELECT TipoDia, Nombre FROM TiposDia WHERE IdTipoDia = ?");
    st.bindAll(idTipoDia);
    // When the id is not found, the row keeps its empty label and its defaults.
    if (st.step()) f.tipo = etiquetaTipo(st.getText(0), st.getText(1));
    return f;
}

std::vector<TipoTurnoGen> Puestos(const std::vector<FilaPuesto>& filas) {
    std::vector<TipoTurnoGen> puestos;
    puestos.reserve(filas.size());
    for (const FilaPuesto& f : filas) {
        TipoTurnoGen p;
        p.setId(qint16(f.id));
        p.setNum(qint16(f.num.toInt()));
        // The mask 127 keeps the seven weekday bits. A row with dias 31 (Monday to Friday) ends,
        // once inverted, with Saturday and Sunday prohibited.
        p.DiasProhib().setMascara(quint8(f.dias & 127));
        p.DiasProhib().Invertir();
        puestos.push_back(p);
    }
    return puestos;
}

QString Texto(const std::vector<TipoTurnoGen>& puestos) {
    QStringList entradas;
    // Id 12 with 2 posts from Monday to Friday becomes "12;2;31". A negative id leaves its field
    // empty and a negative number is written as 0.
    for (const TipoTurnoGen& p : puestos)
        entradas << (p.Id() >= 0 ? QString::number(p.Id()) : QString()) + QLatin1Char(';') +
                        (p.Num() >= 0 ? QString::number(p.Num()) : QStringLiteral("0")) + QLatin1Char(';') +
                        QString::number(p.DiasProhib().MascaraInversa());
    return entradas.join(QLatin1Char('/'));
}

void Escribir(Database& db, const QString& textoPuestos) {
    // No posts is the empty text, never a missing value.
    const QString texto = textoPuestos.isNull() ? QStringLiteral("") : textoPuestos;
    Statement hay = db.prepare("SELECT IdOpcion FROM Opciones WHERE IdOpcion = 6");
    if (hay.step())
        db.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 6").bindAll(texto).exec();
    else
        db.prepare("INSERT INTO Opciones (IdOpcion, Opcion, Valor) VALUES (6, 'PuestosDiarios', ?)")
            .bindAll(texto)
            .exec();
}

} // namespace PuestosOpciones
