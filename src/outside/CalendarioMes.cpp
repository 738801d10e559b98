/*
 * Keeps the state of a one-month calendar in CalendarioMesDatos and shows and drives it with the
 * CalendarioMes widget. The setters and handlers that can change the date copy year, month and day
 * first, let datos_ apply or ignore the new value, then pass the copy to cambiado, which repaints
 * and raises the signals the differences call for. Cell colours belong to the month shown and are
 * cleared before AfterCambiaMes is raised, so a handler of that signal can mark the new days.
 * Painting and hit testing both divide rectDias into 6 rows and 7 columns.
 */
#include "outside/CalendarioMes.h"

#include "platform/DiaNumero.h"

#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

// ---------------------------------------------------------------- datos

CalendarioMesDatos::CalendarioMesDatos() : fondo_(226, 226, 226) {
    const QDate hoy = QDate::currentDate();
    anyo_ = hoy.year();
    mes_ = hoy.month();
    // Needs fondo_, which the initialiser list has already set, because the cells are filled with
    // it.
    limpiarColores();
}

int CalendarioMesDatos::diasMes() const {
    return QDate(anyo_, mes_, 1).daysInMonth();
}

int CalendarioMesDatos::fechaSel() const {
    // With dia_ at 0 there is no valid QDate to convert.
    if (dia_ < 1) return 0;
    return DiaNumero::deFecha(QDate(anyo_, mes_, dia_));
}

// Writing the year already shown returns false and keeps the cell colours.
bool CalendarioMesDatos::ponerAnyo(int anyo) {
    if (anyo < 100 || anyo > 9999 || anyo == anyo_) return false;
    anyo_ = anyo;
    // Needs the new anyo_ in place, since diasMes reads it: 29 February 2024 moved to 2023 becomes
    // day 28. A dia_ of 0 stays 0, so no day gets chosen here.
    dia_ = std::min(dia_, diasMes());
    limpiarColores();
    return true;
}

bool CalendarioMesDatos::ponerMes(int mes) {
    if (mes < 1 || mes > 12 || mes == mes_) return false;
    mes_ = mes;
    // Day 31 taken from January to April becomes 30, and going back to January leaves it at 30, as
    // the earlier day is not remembered.
    dia_ = std::min(dia_, diasMes());
    limpiarColores();
    return true;
}

// The result tells whether the month changed, not the day: a new day in the same month returns
// false.
bool CalendarioMesDatos::ponerFecha(int fecha) {
    const QDate f = DiaNumero::aFecha(fecha);
    if (!f.isValid() || f.year() < 100 || f.year() > 9999) return false;
    const bool otro = f.year() != anyo_ || f.month() != mes_;
    anyo_ = f.year();
    mes_ = f.month();
    dia_ = f.day();
    // Moving inside the month shown keeps the marks already put on its days.
    if (otro) limpiarColores();
    return otro;
}

void CalendarioMesDatos::ponerDia(int dia) {
    // In a month of 30 days, 40 chooses day 30 and -3 chooses none.
    dia_ = dia < 1 ? 0 : std::min(dia, diasMes());
}

bool CalendarioMesDatos::moverMeses(int n) {
    // Counts from day 1, which exists in all months, and carries the year: December 2024 plus 1 is
    // January 2025. The chosen day is clamped afterwards.
    const QDate f = QDate(anyo_, mes_, 1).addMonths(n);
    if (!f.isValid() || f.year() < 100 || f.year() > 9999 || n == 0) return false;
    anyo_ = f.year();
    mes_ = f.month();
    dia_ = std::min(dia_, diasMes());
    limpiarColores();
    return true;
}

// A cell counts as unmarked when its colour equals the old background, so one explicitly given
// that same colour changes too. fondo_ must be replaced after the loop, which still compares
// against the old value.
void CalendarioMesDatos::ponerColorFondo(const QColor& c) {
    for (QColor& celda : colores_)
        if (celda == fondo_) celda = c;
    fondo_ = c;
}

QColor CalendarioMesDatos::colorCelda(int dia) const {
    if (dia < 1 || dia > diasMes()) return fondo_;
    // The arrays have 32 places so that the day is the index itself; place 0 is not used for a
    // day.
    return colores_[std::size_t(dia)];
}

void CalendarioMesDatos::ponerColorCelda(int dia, const QColor& c) {
    if (dia < 1 || dia > diasMes()) return;
    colores_[std::size_t(dia)] = c;
}

QColor CalendarioMesDatos::colorFestivo(int dia) const {
    if (dia < 1 || dia > diasMes()) return {};
    return festivos_[std::size_t(dia)];
}

void CalendarioMesDatos::ponerColorFestivo(int dia, const QColor& c) {
    if (dia < 1 || dia > diasMes()) return;
    festivos_[std::size_t(dia)] = c;
}

void CalendarioMesDatos::limpiarColores() {
    colores_.fill(fondo_);
    festivos_.fill(QColor());
}

int CalendarioMesDatos::huecoInicial() const {
    return QDate(anyo_, mes_, 1).dayOfWeek() - 1; // Monday = 1
}

// With a gap of 2, row 1 column 0 is 7 + 0 - 2 + 1 = day 6, while row 0 column 0 gives -1 and is
// clamped to day 1.
int CalendarioMesDatos::diaEnCelda(int fila, int columna) const {
    const int d = fila * Columnas + columna - huecoInicial() + 1;
    return std::clamp(d, 1, diasMes());
}

// Inverse of diaEnCelda for the days of the month: with a gap of 2, day 6 is cell 7, row 1 column
// 0. The highest cell possible is 31 - 1 + 6 = 36, so six rows of seven are enough.
int CalendarioMesDatos::celdaDeDia(int dia) const {
    return dia - 1 + huecoInicial();
}

// ---------------------------------------------------------------- control

namespace {
constexpr int AltoCabecera = 22;
constexpr int AltoSemana = 16;
} // namespace

CalendarioMes::CalendarioMes(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, so paintEvent must cover the whole widget; its first
    // fillRect does so.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fuenteAnyoMes_ = font();
    fuenteAnyoMes_.setBold(true);
    fuenteAnyoMes_.setPointSizeF(font().pointSizeF() * 1.15);
}

QSize CalendarioMes::sizeHint() const {
    return {196, AltoCabecera + AltoSemana + 6 * 18 + 4};
}

QSize CalendarioMes::minimumSizeHint() const {
    return {140, AltoCabecera + AltoSemana + 6 * 14 + 2};
}

// Compares the state before a change with datos_ as it is now, so an ignored value only repaints.
// The order is month, year, selection, and AfterCambiaMes is also raised when just the year
// changed.
void CalendarioMes::cambiado(int anyoAntes, int mesAntes, int diaAntes) {
    update();
    if (anyoAntes != datos_.anyo() || mesAntes != datos_.mes()) emit AfterCambiaMes();
    if (anyoAntes != datos_.anyo()) emit AfterCambioAnyo();
    // Day 5 of another month is another date, so the month and year count here too. With no day
    // chosen, a change of month still raises SelChange, with an empty text.
    if (diaAntes != datos_.dia() || anyoAntes != datos_.anyo() || mesAntes != datos_.mes()) {
        const int f = datos_.fechaSel();
        emit SelChange(f ? QLocale().toString(DiaNumero::aFecha(f), QLocale::ShortFormat)
                         : QString());
    }
}

void CalendarioMes::setAnyo(int anyo) {
    // The copy has to be taken before datos_ is written, or cambiado would find no difference.
    const int a = datos_.anyo(), m = datos_.mes(), d = datos_.dia();
    datos_.ponerAnyo(anyo);
    cambiado(a, m, d);
}

void CalendarioMes::setMes(int mes) {
    const int a = datos_.anyo(), m = datos_.mes(), d = datos_.dia();
    datos_.ponerMes(mes);
    cambiado(a, m, d);
}

void CalendarioMes::setDia(int dia) {
    const int a = datos_.anyo(), m = datos_.mes(), d = datos_.dia();
    datos_.ponerDia(dia);
    cambiado(a, m, d);
}

void CalendarioMes::setFecha(int fecha) {
    const int a = datos_.anyo(), m = datos_.mes(), d = datos_.dia();
    datos_.ponerFecha(fecha);
    cambiado(a, m, d);
}

// Colour changes repaint without going through cambiado, so they raise no signal.
void CalendarioMes::setColorFondo(const QColor& c) {
    datos_.ponerColorFondo(c);
    update();
}

void CalendarioMes::setColorCelda(int dia, const QColor& c) {
    datos_.ponerColorCelda(dia, c);
    update();
}

void CalendarioMes::setColorFestivo(int dia, const QColor& c) {
    datos_.ponerColorFestivo(dia, c);
    update();
}

// Later rules win: the cell's own colour, then the holiday test, then the chosen day.
QColor CalendarioMes::FondoDia(int dia) const {
    QColor fondo = datos_.colorCelda(dia);
    // The range is checked before building the date, so esFestivo_ is not asked about a day
    // outside the month.
    if (esFestivo_ && dia >= 1 && dia <= datos_.diasMes() &&
        esFestivo_(DiaNumero::deFecha(QDate(datos_.anyo(), datos_.mes(), dia))))
        fondo = colorFestivo_;
    if (dia == datos_.dia() && colorearSel_) fondo = colorSel_;
    return fondo;
}

QColor CalendarioMes::TextoDia(int dia) const {
    if (dia == datos_.dia() && colorearSel_) return Qt::white;
    if (const QColor festivo = datos_.colorFestivo(dia); festivo.isValid()) return festivo;
    // Light text on dark backgrounds: navy (0, 0, 128) has lightness 64 and gets white, pure red
    // (255, 0, 0) has 127 and keeps the normal text colour. A holiday colour has already won over
    // this test.
    if (FondoDia(dia).lightness() < 110) return Qt::white;
    return colorTxtDias_;
}

QRect CalendarioMes::rectDia(int dia) const {
    if (dia < 1 || dia > datos_.diasMes()) return {};
    const int celda = datos_.celdaDeDia(dia);
    // One pixel less on each side leaves the control's background visible as a grid between the
    // days.
    return rectCelda(celda / 7, celda % 7).adjusted(1, 1, -1, -1);
}

void CalendarioMes::setMostrarBotones(bool v) {
    mostrarBotones_ = v;
    update();
}
void CalendarioMes::setColorearSel(bool v) {
    colorearSel_ = v;
    update();
}
void CalendarioMes::setColorSel(const QColor& c) {
    colorSel_ = c;
    update();
}
void CalendarioMes::setColorTxtDias(const QColor& c) {
    colorTxtDias_ = c;
    update();
}
void CalendarioMes::setColorAnyoMes(const QColor& c) {
    colorAnyoMes_ = c;
    update();
}
void CalendarioMes::setColorTxtAnyoMes(const QColor& c) {
    colorTxtAnyoMes_ = c;
    update();
}
void CalendarioMes::setFuenteAnyoMes(const QFont& f) {
    fuenteAnyoMes_ = f;
    update();
}
void CalendarioMes::setColorBotones(const QColor& c) {
    colorBotones_ = c;
    update();
}
void CalendarioMes::setFuenteDiasSemana(const QFont& f) {
    fuenteDiasSemana_ = f;
    update();
}
void CalendarioMes::setFuenteGral(const QFont& f) {
    fuenteGral_ = f;
    update();
}
void CalendarioMes::setApariencia(int apariencia) {
    apariencia_ = apariencia;
    update();
}
// The test runs while painting, up to twice for a day, so a slow one delays each repaint. An empty
// function turns this colouring off.
void CalendarioMes::setColorearFestivos(std::function<bool(int)> esFestivo, const QColor& color) {
    esFestivo_ = std::move(esFestivo);
    colorFestivo_ = color;
    update();
}

QRect CalendarioMes::rectCabecera() const {
    return {0, 0, width(), AltoCabecera};
}
QRect CalendarioMes::rectSemana() const {
    return {0, AltoCabecera, width(), AltoSemana};
}
QRect CalendarioMes::rectDias() const {
    const int top = AltoCabecera + AltoSemana;
    return {0, top, width(), height() - top};
}

// Both edges come from the same division, so neighbouring cells meet without gaps and the spare
// pixels are spread out. At a width of 200, column 1 runs from 28 to 57 and column 0 from 0 to 28,
// and the last edge falls exactly on 200.
QRect CalendarioMes::rectCelda(int fila, int columna) const {
    const QRect r = rectDias();
    const int x0 = r.left() + r.width() * columna / CalendarioMesDatos::Columnas;
    const int x1 = r.left() + r.width() * (columna + 1) / CalendarioMesDatos::Columnas;
    const int y0 = r.top() + r.height() * fila / CalendarioMesDatos::Filas;
    const int y1 = r.top() + r.height() * (fila + 1) / CalendarioMesDatos::Filas;
    return {x0, y0, x1 - x0, y1 - y0};
}

QRect CalendarioMes::rectBoton(bool adelante) const {
    // With a header of 22 the side is 18, leaving 2 pixels above and below.
    const int lado = AltoCabecera - 4;
    return adelante ? QRect(width() - lado - 3, 2, lado, lado) : QRect(3, 2, lado, lado);
}

int CalendarioMes::diaCercano(const QPoint& p) const {
    const QRect r = rectDias();
    const int columna =
        std::clamp(p.x() * CalendarioMesDatos::Columnas / std::max(1, r.width()), 0, 6);
    // Points above the days need their own case, because integer division rounds towards zero: -3
    // * 6 / 108 would give row 0 and, with it, a day other than 1.
    const int fila = p.y() < r.top() ? -1
                                     : (p.y() - r.top()) * CalendarioMesDatos::Filas /
                                           std::max(1, r.height());
    if (fila < 0) return 1;
    // A point below the grid counts as the last row; diaEnCelda then clamps to the last day.
    return datos_.diaEnCelda(std::min(fila, CalendarioMesDatos::Filas - 1), columna);
}

int CalendarioMes::diaEn(const QPoint& p) const {
    const QRect r = rectDias();
    if (!r.contains(p)) return 0;
    const int columna = std::clamp((p.x() - r.left()) * CalendarioMesDatos::Columnas /
                                       std::max(1, r.width()),
                                   0, 6);
    const int fila = std::clamp((p.y() - r.top()) * CalendarioMesDatos::Filas /
                                    std::max(1, r.height()),
                                0, 5);
    // The same sum as diaEnCelda but without its clamp, so the empty cells before day 1 and after
    // the last day give 0 here instead of a day.
    const int d = fila * CalendarioMesDatos::Columnas + columna - datos_.huecoInicial() + 1;
    return d >= 1 && d <= datos_.diasMes() ? d : 0;
}

int CalendarioMes::fechaEn(const QPoint& p) const {
    const int d = diaEn(p);
    return d ? DiaNumero::deFecha(QDate(datos_.anyo(), datos_.mes(), d)) : 0;
}

// Paints from back to front: background, header, weekdays, days and last the outer frame, which
// would otherwise be covered.
void CalendarioMes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), datos_.colorFondo());

    // Header: month and year.
    p.fillRect(rectCabecera(), colorAnyoMes_);
    p.setPen(colorTxtAnyoMes_);
    p.setFont(fuenteAnyoMes_);
    const QString titulo = QLocale().standaloneMonthName(datos_.mes(), QLocale::LongFormat) +
                           QLatin1Char(' ') + QString::number(datos_.anyo());
    p.drawText(rectCabecera(), Qt::AlignCenter, titulo);
    if (mostrarBotones_) {
        for (bool adelante : {false, true}) {
            const QRect b = rectBoton(adelante);
            // For a button of 18 pixels s is 4, which makes an arrow 8 wide and 16 high.
            const int cx = b.center().x(), cy = b.center().y(), s = b.height() / 4;
            const QPolygon flecha =
                adelante ? QPolygon({QPoint(cx - s, cy - 2 * s), QPoint(cx + s, cy),
                                     QPoint(cx - s, cy + 2 * s)})
                         : QPolygon({QPoint(cx + s, cy - 2 * s), QPoint(cx - s, cy),
                                     QPoint(cx + s, cy + 2 * s)});
            // An invalid colorBotones_, its initial state, means the arrows take the header's text
            // colour.
            p.setBrush(colorBotones_.isValid() ? colorBotones_ : colorTxtAnyoMes_);
            p.setPen(colorBotones_.isValid() ? colorBotones_ : colorTxtAnyoMes_);
            p.drawPolygon(flecha);
        }
        // Without this the arrow's brush would fill the frame drawn round the chosen day and hide
        // its number.
        p.setBrush(Qt::NoBrush);
    }

    // Weekday initials, Monday first.
    p.setFont(fuenteDiasSemana_.value_or(font()));
    p.setPen(colorTxtDias_);
    const QRect s = rectSemana();
    for (int c = 0; c < 7; ++c) {
        const int x0 = s.left() + s.width() * c / 7, x1 = s.left() + s.width() * (c + 1) / 7;
        // Qt numbers weekdays from Monday as 1, so column 0 asks for day 1.
        const QString inicial = QLocale().standaloneDayName(c + 1, QLocale::NarrowFormat).toUpper();
        p.drawText(QRect(x0, s.top(), x1 - x0, s.height()), Qt::AlignCenter, inicial);
    }
    p.drawLine(s.left() + 2, s.bottom(), s.right() - 2, s.bottom());

    // Day cells.
    p.setFont(fuenteGral_.value_or(font()));
    for (int d = 1; d <= datos_.diasMes(); ++d) {
        const QRect r = rectDia(d);
        const bool elegido = d == datos_.dia();
        p.fillRect(r, FondoDia(d));
        p.setPen(TextoDia(d));
        p.drawText(r, Qt::AlignCenter, QString::number(d));
        // The frame does not depend on colorearSel_, and its thickness and style show whether the
        // control has the focus.
        if (elegido) {
            QPen marco(hasFocus() ? QColor(0, 0, 0) : QColor(90, 90, 90));
            marco.setWidth(hasFocus() ? 2 : 1);
            if (!hasFocus()) marco.setStyle(Qt::DotLine);
            p.setPen(marco);
            // drawRect reaches one pixel beyond the rectangle's width and height, hence the
            // reduction.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    if (apariencia_ != 0) {
        p.setPen(palette().color(QPalette::Dark));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CalendarioMes::elegir(int dia) {
    const int a = datos_.anyo(), m = datos_.mes(), d = datos_.dia();
    datos_.ponerDia(dia);
    cambiado(a, m, d);
    emit ClickDia(datos_.fechaSel());
}

// An arrow button is tried first and ends the handling, so it raises neither ClickDia nor
// MouseDown. Over a day, any mouse button chooses it but only the left one raises ClickDia.
void CalendarioMes::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (mostrarBotones_ && e->button() == Qt::LeftButton) {
        for (bool adelante : {false, true})
            if (rectBoton(adelante).contains(pos)) {
                const int a = datos_.anyo(), m = datos_.mes(), d = datos_.dia();
                datos_.moverMeses(adelante ? 1 : -1);
                cambiado(a, m, d);
                return;
            }
    }
    if (const int d = diaEn(pos)) {
        if (d != datos_.dia()) {
            const int a = datos_.anyo(), m = datos_.mes(), antes = datos_.dia();
            datos_.ponerDia(d);
            cambiado(a, m, antes);
        }
        if (e->button() == Qt::LeftButton) emit ClickDia(datos_.fechaSel());
    }
    // Comes last so that a handler already sees the new choice; it is also raised where there is
    // no day.
    emit MouseDown(e->button(), e->modifiers(), pos);
}

// The base version would treat the second press as another mousePressEvent; not calling it avoids
// a repeated ClickDia.
void CalendarioMes::mouseDoubleClickEvent(QMouseEvent* e) {
    if (diaEn(e->position().toPoint())) emit DblClick();
}

void CalendarioMes::keyPressEvent(QKeyEvent* e) {
    bool consumida = false;
    // Handlers go first and can take the key. The values for cambiado are read afterwards, so
    // changes a handler made are not reported twice.
    emit KeyDown(e->key(), e->modifiers(), &consumida);
    if (consumida) return;
    // With no day chosen the arrows start from day 1, so Right chooses day 2 and Left the last day
    // of the previous month.
    const int dia = std::max(datos_.dia(), 1);
    const int a = datos_.anyo(), m = datos_.mes(), d = datos_.dia();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int paso = e->key() == Qt::Key_Left    ? -1
                         : e->key() == Qt::Key_Right ? 1
                         : e->key() == Qt::Key_Up    ? -7
                                                     : 7;
        // Real date arithmetic crosses month ends: Up on 3 May gives 26 April, and ponerFecha then
        // shows April.
        const QDate destino = QDate(datos_.anyo(), datos_.mes(), dia).addDays(paso);
        datos_.ponerFecha(DiaNumero::deFecha(destino));
        cambiado(a, m, d);
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        datos_.moverMeses(e->key() == Qt::Key_PageUp ? -1 : 1);
        cambiado(a, m, d);
        return;
    default:
        // The base class leaves keys it does not use unaccepted, so they go on to the parent
        // window.
        QWidget::keyPressEvent(e);
    }
}

void CalendarioMes::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // The frame of the chosen day depends on hasFocus, so it is redrawn on gaining the focus, and
    // likewise on losing it.
    update();
    emit GotFocus();
}

void CalendarioMes::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}
