#include "exchange/EscrituraImportacion.h"

#include "core/FechasTexto.h"
#include "core/VariosColecciones.h"
#include "platform/Database.h"
#include "platform/DbError.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <QStringList>

namespace {

constexpr int kApodoEscritura = 4;
constexpr int ContextoAyudaError = 1033;
const QString kCierreEscritura = QStringLiteral("\r\nNo se importará el archivo.");

// A refusal that ends the run; the transaction takes everything back.
struct Rechazo {
    QString mensaje;
    int ayuda = 0;
};

bool filaVacia(const TablaImportacion::Fila& f) {
    for (const QString& v : f)
        if (!v.isEmpty()) return false;
    return true;
}

bool esFecha(int codigo) {
    return codigo >= 5 && codigo <= 7;
}

} // namespace

namespace EscrituraImportacion {

Resultado escribir(Database& db, const TablaImportacion::Filas& filas,
                   const QList<ValidacionImportacion::Columna>& columnas, int ayudaApodo,
                   const std::function<void(int)>& progreso) {
    Resultado r;
    // The columns written: the nickname first, then every chosen field.
    int colApodo = -1;
    QList<int> cols;
    QStringList nombres{QStringLiteral("Apodo")};
    for (int i = 0; i < columnas.size() && i < TablaImportacion::NumColumnas; ++i) {
        const int c = columnas[i].codigo;
        if (c <= 0) continue;
        if (c == kApodoEscritura) {
            if (colApodo < 0) colApodo = i;
            continue;
        }
        cols << i;
        nombres << Varios::KVCampoEmpleToString(c);
    }
    QStringList marcas;
    for (int i = 0; i < nombres.size(); ++i) marcas << QStringLiteral("?");
    try {
        Savepoint transaccion(db);
        Statement insertar = db.prepare(QStringLiteral("INSERT INTO Empleados (") + nombres.join(QLatin1Char(',')) +
                                        QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) +
                                        QLatin1Char(')'));
        Statement existe = db.prepare("SELECT 1 FROM Empleados WHERE Apodo = ? COLLATE ES LIMIT 1");
        auto enUso = [&](const QString& apodo) {
            existe.reset();
            existe.bind(1, apodo);
            const bool hay = existe.step();
            existe.reset();
            return hay;
        };
        int contador = 1;
        int ultimo = -1;
        for (std::size_t n = 0; n < filas.size(); ++n) {
            const TablaImportacion::Fila& f = filas[n];
            if (filaVacia(f)) continue;
            QString apodo = colApodo >= 0 ? f[std::size_t(colApodo)].trimmed() : QString();
            if (apodo.isEmpty()) apodo = QStringLiteral("Apodo") + QString::number(contador++);
            if (enUso(apodo))
                throw Rechazo{QStringLiteral("Error al importar: No puede haber dos empleados con el mismo apodo.") +
                                  kCierreEscritura,
                              ayudaApodo};
            insertar.reset();
            insertar.bind(1, apodo);
            for (int k = 0; k < cols.size(); ++k) {
                const int col = cols[k];
                const QString v = f[std::size_t(col)].trimmed();
                if (v.isEmpty()) {
                    insertar.bind(k + 2, nullptr);
                } else if (esFecha(columnas[col].codigo)) {
                    const std::optional<int> dia = Fechas::LeerFechaTecleada(v);
                    if (!dia)
                        throw Rechazo{QStringLiteral("El campo ") + columnas[col].titulo +
                                          QStringLiteral(" tiene valores no convertibles a fecha.\r\n") +
                                          kCierreEscritura,
                                      0};
                    insertar.bind(k + 2, *dia);
                } else {
                    insertar.bind(k + 2, v);
                }
            }
            insertar.exec();
            ++r.escritos;
            const int p = int((n + 1) * 100 / filas.size());
            if (progreso && p != ultimo) progreso(ultimo = p);
        }
        if (r.escritos == 0) return r;
        transaccion.commit();
        r.hecho = true;
    } catch (const Rechazo& e) {
        r = {};
        r.mensaje = e.mensaje;
        r.contextoAyuda = e.ayuda;
    } catch (const DbError& e) {
        r = {};
        if (e.numero() == DbCodigo::Duplicado) {
            r.mensaje = QStringLiteral("Error al importar: No puede haber dos empleados con el mismo apodo.") + kCierreEscritura;
            r.contextoAyuda = ayudaApodo;
        } else if (e.numero() == DbCodigo::ValorRequerido || e.numero() == DbCodigo::TextoVacio) {
            r.mensaje = QStringLiteral("Error al importar: No es posible dejar en blanco el apodo de un empleado") + kCierreEscritura;
            r.contextoAyuda = ayudaApodo;
        } else {
            r.mensaje = QStringLiteral("Hubo un error y no se importará el archivo. \r\nError nº ") +
                        QString::number(e.numero()) + QStringLiteral("\r\n") + e.descripcion() + kCierreEscritura;
            r.contextoAyuda = ContextoAyudaError;
        }
    }
    return r;
}

} // namespace EscrituraImportacion
