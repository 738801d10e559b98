#pragma once

#include "shifttypes/CatalogoTipos.h"

class DestinoImpresion;
class LibroExcel;

// The shift types on paper and in a workbook: every type with its ranges as
// blocks in columns of 2000 twips, framed and paged; and the same catalogue
// in a sheet "Tipos de turno".
namespace ImprimirTipos {
// Prints the catalogue and finishes the printout.
void ImprimeMe(DestinoImpresion& d, const std::vector<TipoCatalogo>& tipos);
// Fills a new workbook with the catalogue.
void LlenarLibro(LibroExcel& libro, const std::vector<TipoCatalogo>& tipos);
// The whole export: the workbook, then the file chooser and the save.
void ExpExcelTipos();
} // namespace ImprimirTipos
