#pragma once

#include <QDateTime>
#include <QString>

// The figures of the open company file, computed once at creation from a few
// set queries (nothing is read per employee or per shift).
class clsProps {
public:
    // Reads the open company (glbConexion, glbRutaEmpresa); the mean age is
    // counted on the day hoy (today when omitted). Failures are raised.
    explicit clsProps(int hoy);
    clsProps();

    qint64 totComents() const { return totComents_; }
    int FestG() const { return festG_; }
    int FestN() const { return festN_; }
    int totFest() const { return festG_ + festN_; }
    int totDptos() const { return totDptos_; }
    const QString& proxAbrev() const { return proxAbrev_; }
    int totTipos() const { return totTipos_; }
    int Turno1() const { return turno1_; } // day numbers; 0 without shifts
    int Turno2() const { return turno2_; }
    qint64 totTurnos() const { return totTurnos_; }
    int EdadM() const { return edadM_; }           // whole years; 0 without birth dates
    double AntiguedadM() const { return antiguedadM_; } // day number; 0 without joining dates
    int totEmples() const { return totEmples_; }
    const QDateTime& Modificado() const { return modificado_; }
    qint64 Tamanio() const { return tamanio_; }
    // The path with a blank after every separator, so a narrow label can wrap it.
    const QString& Empresa() const { return empresa_; }

private:
    qint64 totComents_ = 0;
    int festG_ = 0;
    int festN_ = 0;
    int totDptos_ = 0;
    QString proxAbrev_;
    int totTipos_ = 0;
    int turno1_ = 0;
    int turno2_ = 0;
    qint64 totTurnos_ = 0;
    int edadM_ = 0;
    double antiguedadM_ = 0;
    int totEmples_ = 0;
    QDateTime modificado_;
    qint64 tamanio_ = 0;
    QString empresa_;
};
