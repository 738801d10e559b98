#include "dayviews/CeldasMes.h"

#include "shifttypes/AbrirIntroducir.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int AltoCabecera = 20;
const char* const diasSemana[] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};
} // namespace

CeldasMes::CeldasMes(QWidget* parent) : QWidget(parent), primera_(42, 0) {
    setObjectName(QStringLiteral("PictContainerCal"));
    abrirTurno = [](int id, int dia) { AbrirIntroducir::AbrirIntroducirHorario(id, dia); };
}

void CeldasMes::mostrar(const ContenidoMes* c) {
    c_ = c;
    std::fill(primera_.begin(), primera_.end(), 0);
    update();
}

int CeldasMes::diaDeCelda(int celda) const {
    if (!c_ || !c_->activo || celda < c_->celdaDia1 || celda >= c_->celdaFin()) return 0;
    return celda - c_->celdaDia1 + 1;
}

QStringList CeldasMes::lineas(int celda) const {
    const int d = diaDeCelda(celda);
    if (!d) return {};
    const CeldaMes& x = c_->dias[std::size_t(d - 1)];
    if (!x.ausencia.isEmpty()) return {QString(), x.ausencia, QString()};
    QStringList l;
    for (int i = 0; i < Lineas; ++i) {
        const int k = primera_[std::size_t(celda)] + i;
        l << (k < x.rangos.size() ? x.rangos[k] : QString());
    }
    return l;
}

bool CeldasMes::puedeSubir(int celda) const {
    return diaDeCelda(celda) && primera_[std::size_t(celda)] > 0;
}

bool CeldasMes::puedeBajar(int celda) const {
    const int d = diaDeCelda(celda);
    return d && primera_[std::size_t(celda)] + Lineas < c_->dias[std::size_t(d - 1)].rangos.size();
}

bool CeldasMes::desplazar(int celda, int paso) {
    if (paso < 0 ? !puedeSubir(celda) : !puedeBajar(celda)) return false;
    primera_[std::size_t(celda)] += paso < 0 ? -1 : 1;
    update(rectCelda(celda));
    return true;
}

QRect CeldasMes::rectCelda(int celda) const {
    const int w = (width() - 1) / 7;
    const int h = (height() - AltoCabecera - 1) / 6;
    return QRect(celda % 7 * w, AltoCabecera + celda / 7 * h, w, h);
}

QRect CeldasMes::flechaBajar(int celda) const {
    const QRect r = rectCelda(celda);
    return QRect(r.left() + 3, r.bottom() - 14, 12, 12);
}

QRect CeldasMes::flechaSubir(int celda) const {
    const QRect r = rectCelda(celda);
    return QRect(r.right() - 15, r.bottom() - 14, 12, 12);
}

int CeldasMes::celdaEn(const QPoint& p) const {
    for (int k = 0; k < 42; ++k)
        if (rectCelda(k).contains(p)) return k;
    return -1;
}

void CeldasMes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE2, 0xE2, 0xE2));
    for (int i = 0; i < 7; ++i)
        p.drawText(QRect(rectCelda(i).left(), 0, rectCelda(i).width(), AltoCabecera), Qt::AlignCenter,
                   QString::fromUtf8(diasSemana[i]));
    if (!c_ || !c_->activo) return;
    QFont negrita = font();
    negrita.setBold(true);
    negrita.setPointSizeF(9.75);
    const int filas = c_->celdaFin() > 35 ? 6 : 5;
    for (int k = 0; k < filas * 7; ++k) {
        const int d = diaDeCelda(k);
        if (!d) continue;
        const QRect r = rectCelda(k).adjusted(1, 1, -1, -1);
        const CeldaMes& x = c_->dias[std::size_t(d - 1)];
        p.fillRect(r, x.festivo ? QColor(0xFF, 0xE0, 0xE4) : Qt::white);
        p.setPen(Qt::gray);
        p.drawRect(r);
        p.setPen(Qt::black);
        p.setFont(negrita);
        const int alto = r.height() / 5;
        p.drawText(QRect(r.left(), r.top(), r.width(), alto + 2), Qt::AlignCenter, QString::number(d));
        QFont lineasFuente = font();
        lineasFuente.setPointSizeF(TamanoLineas);
        p.setFont(lineasFuente);
        const QStringList l = lineas(k);
        for (int i = 0; i < l.size(); ++i) {
            p.setPen(!x.ausencia.isEmpty() ? QColor(255, 0, 0) : Qt::black);
            p.drawText(QRect(r.left() + 2, r.top() + alto * (i + 1) + 2, r.width() - 4, alto),
                       Qt::AlignCenter, ajustada(l[i], r.width(), p.fontMetrics()));
        }
        p.setFont(font());
        p.setPen(QColor(255, 0, 0));
        if (puedeBajar(k)) p.drawText(flechaBajar(k), Qt::AlignCenter, QStringLiteral("▼"));
        if (puedeSubir(k)) p.drawText(flechaSubir(k), Qt::AlignCenter, QStringLiteral("▲"));
        p.setPen(Qt::black);
    }
}

QString CeldasMes::ajustada(const QString& texto, int anchoCelda, const QFontMetrics& metricas) {
    if (anchoCelda - 50 / 15 < metricas.horizontalAdvance(texto)) return texto.left(10);
    return texto;
}

void CeldasMes::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const int k = celdaEn(pos);
    if (k < 0) return;
    if (flechaBajar(k).contains(pos))
        desplazar(k, 1);
    else if (flechaSubir(k).contains(pos))
        desplazar(k, -1);
}

void CeldasMes::mouseDoubleClickEvent(QMouseEvent* e) {
    const int k = celdaEn(e->position().toPoint());
    const int d = k < 0 ? 0 : diaDeCelda(k);
    if (!d || !abrirTurno) return;
    abrirTurno(c_->idEmpleado, c_->grafico.dia + d - 1);
}
