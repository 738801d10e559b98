#pragma once

#include "printing/IImprimible.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DestinoImpresion;
struct Empleado;

// The employee card on paper: one page with the name, a rule, the photo, the
// personal data, the labour data and the observations, then the footer note
// and the footer line. Labels stand at 1200 twips, values at 4200, rows
// glbOpciones.InterLinea apart.
namespace ImprimirFicha {

// One employee as the card shows it. A field left empty (nullopt) is Null: its
// row prints the label alone. Dates are day numbers.
struct DatosFicha {
    std::optional<QString> apodo, nombre, apellidos;
    std::optional<QString> calle, ciudad, dp, provincia, pais;
    std::optional<QString> tfno1, tfno2, email;
    std::optional<int> fechaNac, fechaAntig, cese;
    std::optional<QString> dpto, numSegSocial, tipoContrato, observaciones;
    QString rutaFoto;
};

// The card's fields of an employee row (a missing value is Null).
DatosFicha DatosDe(const Empleado& e);

// "Nombre Apellidos" trimmed, or the nickname when both are empty.
QString NombreCompleto(const DatosFicha& e);
// The postal address joined by " - ", as the employee lists write it.
QString Domicilio(const DatosFicha& e);

// The text cut into lines no wider than the printable width less 2400 twips in
// the target's current font: cut after the last blank that fits, or inside a
// word that has none; at least one character a line; an empty text is one
// empty line. Line breaks inside the text are not treated apart.
QStringList DivideRenglones(const DestinoImpresion& d, const QString& texto);

// Prints the card of the employee on the target and finishes the printout (a
// single page). The company name is glbNombreEmpresa; the photo is printed
// only when RutaFoto reads as a photo (never the default picture).
void ImprimeMe(DestinoImpresion& d, const DatosFicha& e);

} // namespace ImprimirFicha

// The card's printout for the print dispatcher and the print dialog: asks for
// the employee shown when the printout starts; with none (nullopt) the
// printout fails with error 94 before anything is printed.
//   FichaImprimible f([this]() -> std::optional<ImprimirFicha::DatosFicha> {
//       if (!actual) return std::nullopt;
//       return ImprimirFicha::DatosDe(*actual);
//   });
//   Imprimir::ImprimirPreview(preview, f);
class FichaImprimible : public IImprimible {
public:
    using Fuente = std::function<std::optional<ImprimirFicha::DatosFicha>()>;
    explicit FichaImprimible(Fuente fuente) : fuente_(std::move(fuente)) {}
    void imprimir(DestinoImpresion& d) override;

private:
    Fuente fuente_;
};
