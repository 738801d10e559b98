#pragma once

#include "statistics/ResumenEmpleado.h"

#include <QColor>
#include <QWidget>

class PanelResumen;

// The summary of one employee over a period: a drawn strip of tabs ("Turnos"
// and one per incidence type) over two panels, the days above and the hours
// (or the incidence totals) below. The host sets the employee, the period and
// the department; each change recomputes unless InValidado holds it back.
// The appearance (AlturaPestanyas, NoActiveColor, SoloTurnos, BorderStyle...)
// is set in code by the host after creating the control; the defaults are
// those of a new control. Lengths are in twips.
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

    // Height of the tab strip, 200 or more; a smaller value is told and the
    // old one kept. The panels move below the new height.
    int AlturaPestanyas() const { return alturaPestanyas_; }
    void setAlturaPestanyas(int twips);
    // Fill of the strip behind the tabs not selected; used at the next drawing.
    QColor NoActiveColor() const { return noActiveColor_; }
    void setNoActiveColor(const QColor& c) { noActiveColor_ = c; }
    // Kept for the host; nothing draws with it.
    QColor ColorMarcos() const { return colorMarcos_; }
    void setColorMarcos(const QColor& c) { colorMarcos_ = c; }
    // True: shifts only, no tab strip and no switching by mouse. False also
    // gives the control its single border.
    bool SoloTurnos() const { return soloTurnos_; }
    void setSoloTurnos(bool v);
    // 0 none, 1 single. Only a control without tabs may go without its
    // border: there any other value beeps and the border stays 1.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int estilo);
    // Width of one tab in pixels, from the width of the control.
    int anchoPestanya() const { return anchoPestanya_; }

    // Recomputes and redraws (nothing without an employee and a period).
    void Refresca();

    const ResumenEmpleado& resumen() const { return r_; }
    const clsEstadistica& ResultTurnos() const { return r_.ResultTurnos(); }
    // "SIN DATOS" while held back or without an employee and a period.
    QString ATexto() const;
    // The workbook; none while held back or without data.
    std::unique_ptr<LibroExcel> AExcel() const;

    // The rows a panel shows now: (label, value, bold); a title row has an
    // empty value. For tests and the printout's layout.
    QList<QStringList> filasDias() const;
    QList<QStringList> filasHoras() const;

    QSize minimumSizeHint() const override;

signals:
    void OnPestanyaCambiada(int anterior, int nueva);
    void OnRefresca();
    // A click on the control's surface or on a panel (after a tab it selects).
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Redibuja();
    void Rellena();
    void ActivaPestanyas(QPainter& p);
    QString RecortaTitulo(const QString& titulo, const QFontMetrics& negrita) const;
    int MargenTitulo(const QString& titulo, const QFontMetrics& negrita) const;
    QString tituloPestanya(int i) const;
    void colocarPaneles();
    ResumenEmpleado r_;
    PanelResumen* pictDias_ = nullptr;
    PanelResumen* pictHoras_ = nullptr;
    bool invalidado_ = false;
    int curPestanya_ = 0;
    int formatoHs_ = 9;
    int alturaPestanyas_ = 500;
    QColor noActiveColor_{0xCC, 0xCC, 0xCC};
    QColor colorMarcos_;
    bool soloTurnos_ = false;
    int borderStyle_ = 1;
    int anchoPestanya_ = 0;
};
