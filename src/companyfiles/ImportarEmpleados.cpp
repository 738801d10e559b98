#include "companyfiles/ImportarEmpleados.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ImportarOrigen.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusEstados.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesVentanas.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "core/clsProgressBar.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"
#include "platform/Transaction.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <vector>

namespace {

constexpr int ContextoAyudaEscritura = 1033;
constexpr int ErrElementoNoEncontrado = 3265;
const QChar CR(u'\r');

QString textoError(const char* cola) {
    return QStringLiteral("Error: ") + QString::number(glbErrores.ErrorNumber()) + CR +
           glbErrores.ErrorDescription() + CR + QString::fromUtf8(cola);
}

QStringList columnas(Database& db) {
    QStringList r;
    Statement s = db.prepare("PRAGMA table_info(Empleados)");
    while (s.step())
        r << s.getText(1);
    return r;
}

// Where each copied column of the open company takes its value in the
// source: the company's columns at positions 1 .. (source columns - 1), each
// from the source column of the same name. The key (position 0) is not
// copied. A name missing from the source fails the import.
struct Correspondencia {
    QStringList destino;
    std::vector<int> origen;
};

Correspondencia corresponder(const QStringList& destino, const Statement& origen) {
    Correspondencia c;
    const int n = std::min<int>(int(destino.size()), origen.columnCount());
    for (int p = 1; p < n; ++p) {
        int encontrada = -1;
        for (int i = 0; i < origen.columnCount() && encontrada < 0; ++i)
            if (origen.columnName(i).compare(destino.at(p), Qt::CaseInsensitive) == 0)
                encontrada = i;
        c.destino << destino.at(p);
        c.origen.push_back(encontrada);
    }
    return c;
}

Statement sentenciaInsertar(const Correspondencia& c) {
    QStringList nombres;
    QStringList marcas;
    for (const QString& n : c.destino) {
        nombres << QLatin1Char('"') + n + QLatin1Char('"');
        marcas << QStringLiteral("?");
    }
    return glbConexion.prepare(QStringLiteral("INSERT INTO Empleados (") +
                               nombres.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                               marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// The main window's progress bar in place of its status bar for the life of
// the scope.
class Progreso {
public:
    Progreso() {
        Utilidades::ColocaProgressBar();
        if (IVentanaPrincipal* v = VentanaPrincipal()) barra_.setMiProgressBar(v->ProgressBar1());
    }
    ~Progreso() { Utilidades::QuitaProgressBar(); }
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;
    // The share done before this row, rounded half to even.
    void porcentaje(qint64 fila, qint64 total) {
        if (total > 0)
            barra_.setPorcentaje(int(std::nearbyint(double(fila) * 100.0 / double(total))));
    }

private:
    clsProgressBar barra_;
};

enum class Resultado { Hecho, Deshecho };

// Copies every source row under one transaction. Duplicated nicknames are
// skipped and counted; any other failure shows its message and undoes all.
Resultado copiar(Statement& origen, Database& otra, const Correspondencia& c, Statement& insertar,
                 int& omitidos) {
    const qint64 total = otra.valor("SELECT count(*) FROM Empleados").toLongLong();
    // Nicknames are unique without regard to case and accents, as the
    // writers compare them ("Ángel" is "angel"): the index alone folds ASCII.
    int columnaApodo = -1;
    for (qsizetype i = 0; i < c.destino.size(); ++i)
        if (c.destino.at(i).compare(QLatin1String("Apodo"), Qt::CaseInsensitive) == 0)
            columnaApodo = c.origen[std::size_t(i)];
    Statement existe =
        glbConexion.prepare("SELECT 1 FROM Empleados WHERE Apodo = ? COLLATE ES LIMIT 1");
    Progreso progreso;
    Savepoint transaccion(glbConexion);
    qint64 fila = 0;
    while (origen.step()) {
        if (columnaApodo >= 0) {
            existe.reset();
            existe.bind(1, origen.getValue(columnaApodo));
            if (existe.step()) {
                ++omitidos;
                progreso.porcentaje(fila++, total);
                continue;
            }
        }
        try {
            for (std::size_t i = 0; i < c.origen.size(); ++i) {
                if (c.origen[i] < 0)
                    throw KvError(ErrElementoNoEncontrado, QStringLiteral("Menus"),
                                  QStringLiteral("No se encontró el elemento en la colección "
                                                 "que corresponde con el nombre o el ordinal "
                                                 "solicitado: ") +
                                      c.destino.at(qsizetype(i)));
                insertar.bind(int(i) + 1, origen.getValue(c.origen[i]));
            }
            insertar.exec();
            insertar.reset();
        } catch (const DbError& e) {
            insertar.reset();
            if (e.numero() != DbCodigo::Duplicado) {
                glbErrores.ManejoError(e);
                MsgBox(textoError("No se importarán empleados"), Msg::Exclamation);
                return Resultado::Deshecho; // the savepoint rolls everything back
            }
            ++omitidos;
        } catch (...) {
            glbErrores.ManejoError();
            MsgBox(textoError("No se importarán empleados"), Msg::Exclamation);
            return Resultado::Deshecho;
        }
        progreso.porcentaje(fila, total);
        ++fila;
    }
    transaccion.commit();
    return Resultado::Hecho;
}

} // namespace

namespace Menus {

void ImportarEmpleados() {
    ErrorScope scope("Menus \\ ImportarEmpleados");
    try {
        const QChar nul(u'\0');
        const QString ruta = ManejoFicheros::DialogoArchivo(
            false, QStringLiteral("Importar Empleados de ..."),
            QStringLiteral("Empresas (*.kvn)") + nul + QStringLiteral("*.kvn"),
            QStringLiteral("Ficheros de texto (*.txt)") + nul + QStringLiteral("*.txt"));
        QCoreApplication::processEvents();
        if (ruta.isEmpty()) {
            if (!HayEmpleados()) MenuSoloEmpleados();
            return;
        }
        if (ruta.endsWith(QLatin1String("kvn")))
            ImportarEmpleadosEmpresa(ruta);
        else if (ruta.endsWith(QLatin1String("txt")))
            ImpEmpleadosTxt(ruta);
    } catch (...) {
        manejarYSeguir();
    }
}

void ImpEmpleadosTxt(const QString& ruta) {
    ErrorScope scope("Menus \\ ImpEmpleadosTxt");
    try {
        if (ruta.isEmpty()) return;
        if (const auto& importar = Importar::importadorTexto()) importar(ruta);
    } catch (...) {
        manejarYSeguir();
    }
}

void ImportarEmpleadosEmpresa(const QString& ruta) {
    try {
        if (!Importar::OrigenAceptable(ruta)) return;
        Utilidades::CerrarFormularios();

        std::optional<Database> otra = Importar::AbrirOtraEmpresa(ruta);
        if (!otra) {
            MsgBox(QStringLiteral("Hubo un error al abrir el archivo.") + CR + CR +
                       QStringLiteral(" Es posible que no sea compatible con Kavrelo."),
                   Msg::Exclamation);
            return;
        }
        EnlacesPrincipal::RelojArena reloj;
        Statement origen;
        try {
            origen = otra->prepare("SELECT * FROM Empleados ORDER BY Apodo COLLATE ES");
        } catch (...) {
            glbErrores.ManejoError();
            MsgBox(QStringLiteral("Hubo un error al abrir la tabla Empleados.") + CR + CR +
                       QStringLiteral(" Es posible que el archivo abierto no sea compatible "
                                      "con Kavrelo."),
                   Msg::Exclamation);
            Importar::CierreImportacion();
            return;
        }
        Correspondencia c;
        Statement insertar;
        try {
            c = corresponder(columnas(glbConexion), origen);
            insertar = sentenciaInsertar(c);
        } catch (...) {
            glbErrores.ManejoError();
            MsgBox(textoError("No se importarán empleados."), Msg::Exclamation | Msg::HelpButton,
                   {}, ContextoAyudaEscritura);
            Importar::CierreImportacion();
            return;
        }
        if (!origen.step()) {
            MsgBox(QStringLiteral("No hay empleados definidos en ") + CR + ruta, Msg::Exclamation);
            Importar::CierreImportacion();
            return;
        }
        origen.reset();
        int omitidos = 0;
        if (copiar(origen, *otra, c, insertar, omitidos) == Resultado::Hecho) {
            glbModificado = true;
            Utilidades::NuevaColEmpl();
            if (omitidos == 0)
                MsgBox(QStringLiteral("Se han importado los empleados desde ") + CR + ruta,
                       Msg::Information);
            else
                MsgBox(QStringLiteral("Importación finalizada.\r\nHay ") +
                           QString::number(omitidos) +
                           QStringLiteral(" empleados que no han podido importarse por existir "
                                          "ya su Apodo."),
                       Msg::Information);
        }
        Importar::CierreImportacion();
    } catch (...) {
        glbErrores.ManejoError();
    }
}

} // namespace Menus
