/*
 * Translates between employee field codes, column names and the captions of a combo box. Both
 * directions between code and name go through one table whose position is the code, so a name
 * given by one function is found again by the other. Combo items carry the code as their data,
 * which lets a caller go from the chosen item to its column without reading the caption.
 */
#include "core/VariosColecciones.h"

#include "core/clsErrores.h"
#include "platform/Collation.h"

#include <QComboBox>
#include <array>

namespace {

// Entry i must be the column whose KVCampoEmple value is i: code 4 gives "Apodo" and code 19
// "Provincia". A reordering here still compiles but makes queries use another column.
constexpr std::array<const char*, kvNumCamposEmple> columnas = {
    "IdEmpleado",   "Dpto",          "Nombre",       "Apellidos", "Apodo",
    "FechaNac",     "FechaAntig",    "Cese",         "Calle",     "Ciudad",
    "DP",           "Pais",          "Tfno1",        "Tfno2",     "Email",
    "NumSegSocial", "Observaciones", "TipoContrato", "RutaFoto",  "Provincia"};

struct Ofrecido {
    int campo;
    const char* largo;
    const char* corto;
};

// The order here is the order in the combo, not that of the codes: the first item is Apodo, with
// code 4. IdEmpleado, Tfno2, Observaciones and RutaFoto are not offered.
constexpr std::array<Ofrecido, 16> ofrecidos = {{
    {kvApodo, "Apodo", "Apodo"},
    {kvNombre, "Nombre", "Nombre"},
    {kvApellidos, "Apellidos", "Apellidos"},
    {kvDpto, "Dpto asignado", "Dpto"},
    {kvFechaNac, "Nacido", "Nacido"},
    {kvFechaAntig, "Antigüedad", "Antigüedad"},
    {kvCese, "Cese", "Cese"},
    {kvCalle, "Calle", "Calle"},
    {kvCiudad, "Ciudad", "Ciudad"},
    {kvProvincia, "Provincia", "Provincia"},
    {kvDP, "D.P.", "D.P."},
    {kvPais, "País", "País"},
    {kvEmail, "Email", "Email"},
    {kvTfno1, "Tfno 1", "Tfno 1"},
    {kvTipoContrato, "Tipo de contrato", "TipoContrato"},
    {kvNumSegSocial, "Nº Seg Social", "NºSegSoc"},
}};

} // namespace

namespace Varios {

QString KVCampoEmpleToString(int campo) {
    ErrorScope pila("Varios \\ KVCampoEmpleToString");
    try {
        if (campo < 0 || campo >= kvNumCamposEmple)
            throw KvError(5, QStringLiteral("Varios"),
                          QStringLiteral("Llamada a procedimiento o argumento no válidos"));
        return QString::fromLatin1(columnas[std::size_t(campo)]);
    } catch (...) {
        manejarYSeguir();
        return {};
    }
}

int CadenaToKVCampo(const QString& texto) {
    ErrorScope pila("Varios \\ CadenaToKVCampo");
    for (int i = 0; i < kvNumCamposEmple; ++i)
        if (Collation::iguales(texto, QString::fromLatin1(columnas[std::size_t(i)]))) return i;
    return -1;
}

bool EsCampoFecha(int campo) {
    return campo == kvFechaNac || campo == kvFechaAntig || campo == kvCese;
}

void FillComboCamposEmple(QComboBox* combo, bool cortos) {
    ErrorScope pila("Varios \\ FillComboCamposEmple");
    for (const Ofrecido& o : ofrecidos) {
        intentar([&] {
            if (!combo)
                throw KvError(91, QStringLiteral("Varios"),
                              QStringLiteral("Variable de objeto no establecida"));
            // The captions hold accented letters, so they are read as UTF-8.
            combo->addItem(QString::fromUtf8(cortos ? o.corto : o.largo), o.campo);
        });
    }
}

} // namespace Varios
