#include "employees/CursosEmpleado.h"

#include "core/FechasTexto.h"
#include "platform/Database.h"

namespace {

bool vacio(const Curso& c) {
    return c.nombre.isEmpty() && !c.fecha && c.valoracion.isEmpty();
}

QVariant textoONulo(const QString& t) {
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant fechaONula(std::optional<int> f) {
    return f ? QVariant(*f) : QVariant();
}

} // namespace

std::optional<QString> CursosEmpleado::Rechazo(Columna columna, const QString& texto) {
    const QString t = texto.trimmed();
    switch (columna) {
    case ColNombre:
        if (t.size() > MaxNombre)
            return QStringLiteral("La longitud máxima de este campo es de 50 caracteres");
        break;
    case ColFecha:
        if (!t.isEmpty() && !Fechas::LeerFechaTecleada(t))
            return QStringLiteral("Ha de introducir una fecha en este campo");
        break;
    case ColValoracion:
        if (t.size() > MaxValoracion)
            return QStringLiteral(
                "La longitud máxima de la valoración de un curso es de 12 caracteres");
        break;
    }
    return std::nullopt;
}

void CursosEmpleado::cargar(Database& db, int idEmpleado) {
    idEmpleado_ = idEmpleado;
    filas_.clear();
    borrados_.clear();
    idsNuevos_.clear();
    if (idEmpleado > 0) {
        auto s = db.cached("SELECT IdCurso, NombreCurso, fechaCurso, Valoracion FROM Cursos "
                           "WHERE IdEmpleado = ? ORDER BY IdCurso");
        s->bind(1, idEmpleado);
        while (s->step()) {
            Curso c;
            c.idCurso = s->getInt(0);
            c.nombre = s->getText(1).trimmed();
            if (!s->isNull(2)) c.fecha = s->getInt(2);
            c.valoracion = s->getText(3).trimmed();
            filas_.push_back(c);
        }
    }
    originales_ = filas_;
}

int CursosEmpleado::nuevo() {
    filas_.push_back(Curso{});
    return int(filas_.size()) - 1;
}

bool CursosEmpleado::ponerTexto(int fila, Columna columna, const QString& texto) {
    if (Rechazo(columna, texto)) return false;
    Curso& c = filas_.at(std::size_t(fila));
    const QString t = texto.trimmed();
    switch (columna) {
    case ColNombre: c.nombre = t; break;
    case ColFecha: c.fecha = t.isEmpty() ? std::nullopt : Fechas::LeerFechaTecleada(t); break;
    case ColValoracion: c.valoracion = t; break;
    }
    return true;
}

void CursosEmpleado::eliminar(int fila) {
    const Curso c = filas_.at(std::size_t(fila));
    if (c.idCurso > 0) borrados_.push_back(c.idCurso);
    filas_.erase(filas_.begin() + fila);
}

bool CursosEmpleado::hayCambios() const {
    if (!borrados_.empty()) return true;
    std::vector<Curso> escritas;
    for (const Curso& c : filas_)
        if (c.idCurso > 0 || !vacio(c)) escritas.push_back(c);
    return escritas != originales_;
}

void CursosEmpleado::restaurar() {
    filas_ = originales_;
    borrados_.clear();
    idsNuevos_.clear();
}

void CursosEmpleado::escribir(Database& db, int idEmpleado) {
    idsNuevos_.assign(filas_.size(), 0);
    for (int id : borrados_) {
        auto s = db.cached("DELETE FROM Cursos WHERE IdCurso = ?");
        s->bind(1, id).exec();
    }
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        const Curso& c = filas_[i];
        if (c.idCurso > 0) {
            const auto o = std::find_if(originales_.begin(), originales_.end(),
                                        [&](const Curso& x) { return x.idCurso == c.idCurso; });
            if (o != originales_.end() && *o == c) continue;
            if (vacio(c)) {
                auto s = db.cached("DELETE FROM Cursos WHERE IdCurso = ?");
                s->bind(1, c.idCurso).exec();
                continue;
            }
            auto s = db.cached("UPDATE Cursos SET NombreCurso = ?, fechaCurso = ?, Valoracion = ? "
                               "WHERE IdCurso = ?");
            s->bindAll(textoONulo(c.nombre), fechaONula(c.fecha), textoONulo(c.valoracion),
                       c.idCurso);
            s->exec();
        } else if (!vacio(c)) {
            auto s = db.cached("INSERT INTO Cursos (IdEmpleado, NombreCurso, fechaCurso, "
                               "Valoracion) VALUES (?, ?, ?, ?)");
            s->bindAll(idEmpleado, textoONulo(c.nombre), fechaONula(c.fecha),
                       textoONulo(c.valoracion));
            s->exec();
            idsNuevos_[i] = int(db.lastInsertId());
        }
    }
    idEmpleadoEscrito_ = idEmpleado;
}

void CursosEmpleado::confirmar() {
    std::vector<Curso> quedan;
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        Curso c = filas_[i];
        if (c.idCurso == 0 && i < idsNuevos_.size()) c.idCurso = idsNuevos_[i];
        if (c.idCurso > 0 && !vacio(c)) quedan.push_back(c);
    }
    filas_ = quedan;
    originales_ = quedan;
    borrados_.clear();
    idsNuevos_.clear();
    if (idEmpleadoEscrito_ > 0) idEmpleado_ = idEmpleadoEscrito_;
}
