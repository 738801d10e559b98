#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

// One month as a grid of day cells: the month shown, the chosen day and a
// colour per day cell. Weeks start on Monday; row 0 holds the week of day 1.
// Dates are day numbers (day 0 = 30 December 1899); 0 means no date.
class CalendarioMesDatos {
public:
    static constexpr int Filas = 6;
    static constexpr int Columnas = 7;

    CalendarioMesDatos();

    int anyo() const { return anyo_; }
    int mes() const { return mes_; }
    // The chosen day of the month, 0 when none is chosen.
    int dia() const { return dia_; }
    int diasMes() const;
    // The chosen date as a day number; 0 when no day is chosen.
    int fechaSel() const;

    // Each write shows the month it leads to; every cell of a newly shown
    // month starts in the normal colour. A chosen day past the end of the new
    // month moves to its last day. Out-of-range values are ignored.
    // True when the month shown changed.
    bool ponerAnyo(int anyo);
    bool ponerMes(int mes);
    // Shows the month of a date with that day chosen.
    bool ponerFecha(int fecha);
    // Chooses a day of the month shown (1..diasMes, clamped); 0 chooses none.
    void ponerDia(int dia);
    // Steps the month shown by n months (negative: back), keeping the day.
    bool moverMeses(int n);

    QColor colorFondo() const { return fondo_; }
    void ponerColorFondo(const QColor& c);
    QColor colorCelda(int dia) const;
    // Colour of a day of the month shown; days outside it are ignored.
    void ponerColorCelda(int dia, const QColor& c);
    // The holiday colour of a day's number; invalid when the day has none
    // (its number then takes the normal day text colour).
    QColor colorFestivo(int dia) const;
    // Sets it for a day of the month shown; an invalid colour removes it.
    void ponerColorFestivo(int dia, const QColor& c);
    // Every cell back to the normal colour, no day with a holiday colour.
    void limpiarColores();

    // Empty cells before day 1 (0 when the month begins on a Monday).
    int huecoInicial() const;
    // The day in a cell (row 0..5, column 0..6), clamped to 1..diasMes as the
    // holiday window expects of a point above or past the days.
    int diaEnCelda(int fila, int columna) const;
    // The cell of a day: row * 7 + column.
    int celdaDeDia(int dia) const;

private:
    int anyo_;
    int mes_;
    int dia_ = 0;
    QColor fondo_;
    std::array<QColor, 32> colores_{};
    std::array<QColor, 32> festivos_{};
};

// The month calendar control: a header with the month and year (with arrow
// buttons to step it when mostrarBotones is on), the weekday initials and the
// day cells. Windows mark days through ponerColorCelda; the control colours
// neither holidays nor the chosen day unless told to (colorearFestivos,
// colorearSel); the chosen day always gets a frame.
class CalendarioMes : public QWidget {
    Q_OBJECT
public:
    explicit CalendarioMes(QWidget* parent = nullptr);

    // The members the windows use, under the names they know them by.
    int Anyo() const { return datos_.anyo(); }
    void setAnyo(int anyo);
    int Mes() const { return datos_.mes(); }
    void setMes(int mes);
    int Dia() const { return datos_.dia(); }
    void setDia(int dia);
    int DiasMes() const { return datos_.diasMes(); }
    int TotDias() const { return DiasMes(); }
    int NumDiasMes() const { return DiasMes(); }
    // The chosen date (day number), 0 when none.
    int FechaSel() const { return datos_.fechaSel(); }
    int Fecha() const { return FechaSel(); }
    // Shows the month of a date and chooses that day.
    void setFecha(int fecha);
    QColor ColorFondo() const { return datos_.colorFondo(); }
    void setColorFondo(const QColor& c);
    QColor ColorCelda(int dia) const { return datos_.colorCelda(dia); }
    void setColorCelda(int dia, const QColor& c);
    // The holiday colour of a day: its number is drawn in it over whatever
    // background the day has, so a marked holiday shows both.
    QColor ColorFestivo(int dia) const { return datos_.colorFestivo(dia); }
    void setColorFestivo(int dia, const QColor& c);
    // What a day cell is drawn with: its background and the colour of its
    // number (the holiday colour, the chosen day and the control's own
    // holiday colouring taken into account).
    QColor FondoDia(int dia) const;
    QColor TextoDia(int dia) const;
    // The cell of a day of the month shown, in the control's coordinates.
    QRect rectDia(int dia) const;
    const CalendarioMesDatos& datos() const { return datos_; }

    // The day under a point of the control; 0 when the point is on no day
    // cell. diaCercano clamps a point above, before or past the days to the
    // first or last day instead.
    int diaEn(const QPoint& p) const;
    int diaCercano(const QPoint& p) const;
    // The date (day number) under a point, 0 on no day cell.
    int fechaEn(const QPoint& p) const;

    // Design settings.
    void setMostrarBotones(bool v);
    void setColorearSel(bool v);
    void setColorSel(const QColor& c);
    void setColorTxtDias(const QColor& c);
    void setColorAnyoMes(const QColor& c);
    void setColorTxtAnyoMes(const QColor& c);
    void setFuenteAnyoMes(const QFont& f);
    void setColorBotones(const QColor& c);
    // Font of the weekday initials and of the day numbers ("gralfont").
    void setFuenteDiasSemana(const QFont& f);
    void setFuenteGral(const QFont& f);
    // 0 flat, 1 a sunken frame.
    void setApariencia(int apariencia);
    // Colours holidays itself (with the given colour) when the test is set.
    void setColorearFestivos(std::function<bool(int fecha)> esFestivo,
                             const QColor& color = QColor(255, 0, 0));

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A day was chosen with a click (its date). The arrow keys only move the
    // choice (SelChange); windows take Enter from KeyDown.
    void ClickDia(int fecha);
    // The choice changed; the text is the chosen date as text (empty: none).
    void SelChange(const QString& texto);
    void DblClick();
    // A key pressed on the control; a handler that sets *consumida keeps the
    // control from acting on it.
    void KeyDown(int tecla, Qt::KeyboardModifiers mods, bool* consumida);
    void MouseDown(Qt::MouseButton boton, Qt::KeyboardModifiers mods, const QPoint& pos);
    void AfterCambiaMes();
    void AfterCambioAnyo();
    void GotFocus();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QRect rectCabecera() const;
    QRect rectSemana() const;
    QRect rectDias() const;
    QRect rectCelda(int fila, int columna) const;
    QRect rectBoton(bool adelante) const;
    // Applies a change of the month shown and raises the events it calls for.
    void cambiado(int anyoAntes, int mesAntes, int diaAntes);
    void elegir(int dia);

    CalendarioMesDatos datos_;
    bool mostrarBotones_ = true;
    bool colorearSel_ = true;
    QColor colorSel_{0, 0, 128};
    QColor colorTxtDias_{0, 0, 128};
    QColor colorAnyoMes_{34, 14, 158};
    QColor colorTxtAnyoMes_{Qt::white};
    QFont fuenteAnyoMes_;
    QColor colorBotones_;
    std::optional<QFont> fuenteDiasSemana_;
    std::optional<QFont> fuenteGral_;
    int apariencia_ = 0;
    std::function<bool(int)> esFestivo_;
    QColor colorFestivo_{255, 0, 0};
};
