#include "generator/ValidacionTipos.h"

#include "database/BaseDatosIdentidadTipos.h"
#include "outside/KVUtils7.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"

#include <algorithm>
#include <array>

// ---- the open company ----

int ConsultaTiposEmpresa::idDeAbrev(const QString& abrev) {
    if (abrev.trimmed().isEmpty()) return -1;
    auto s = db_.prepare("SELECT IdTipoDia FROM TiposDia WHERE TipoDia = ? COLLATE ES ORDER BY IdTipoDia");
    s.bind(1, abrev.trimmed());
    return s.step() ? s.getInt(0) : 0;
}

QString ConsultaTiposEmpresa::abrevDe(int id) {
    auto s = db_.prepare("SELECT TipoDia FROM TiposDia WHERE IdTipoDia = ?");
    s.bind(1, id);
    return s.step() ? s.getText(0) : QString();
}

QString ConsultaTiposEmpresa::nombreDe(int id) {
    auto s = db_.prepare("SELECT Nombre FROM TiposDia WHERE IdTipoDia = ?");
    s.bind(1, id);
    return s.step() ? s.getText(0) : QString();
}

int ConsultaTiposEmpresa::existeHor(const FilaTipoGen::Tramos& tramos) {
    if (tramos.empty()) return 0;
    BaseDatos::ListaTramos lista;
    for (const auto& [ini, fin] : tramos) lista.push_back({ini % 1440, fin >= 1440 ? fin - 1440 : fin});
    const auto tabla = BaseDatos::ArrayDesdeRecordset(db_);
    if (tabla.empty()) return 0;
    return BaseDatos::TramosEncontradosEnArray(lista, tabla);
}

bool ConsultaTiposEmpresa::nombreUsado(const QString& nombre) {
    auto s = db_.prepare("SELECT 1 FROM TiposDia WHERE Nombre = ? COLLATE ES LIMIT 1");
    s.bind(1, nombre.trimmed());
    return s.step();
}

QStringList ConsultaTiposEmpresa::codigosGuardados() {
    QStringList r;
    auto s = db_.prepare("SELECT TipoDia FROM TiposDia WHERE length(TipoDia) BETWEEN 1 AND 3");
    while (s.step()) {
        const QString t = s.getText(0).toUpper();
        if (std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }))
            r << t;
    }
    return r;
}

// ---- the check ----

namespace ValidacionTipos {
namespace {

bool igualesTexto(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString textoFila(int i) { return QString::number(i + 1); }

struct Fallo {
    QString mensaje;
    std::vector<int> rojas;
};

Resultado fallar(std::vector<FilaTipoGen>& filas, Fallo f, int estilo = Msg::Information) {
    for (int r : f.rojas) filas[std::size_t(r)].roja = true;
    Resultado res;
    res.mensaje = f.mensaje;
    res.rojas = f.rojas;
    res.estilo = estilo;
    return res;
}

// Two twin rows (same ranges) must agree on one field; a new row with it
// empty takes the other's.
bool concilia(FilaTipoGen& a, FilaTipoGen& b, QString FilaTipoGen::* campo) {
    QString& x = a.*campo;
    QString& y = b.*campo;
    if (igualesTexto(x.trimmed(), y.trimmed())) return true;
    if (a.esNueva() && x.trimmed().isEmpty()) {
        x = y;
        return true;
    }
    if (b.esNueva() && y.trimmed().isEmpty()) {
        y = x;
        return true;
    }
    return false;
}

} // namespace

bool IgualesTramos(const FilaTipoGen& a, const FilaTipoGen& b) { return a.tramos == b.tramos; }

Resultado Validar(std::vector<FilaTipoGen>& filas, ConsultaTipos& consulta) {
    for (auto& f : filas) f.roja = false;
    std::vector<int> blancas;
    const int ultima = int(filas.size()) - 1;
    for (int i = 0; i <= ultima; ++i) {
        FilaTipoGen& a = filas[std::size_t(i)];
        if (a.tramos.empty()) {
            if (a.abrev.trimmed().isEmpty() && a.nombre.trimmed().isEmpty()) {
                blancas.push_back(i);
                continue;
            }
            return fallar(filas, {QStringLiteral("Revise la fila ") + textoFila(i) +
                                      QStringLiteral("\nTipo de Turno sin horarios."), {i}});
        }
        if (a.chkDias == 0 && !a.chkF)
            return fallar(filas, {QStringLiteral("El tipo de turno de la fila ") + textoFila(i) +
                                      QStringLiteral(" no trabaja ningun día de la semana. Puede eliminarlo"),
                                  {i}});
        for (int k = i + 1; k <= ultima; ++k) {
            FilaTipoGen& b = filas[std::size_t(k)];
            const QString ref = QStringLiteral("Revise las filas ") + textoFila(i) + QStringLiteral(" y ") + textoFila(k) +
                                QStringLiteral("\n");
            if (IgualesTramos(a, b)) {
                if (!concilia(a, b, &FilaTipoGen::abrev))
                    return fallar(filas, {ref + QStringLiteral("Horarios repetidos con distinta abreviatura.  "), {i, k}});
                if (!concilia(a, b, &FilaTipoGen::nombre))
                    return fallar(filas, {ref + QStringLiteral("Horarios repetidos con distinto nombre.  "), {i, k}});
            } else if ((!b.nombre.trimmed().isEmpty() && igualesTexto(b.nombre.trimmed(), a.nombre.trimmed())) ||
                       (!b.abrev.trimmed().isEmpty() && igualesTexto(b.abrev.trimmed(), a.abrev.trimmed()))) {
                return fallar(filas, {ref + QStringLiteral("Abreviaturas o Nombres repetidos con diferentes horarios. "),
                                      {i, k}});
            }
        }
        const QString ref = QStringLiteral("Revise la fila ") + textoFila(i) + QStringLiteral("\n");
        const int e = consulta.existeHor(a.tramos);
        if (e >= 1) {
            const QString abrev = consulta.abrevDe(e);
            if (!igualesTexto(abrev, a.abrev.trimmed())) {
                if (!a.abrev.trimmed().isEmpty())
                    return fallar(filas, {ref + QStringLiteral("Horario existente en la base de datos con diferente abreviatura.    "), {i}});
                a.abrev = abrev;
            }
            const QString nombre = consulta.nombreDe(e);
            if (!igualesTexto(nombre, a.nombre.trimmed())) {
                if (!a.nombre.trimmed().isEmpty())
                    return fallar(filas, {ref + QStringLiteral("Horario existente en la base de datos con diferente nombre.    "), {i}});
                a.nombre = nombre;
            }
        } else if (consulta.idDeAbrev(a.abrev) > 0 ||
                   (!a.nombre.trimmed().isEmpty() && consulta.nombreUsado(a.nombre))) {
            return fallar(filas, {ref + QStringLiteral("Abreviatura o Nombre existente en la base de datos.    "), {i}});
        }
    }
    for (auto it = blancas.rbegin(); it != blancas.rend(); ++it) {
        if (filas.size() == 1)
            return fallar(filas, {QStringLiteral("Tipo de turno sin definir.   "), {}}, Msg::Exclamation);
        filas.erase(filas.begin() + *it);
    }
    Resultado r;
    r.valido = true;
    return r;
}

QString BuscaAbrevs(const QStringList& guardados, QStringList& tomadas) {
    const std::array<int, 3> desplaz{0, 26, 702};
    const auto tomada = [&](const QString& c) {
        return std::any_of(tomadas.begin(), tomadas.end(), [&](const QString& t) { return igualesTexto(t, c); });
    };
    for (int l = 1; l <= 3; ++l) {
        const int tam = l == 1 ? 26 : l == 2 ? 676 : 17576;
        QStringList deLongitud;
        for (const auto& g : guardados)
            if (g.size() == l) deLongitud << g;
        if (deLongitud.size() >= tam) continue;
        if (deLongitud.isEmpty()) {
            const QString c = KVUtils7::NumAAbrev(desplaz[std::size_t(l - 1)]);
            if (!tomada(c)) {
                tomadas << c;
                return c;
            }
            continue;
        }
        std::vector<bool> marcado(std::size_t(tam), false);
        for (const auto& g : deLongitud) {
            const int n = KVUtils7::AbrevANum(g) - desplaz[std::size_t(l - 1)];
            if (n >= 0 && n < tam) marcado[std::size_t(n)] = true;
        }
        for (int s = 0; s < tam; ++s) {
            if (marcado[std::size_t(s)]) continue;
            const QString c = KVUtils7::NumAAbrev(s + desplaz[std::size_t(l - 1)]);
            if (!tomada(c)) {
                tomadas << c;
                return c;
            }
        }
    }
    return {};
}

void AsignarCodigos(std::vector<FilaTipoGen>& filas, ConsultaTipos& consulta) {
    QStringList tomadas;
    for (const auto& f : filas)
        if (f.esNueva() && !f.abrev.trimmed().isEmpty()) tomadas << f.abrev.trimmed();
    const QStringList guardados = consulta.codigosGuardados();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        if (!filas[i].esNueva() || !filas[i].abrev.trimmed().isEmpty()) continue;
        filas[i].abrev = BuscaAbrevs(guardados, tomadas);
        for (std::size_t k = i + 1; k < filas.size(); ++k)
            if (filas[k].esNueva() && filas[k].abrev.trimmed().isEmpty() && IgualesTramos(filas[i], filas[k]))
                filas[k].abrev = filas[i].abrev;
    }
}

std::vector<TipoGenerado> Construir(const std::vector<FilaTipoGen>& filas) {
    std::vector<TipoGenerado> r;
    for (const auto& f : filas) {
        TipoGenerado t;
        t.abrev = f.abrev.trimmed();
        t.nombre = f.nombre.trimmed();
        t.num = f.num.toInt();
        t.descanso = f.descanso.toInt();
        t.prohibFest = !f.chkF;
        t.diasProhib = ~f.chkDias & 0x7F;
        t.tramos = f.tramos;
        r.push_back(t);
    }
    return r;
}

int MaxPuestosDiarios(const std::vector<TipoGenerado>& tipos) {
    int maximo = 0;
    for (int d = 0; d < 7; ++d) {
        int suma = 0;
        for (const auto& t : tipos)
            if (!t.excluido(d)) suma += t.num;
        maximo = std::max(maximo, suma);
    }
    return maximo;
}

} // namespace ValidacionTipos
