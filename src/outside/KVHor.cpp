/*
 * Edits the time ranges of a day, in minutes from midnight, on a horizontal bar. KVHorModelo keeps
 * them sorted by start, so the neighbours of an index are its neighbours in time and limit how far
 * it can be dragged. KVHor converts pixels to minutes: a press picks the range and the kind of
 * drag, moves change the model at once, and the release raises Refresca. A newly drawn range
 * enters the model only on release. Adding, merging and deleting shift the indexes, so
 * seleccionado_ has to be updated with them.
 */
#include "outside/KVHor.h"

#include "platform/KvError.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int minutosDia = 1440;
constexpr double margen = 1.0;
constexpr double toleranciaBorde = 4.0;

[[noreturn]] void fueraDeRango() {
    throw KvError(9, QStringLiteral("KVHor"), QStringLiteral("Subíndice fuera del intervalo"));
}

// A colour of the program (red in the low byte; the top bit a system colour).
QColor aQColor(int color, const QPalette& paleta) {
    // The top bit makes the int negative; system colours are not told apart and take the palette's
    // highlight.
    if (color < 0) return paleta.color(QPalette::Highlight);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

// ---- KVHorModelo ----------------------------------------------------------

int KVHorModelo::redondear(int minuto) const {
    if (minuto <= 0) return 0;
    // Rounds to the nearest step, which must not be 0. With a step of 15, minute 52 gives 59 / 15
    // = 3 steps, 45, and minute 53 gives 60.
    const int r = (minuto + redondeo_ / 2) / redondeo_ * redondeo_;
    return std::min(r, minutosDia);
}

const KVHorModelo::Tramo& KVHorModelo::tramo(int i) const {
    if (i < 0 || i >= num()) fueraDeRango();
    return tramos_[std::size_t(i)];
}

void KVHorModelo::ponerTexto(int i, const QString& texto) {
    if (i < 0 || i >= num()) fueraDeRango();
    tramos_[std::size_t(i)].texto = texto;
}

// Counts overlapping time once and relies on the order by start. For 480-600 and 540-660 the
// second range counts only from 600, so the total is 120 + 60 = 180.
int KVHorModelo::totalMinutos() const {
    int total = 0, hasta = 0;
    for (const Tramo& t : tramos_) { // in order of start
        const int desde = std::max(t.inicio, hasta);
        if (t.fin > desde) total += t.fin - desde;
        hasta = std::max(hasta, t.fin);
    }
    return total;
}

// The end is exclusive: with 480-600 and 600-720, minute 600 belongs to the second.
int KVHorModelo::tramoEn(int minuto) const {
    for (int i = 0; i < num(); ++i)
        if (tramos_[std::size_t(i)].inicio <= minuto && minuto < tramos_[std::size_t(i)].fin)
            return i;
    return -1;
}

// Builds the new list apart, so a bad pair throws with the old ranges intact. An end may pass
// midnight, as in 1320 to 1800 for 22:00 to 06:00. Overlaps are kept as given, unlike in anadir,
// and texts start empty.
void KVHorModelo::asignar(const Pares& pares) {
    std::vector<Tramo> nuevos;
    nuevos.reserve(pares.size());
    for (const auto& [inicio, fin] : pares) {
        if (inicio < 0 || inicio >= minutosDia || fin <= inicio || fin > inicio + minutosDia)
            throw KvError(5, QStringLiteral("KVHor"),
                          QStringLiteral("Tramo horario no válido: %1 a %2").arg(inicio).arg(fin));
        nuevos.push_back({inicio, fin, {}});
    }
    tramos_ = std::move(nuevos);
    ordenar();
}

void KVHorModelo::borrar(int i) {
    if (i < 0 || i >= num()) fueraDeRango();
    tramos_.erase(tramos_.begin() + i);
}

int KVHorModelo::anadir(int inicio, int fin) {
    inicio = redondear(inicio);
    fin = redondear(fin);
    // Rounding can leave a short drawing with no length; -1 then means nothing was added.
    if (fin <= inicio || inicio >= minutosDia) return -1;
    // A merge can reach ranges that did not overlap the drawn one: repeat.
    bool unido = true;
    while (unido) {
        unido = false;
        std::erase_if(tramos_, [&](const Tramo& t) {
            // Ranges that only touch stay separate. Drawing 540-700 over 480-600 removes the old
            // range and widens the new one to 480-700; the text of a merged range is lost.
            if (t.inicio >= fin || inicio >= t.fin) return false;
            inicio = std::min(inicio, t.inicio);
            fin = std::max(fin, t.fin);
            unido = true;
            return true;
        });
    }
    tramos_.push_back({inicio, fin, {}});
    ordenar();
    // Sorting moved the new range, so it is looked up by its start, which no other range can share
    // after the merge.
    for (int i = 0; i < num(); ++i)
        if (tramos_[std::size_t(i)].inicio == inicio) return i;
    return -1;
}

int KVHorModelo::limiteIzquierdo(int i) const {
    return i > 0 ? std::min(tramos_[std::size_t(i - 1)].fin, minutosDia) : 0;
}

int KVHorModelo::limiteDerecho(int i) const {
    if (i + 1 < num()) return tramos_[std::size_t(i + 1)].inicio;
    // A last range that already passes midnight is limited by its own end, so it cannot move
    // later.
    return std::max(minutosDia, tramos_[std::size_t(i)].fin);
}

// Moves a range without changing its length. For 480-600 with the next one starting at 720, the
// latest start is 720 - 120 = 600.
int KVHorModelo::mover(int i, int inicio) {
    if (i < 0 || i >= num()) fueraDeRango();
    Tramo& t = tramos_[std::size_t(i)];
    const int largo = t.fin - t.inicio;
    const int izq = limiteIzquierdo(i);
    // Where overlapping neighbours leave no room, the start stays at the left limit.
    const int der = std::max(izq, limiteDerecho(i) - largo);
    inicio = std::clamp(redondear(inicio), izq, std::min(der, minutosDia - 1));
    t.inicio = inicio;
    t.fin = inicio + largo;
    return i;
}

void KVHorModelo::cambiarInicio(int i, int inicio) {
    if (i < 0 || i >= num()) fueraDeRango();
    Tramo& t = tramos_[std::size_t(i)];
    const int izq = limiteIzquierdo(i);
    // Leaves at least one step of length unless the left limit prevents it: with a step of 15,
    // dragging the start of 480-600 to 700 stops at 585.
    t.inicio = std::max(izq, std::min(redondear(inicio), t.fin - redondeo_));
}

void KVHorModelo::cambiarFin(int i, int fin) {
    if (i < 0 || i >= num()) fueraDeRango();
    Tramo& t = tramos_[std::size_t(i)];
    const int der = std::min(limiteDerecho(i), minutosDia);
    t.fin = std::min(der, std::max(redondear(fin), t.inicio + redondeo_));
    // When the right limit leaves no room after the start, the range keeps one minute.
    if (t.fin <= t.inicio) t.fin = std::min(minutosDia, t.inicio + 1);
}

void KVHorModelo::ordenar() {
    std::stable_sort(tramos_.begin(), tramos_.end(),
                     [](const Tramo& a, const Tramo& b) { return a.inicio < b.inicio; });
}

// ---- KVHor ------------------------------------------------------------------

KVHor::KVHor(QWidget* parent) : QWidget(parent) {
    // Without tracking, MouseMove would be raised only while a button is down.
    setMouseTracking(true);
    setMinimumHeight(12);
    actualizarPuntero();
}

QSize KVHor::sizeHint() const {
    return {420, 21};
}

void KVHor::setColortramo(int color) {
    colorTramo_ = color;
    update();
}

void KVHor::setColortramosel(int color) {
    colorSel_ = color;
    update();
}

void KVHor::setBackcolor(int color) {
    colorFondo_ = color;
    update();
}

void KVHor::setBloqueado(int modo) {
    // A mode other than Bloqueado counts as editable. The change also ends a drag in progress.
    bloqueo_ = modo == Bloqueado ? Bloqueado : Editable;
    arrastre_ = Arrastre::Nada;
    update();
}

void KVHor::setMousepuntero(int puntero) {
    puntero_ = puntero;
    actualizarPuntero();
}

void KVHor::actualizarPuntero() {
    setCursor(puntero_ == 99 ? Qt::CrossCursor : Qt::ArrowCursor);
}

void KVHor::AsignaTramos(const Pares& pares) {
    modelo_.asignar(pares);
    // The old index would point into a list that has been replaced.
    seleccionado_ = -1;
    update();
}

void KVHor::Limpiar() {
    modelo_.limpiar();
    seleccionado_ = -1;
    update();
}

void KVHor::BorraTramo(int i) {
    // Goes first because it throws on a bad index, leaving the selection as it was. Afterwards the
    // selection follows its range: with 3 selected, deleting 1 makes it 2.
    modelo_.borrar(i);
    if (seleccionado_ == i)
        seleccionado_ = -1;
    else if (seleccionado_ > i)
        --seleccionado_;
    update();
    emit Refresca(-1);
}

void KVHor::SeleccionaTramo(int i) {
    seleccionado_ = i >= 0 && i < modelo_.num() ? i : -1;
    update();
}

void KVHor::ToolTipTramo(int i, const QString& texto) {
    modelo_.ponerTexto(i, texto);
}

QRectF KVHor::zonaBarra() const {
    // At least one pixel in size, because minutoDeX divides by the width.
    return QRectF(margen, margen, std::max(1.0, width() - 2 * margen),
                  std::max(1.0, height() - 2 * margen));
}

double KVHor::xDeMinuto(int minuto) const {
    const QRectF z = zonaBarra();
    return z.left() + z.width() * std::clamp(minuto, 0, minutosDia) / minutosDia;
}

int KVHor::minutoDeX(double x) const {
    const QRectF z = zonaBarra();
    const double m = (x - z.left()) * minutosDia / z.width();
    // Points outside the bar count as its ends. At a width of 420 a pixel is about 3.4 minutes, so
    // exact minutes depend on the model's rounding.
    return std::clamp(int(std::lround(m)), 0, minutosDia);
}

void KVHor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF z = zonaBarra();
    p.fillRect(rect(), aQColor(colorFondo_, palette()));

    // Hour marks: short ones every hour, long ones every six hours.
    p.setPen(palette().color(QPalette::Mid));
    for (int h = 1; h < 24; ++h) {
        const double x = xDeMinuto(h * 60);
        const double alto = h % 6 == 0 ? z.height() : z.height() / 3;
        p.drawLine(QPointF(x, z.bottom() - alto), QPointF(x, z.bottom()));
    }

    auto pintar = [&](int desde, int hasta, const QColor& color) {
        // A range that passes midnight is cut at the right edge.
        const double x0 = xDeMinuto(desde), x1 = xDeMinuto(std::min(hasta, minutosDia));
        QColor c = color;
        if (!editable()) c = c.lighter(125);
        p.fillRect(QRectF(x0, z.top() + 2, std::max(1.0, x1 - x0), z.height() - 4), c);
    };
    for (int i = 0; i < modelo_.num(); ++i) {
        const auto& t = modelo_.tramo(i);
        pintar(t.inicio, t.fin, aQColor(i == seleccionado_ ? colorSel_ : colorTramo_, palette()));
    }
    if (arrastre_ == Arrastre::Dibujo && movido_) {
        // Uses the same rounding as anadir, so the preview shows the limits that will be stored,
        // before merging.
        const int a = forzarIni_ ? 0 : modelo_.redondear(std::min(minutoPulsado_, minutoActual_));
        const int b = modelo_.redondear(std::max(minutoPulsado_, minutoActual_));
        if (b > a) {
            QColor c = aQColor(colorTramo_, palette());
            c.setAlpha(128);
            pintar(a, b, c);
        }
    }
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void KVHor::mousePressEvent(QMouseEvent* e) {
    const double x = e->position().x();
    const int m = minutoDeX(x);
    movido_ = false;
    minutoPulsado_ = m;
    minutoActual_ = m;
    arrastre_ = Arrastre::Nada;
    tramoArrastre_ = -1;

    int tocado = -1;
    Arrastre modo = Arrastre::Dibujo;
    for (int i = 0; i < modelo_.num() && tocado < 0; ++i) {
        const auto& t = modelo_.tramo(i);
        const double x0 = xDeMinuto(t.inicio), x1 = xDeMinuto(std::min(t.fin, minutosDia));
        // Edges go before the inside, and the end before the start. Where 480-600 meets 600-720,
        // pressing on the border takes the end of the first. An end past midnight is not on the
        // bar, so it cannot be grabbed.
        if (std::abs(x - x1) <= toleranciaBorde && t.fin <= minutosDia) {
            tocado = i;
            modo = Arrastre::Fin;
        } else if (std::abs(x - x0) <= toleranciaBorde) {
            tocado = i;
            modo = Arrastre::Inicio;
        } else if (x > x0 && x < x1) {
            tocado = i;
            modo = Arrastre::Mover;
        }
    }
    // Selecting works with other buttons and while locked; only the drag below needs the left
    // button and an editable bar.
    if (tocado >= 0) {
        seleccionado_ = tocado;
        inicioOriginal_ = modelo_.tramo(tocado).inicio;
        update();
        emit MouseTramo(tocado);
    }
    if (e->button() == Qt::LeftButton && editable()) {
        arrastre_ = modo;
        tramoArrastre_ = tocado;
    }
}

void KVHor::mouseMoveEvent(QMouseEvent* e) {
    const int m = minutoDeX(e->position().x());
    // Shifting Qt's modifiers by 25 bits gives Shift 1, Ctrl 2 and Alt 4. The third value is in
    // minutes, the fourth in pixels.
    emit MouseMove(int(e->buttons()), int(e->modifiers()) >> 25, double(m), e->position().y());
    // A move within the same minute does not count as a drag, so a slightly shaky click stays a
    // click.
    if (arrastre_ == Arrastre::Nada || m == minutoActual_) return;
    minutoActual_ = m;
    movido_ = true;
    switch (arrastre_) {
    case Arrastre::Mover:
        // Works from the original start, so the range does not jump to the pointer and rounding
        // does not build up: start 480, pressed at 500 and now at 530, asks for 510.
        tramoArrastre_ = modelo_.mover(tramoArrastre_, inicioOriginal_ + (m - minutoPulsado_));
        break;
    case Arrastre::Inicio:
        modelo_.cambiarInicio(tramoArrastre_, m);
        break;
    case Arrastre::Fin:
        modelo_.cambiarFin(tramoArrastre_, m);
        break;
    default:
        break;
    }
    update();
}

void KVHor::mouseReleaseEvent(QMouseEvent* e) {
    // A click, a drawing and a drag are the left button's.
    if (e->button() != Qt::LeftButton) return;
    const Arrastre modo = arrastre_;
    arrastre_ = Arrastre::Nada;
    // A locked bar does not set movido_, so a release there ends here as a click.
    if (!movido_) {
        update();
        emit Clic();
        return;
    }
    if (modo == Arrastre::Dibujo) {
        const int a = forzarIni_ ? 0 : std::min(minutoPulsado_, minutoActual_);
        const int b = std::max(minutoPulsado_, minutoActual_);
        const int i = modelo_.anadir(a, b);
        update();
        if (i >= 0) {
            seleccionado_ = i;
            emit Refresca(i);
            emit MouseTramo(i);
        }
        return;
    }
    update();
    // The mode is Nada if the bar was locked or unlocked during the drag; nothing is reported
    // then.
    if (modo != Arrastre::Nada) emit Refresca(tramoArrastre_);
}

void KVHor::mouseDoubleClickEvent(QMouseEvent*) {
    emit DblClic();
}

bool KVHor::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(e);
        const int i = modelo_.tramoEn(minutoDeX(ayuda->pos().x()));
        // Over a range without text, or over none, a tip still showing is hidden.
        if (i >= 0 && !modelo_.tramo(i).texto.isEmpty())
            QToolTip::showText(ayuda->globalPos(), modelo_.tramo(i).texto, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}
