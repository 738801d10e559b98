#pragma once

#include "generator/FilaTipoGen.h"

#include <QString>
#include <QStringList>
#include <vector>

class Database;

// What step 1 asks of the company's shift types.
class ConsultaTipos {
public:
    virtual ~ConsultaTipos() = default;
    // The id of the type with this abbreviation (without regard to case); 0
    // when none, -1 for an empty text.
    virtual int idDeAbrev(const QString& abrev) = 0;
    virtual QString abrevDe(int id) = 0;
    virtual QString nombreDe(int id) = 0;
    // The id of a stored type with exactly these ranges, 0 when none.
    virtual int existeHor(const FilaTipoGen::Tramos& tramos) = 0;
    // True when a stored type has this name (without regard to case).
    virtual bool nombreUsado(const QString& nombre) = 0;
    // The stored abbreviations of one to three letters A-Z.
    virtual QStringList codigosGuardados() = 0;
};

// The shift types of the open company, every typed text a bound value.
class ConsultaTiposEmpresa : public ConsultaTipos {
public:
    explicit ConsultaTiposEmpresa(Database& db) : db_(db) {}
    int idDeAbrev(const QString& abrev) override;
    QString abrevDe(int id) override;
    QString nombreDe(int id) override;
    int existeHor(const FilaTipoGen::Tramos& tramos) override;
    bool nombreUsado(const QString& nombre) override;
    QStringList codigosGuardados() override;

private:
    Database& db_;
};

// A shift type handed to the generator, built from one valid row.
struct TipoGenerado {
    QString abrev;
    QString nombre;
    int num = 1;
    int descanso = 0;
    bool prohibFest = false;
    int diasProhib = 0; // bit i: weekday i (0 Monday) excluded
    FilaTipoGen::Tramos tramos;
    bool excluido(int diaSemana) const { return (diasProhib >> diaSemana) & 1; }
};

// Step 1's "Siguiente": the rows checked against each other and against the
// company, blank rows dropped, free codes given, the types built.
namespace ValidacionTipos {
struct Resultado {
    bool valido = false;
    QString mensaje;   // the first failure, empty when valid
    int estilo = 0;    // of its message box
    std::vector<int> rojas; // rows marked red
};
// Checks the rows, writing into them what the check takes over (codes and
// names of twins and of stored types); drops blank rows when all is valid.
Resultado Validar(std::vector<FilaTipoGen>& filas, ConsultaTipos& consulta);
// Rows with equal ranges, position by position.
bool IgualesTramos(const FilaTipoGen& a, const FilaTipoGen& b);
// The first free letter code (A..Z, AA..ZZ, AAA..ZZZ), not stored and not
// among `tomadas`, which it joins; a length with no stored code offers only
// its first code. Empty when none is left.
QString BuscaAbrevs(const QStringList& guardados, QStringList& tomadas);
// Codes for the new rows without an abbreviation (twins get the same one).
void AsignarCodigos(std::vector<FilaTipoGen>& filas, ConsultaTipos& consulta);
// The generator's types, in row order.
std::vector<TipoGenerado> Construir(const std::vector<FilaTipoGen>& filas);
// The largest total of staff over the weekdays.
int MaxPuestosDiarios(const std::vector<TipoGenerado>& tipos);
} // namespace ValidacionTipos
