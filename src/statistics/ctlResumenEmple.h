#pragma once

#include "statistics/ResumenEmpleado.h"

#include <QWidget>

class QTabBar;
class PanelResumen;

// The summary of one employee over a period: a strip of tabs ("Turnos" and
// one per incidence type) over two panels, the days above and the hours (or
// the incidence totals) below. The host sets the employee, the period and
// the department; each change recomputes unless InValidado holds it back.
class ctlResumenEmple : public QWidget {
    Q_OBJECT
public:
    explicit ctlResumenEmple(QWidget* parent = nullptr);

    int inicio() const { return r_.inicio; }
    int fin() const { return r_.fin; }
    int idEmple() const { return r_.idEmple; }
    const QString& Dpto() const { return r_.Dpto; }
    void setInicio(int dia);
    void setFin(int dia);
    void setIdEmple(int id);
    void setDpto(const QString& dpto);
    // True holds back the computation; back to False computes once.
    bool InValidado() const { return invalidado_; }
    void setInValidado(bool v);

    // The format of the hours in the panels (Fechas::FormateaMinutos); 9,
    // decimal hours, unless the host sets another. Used at the next drawing.
    int formatoHs() const { return formatoHs_; }
    void setFormatoHs(int formato) { formatoHs_ = formato; }

    int curPestanya() const;
    // A tab beyond the last is error 6; the current one does nothing.
    void setCurPestanya(int pestanya);
    int NumPestanyas() const;

    // Recomputes and redraws (nothing without an employee and a period).
    void Refresca();

    const ResumenEmpleado& resumen() const { return r_; }
    const clsEstadistica& ResultTurnos() const { return r_.ResultTurnos(); }
    QString ATexto() const { return r_.ATexto(); }

    // The rows a panel shows now: (label, value, bold); a title row has an
    // empty value. For tests and the printout's layout.
    QList<QStringList> filasDias() const;
    QList<QStringList> filasHoras() const;

signals:
    void OnPestanyaCambiada(int anterior, int nueva);
    void OnRefresca();

private:
    void Rellena();
    void rellenarPestanyas();
    ResumenEmpleado r_;
    QTabBar* pestanyas_ = nullptr;
    PanelResumen* pictDias_ = nullptr;
    PanelResumen* pictHoras_ = nullptr;
    bool invalidado_ = false;
    bool cambiando_ = false;
    int pestanyaMostrada_ = 0;
    int formatoHs_ = 9;
};
