#include "mainwindow/PuestosDiarios.h"

#include "core/clsErrores.h"
#include "platform/Database.h"

#include <QHash>
#include <limits>

namespace {

struct Tipo {
    QString abrev;
    QString nombre;
    bool conNombre = false;
};

// Digits only and not empty.
bool numerico(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The digits as a number no larger than `maximo`; past it, an overflow error.
int convertir(const QString& s, int maximo) {
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok);
    if (!ok || v > maximo)
        throw KvError(6, QStringLiteral("Principal/CargaPuestosDiarios"),
                      QStringLiteral("Desbordamiento"));
    return int(v);
}

} // namespace

namespace PuestosDiarios {

std::vector<TipoTurnoGen> CargaPuestosDiarios(Database& db, const QString& texto) {
    ErrorScope scope("Principal \\ CargaPuestosDiarios");
    std::vector<TipoTurnoGen> r;
    try {
        const QStringList entradas = texto.split(QLatin1Char('/'));
        if (texto.isEmpty()) return r;
        QHash<int, Tipo> tipos;
        Statement st = db.prepare("SELECT IdTipoDia, TipoDia, Nombre FROM TiposDia");
        while (st.step())
            tipos.insert(st.getInt(0), Tipo{st.getText(1), st.getText(2), !st.isNull(2)});
        for (const QString& entrada : entradas) {
            const QStringList campos = entrada.split(QLatin1Char(';'));
            if (entrada.isEmpty() || campos.size() != 3) continue;
            if (!numerico(campos[0])) continue;
            const int id = convertir(campos[0], std::numeric_limits<qint16>::max());
            const auto it = tipos.constFind(id);
            if (it == tipos.cend()) continue;
            TipoTurnoGen puesto;
            puesto.setId(qint16(id));
            puesto.setAbrev(it->abrev);
            if (it->conNombre) puesto.setNombre(it->nombre);
            if (!numerico(campos[1])) continue;
            const int num = convertir(campos[1], std::numeric_limits<qint16>::max());
            if (num <= 0) continue;
            puesto.setNum(qint16(num));
            if (!numerico(campos[2])) continue;
            ConjuntoDias dias;
            dias.setMascara(quint8(convertir(campos[2], 255)));
            dias.Invertir();
            puesto.setDiasProhib(dias);
            r.push_back(puesto);
        }
    } catch (...) {
        manejarYSeguir();
        r.clear();
    }
    return r;
}

} // namespace PuestosDiarios
