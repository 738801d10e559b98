#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

// The ranges of one day held by the time bar, in minutes since midnight: an
// end of 1440 is 24:00, an end above 1440 lies on the next day. Ranges are
// kept in order of their starts; drawn ones are rounded to the step.
class KVHorModelo {
public:
    struct Tramo {
        int inicio = 0;
        int fin = 0;
        QString texto;
    };
    using Pares = std::vector<std::pair<int, int>>;

    int redondeo() const { return redondeo_; }
    // The step in minutes; 0 or less means no rounding (a step of 1).
    void setRedondeo(int minutos) { redondeo_ = minutos > 0 ? minutos : 1; }
    // A minute rounded to the nearest step, within 0..1440.
    int redondear(int minuto) const;

    int num() const { return int(tramos_.size()); }
    // Range i; an index outside 0..num()-1 is error 9.
    const Tramo& tramo(int i) const;
    void ponerTexto(int i, const QString& texto);
    // Minutes covered by the ranges (overlaps counted once).
    int totalMinutos() const;
    // The range that covers the minute on the bar's day, or -1.
    int tramoEn(int minuto) const;

    void limpiar() { tramos_.clear(); }
    // Replaces every range. Each needs 0 <= start < 1440 and
    // start < end <= start + 1440, else error 5 and nothing changes.
    void asignar(const Pares& pares);
    void borrar(int i);
    // A drawn range: both ends rounded; ranges it overlaps are merged into
    // it. Gives the index of the resulting range, -1 when nothing is left.
    int anadir(int inicio, int fin);
    // Moves range i to start at the rounded minute, keeping its length and
    // staying clear of its neighbours and inside the day. Gives its index.
    int mover(int i, int inicio);
    // Moves one end of range i to the rounded minute, between its
    // neighbours and at least one step from its other end.
    void cambiarInicio(int i, int inicio);
    void cambiarFin(int i, int fin);

private:
    void ordenar();
    int limiteIzquierdo(int i) const;
    int limiteDerecho(int i) const;
    std::vector<Tramo> tramos_;
    int redondeo_ = 5;
};

// A bar over one day, 00:00 to 24:00, that shows time ranges as blocks and
// lets the planner draw, move and stretch them with the mouse.
class KVHor : public QWidget {
    Q_OBJECT
public:
    using Pares = KVHorModelo::Pares;
    enum Bloqueo { Editable = 1, Bloqueado = 2 };

    explicit KVHor(QWidget* parent = nullptr);

    const KVHorModelo& modelo() const { return modelo_; }

    // Settings.
    int Redondeo() const { return modelo_.redondeo(); }
    void setRedondeo(int minutos) { modelo_.setRedondeo(minutos); }
    int colortramo() const { return colorTramo_; }
    void setColortramo(int color);
    void setColorTramos(int color) { setColortramo(color); }
    void setColorTramo(int color) { setColortramo(color); }
    int colortramosel() const { return colorSel_; }
    void setColortramosel(int color);
    int backcolor() const { return colorFondo_; }
    void setBackcolor(int color);
    // A drawn range starts at 00:00 (the bar of the next day).
    bool forzarini() const { return forzarIni_; }
    void setForzarini(bool v) { forzarIni_ = v; }
    int bloqueado() const { return bloqueo_; }
    void setBloqueado(int modo);
    int mousepuntero() const { return puntero_; }
    void setMousepuntero(int puntero);

    // Ranges.
    int NumTramos() const { return modelo_.num(); }
    int TotalMinutos() const { return modelo_.totalMinutos(); }
    double EscalaAncho() const { return 1440.0; }
    int IniTramo(int i) const { return modelo_.tramo(i).inicio; }
    int InicioTramo(int i) const { return IniTramo(i); }
    int FinTramo(int i) const { return modelo_.tramo(i).fin; }
    QString TextoDeTramo(int i) const { return modelo_.tramo(i).texto; }
    int TramoSeleccionado() const { return seleccionado_; }
    void AsignaTramos(const Pares& pares);
    void CargaTramos(const Pares& pares) { AsignaTramos(pares); }
    void PonerTramos(const Pares& pares) { AsignaTramos(pares); }
    void Limpiar();
    void LimpiaTramos() { Limpiar(); }
    void Borrar() { Limpiar(); }
    void BorraTramo(int i);
    void SeleccionaTramo(int i);
    void ToolTipTramo(int i, const QString& texto);
    void TextoTramo(int i, const QString& texto) { ToolTipTramo(i, texto); }

    // Where a minute of the bar lies across the widget, and back.
    double xDeMinuto(int minuto) const;
    int minutoDeX(double x) const;

    QSize sizeHint() const override;

signals:
    void Clic();
    void DblClic();
    void MouseMove(int boton, int shift, double x, double y);
    void MouseTramo(int indice);
    void Refresca(int indice);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    enum class Arrastre { Nada, Dibujo, Mover, Inicio, Fin };
    QRectF zonaBarra() const;
    void actualizarPuntero();
    bool editable() const { return bloqueo_ == Editable; }

    KVHorModelo modelo_;
    int colorTramo_ = 0xB00000;
    int colorSel_ = 0xB00000;
    int colorFondo_ = 0xF2ECE5;
    bool forzarIni_ = false;
    int bloqueo_ = Editable;
    int puntero_ = 99;
    int seleccionado_ = -1;

    Arrastre arrastre_ = Arrastre::Nada;
    int tramoArrastre_ = -1;
    int minutoPulsado_ = 0;
    int inicioOriginal_ = 0;
    int minutoActual_ = 0;
    bool movido_ = false;
};
