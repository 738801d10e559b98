#include "generator/frmIntroTipo.h"

#include "core/ContextosAyuda.h"
#include "core/Varios.h"
#include "outside/KVHor.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace EditorTramos {

std::optional<std::pair<int, int>> LeerFila(const QString& inicio, const QString& fin, int redondeo) {
    const auto leer = [&](const QString& t, bool esFin) -> std::optional<int> {
        if (t.size() != 5 || t[2] != QLatin1Char(':')) return std::nullopt;
        bool okH = false, okM = false;
        const int h = t.left(2).toInt(&okH);
        int m = t.right(2).toInt(&okM);
        if (!okH || !okM || m > 59) return std::nullopt;
        if (h == 24 && m == 0 && esFin) return 1440;
        if (h > 23) return std::nullopt;
        if (redondeo > 0) m -= m % redondeo;
        return h * 60 + m;
    };
    const auto a = leer(inicio, false);
    const auto b = leer(fin, true);
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *a < *b ? *b : *b + 1440);
}

bool Compatibles(const FilaTipoGen::Tramos& filas) {
    for (std::size_t i = 0; i < filas.size(); ++i) {
        if (filas[i].second > 1440)
            for (const auto& o : filas)
                if (o.first > filas[i].first) return false;
        for (std::size_t j = i + 1; j < filas.size(); ++j)
            if (filas[j].first < filas[i].second && filas[i].first < filas[j].second) return false;
    }
    return true;
}

FilaTipoGen::Tramos Unir(const FilaTipoGen::Tramos& dia, const FilaTipoGen::Tramos& siguiente) {
    FilaTipoGen::Tramos r = dia;
    for (auto& t : r)
        if (t.second == 1440 && !siguiente.empty() && siguiente.front().first == 0)
            t.second = siguiente.front().second + 1440;
    return r;
}

} // namespace EditorTramos

namespace {
QString textoFin(int m) { return FiltrosFila::Minutos(m > 1440 ? m - 1440 : m); }
} // namespace

frmIntroTipo::frmIntroTipo(int redondeo, QWidget* parent)
    : QDialog(parent), redondeo_(redondeo), dia_(new KVHor(this)), sig_(new KVHor(this)),
      lblDiaSig_(new QLabel(QStringLiteral("DÍA SIGUIENTE"), this)), total_(new QLabel(QStringLiteral("00:00"), this)),
      error24_(new QLabel(QStringLiteral("Error: Más de 24 horas"), this)),
      ayuda_(new QLabel(QStringLiteral("Dibuje con el ratón los tramos del turno en el rectángulo blanco"), this)),
      cmdSig_(new QPushButton(QStringLiteral("Continuar tramo ▶"), this)),
      cmdAnt_(new QPushButton(QStringLiteral("◀ Tramos día anterior"), this)), filasLayout_(new QVBoxLayout),
      parpadeo_(new QTimer(this)), tip_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Introducir Tipo de Turno"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::GeneracionTramos);
    auto* l = new QVBoxLayout(this);
    auto* barraHerr = new QToolBar(this);
    barraHerr->addAction(QStringLiteral("Nuevo tramo"), this, &frmIntroTipo::NuevoTramo);
    barraHerr->addAction(QStringLiteral("Eliminar tramo"), this, [this] {
        for (std::size_t i = 0; i < filas_.size(); ++i)
            if (filas_[i].ini->hasFocus() || filas_[i].fin->hasFocus() || i + 1 == filas_.size()) {
                if (int(i) < dia_->NumTramos()) {
                    if (dia_->FinTramo(int(i)) == 1440) sig_->Limpiar();
                    dia_->BorraTramo(int(i));
                } else {
                    reconstruir();
                }
                return;
            }
    });
    l->addWidget(barraHerr);
    auto* horas = new QHBoxLayout;
    for (const char* h : {"00", "03", "06", "09", "12", "15", "18", "21", "24"}) {
        horas->addWidget(new QLabel(QString::fromLatin1(h), this));
        if (qstrcmp(h, "24")) horas->addStretch();
    }
    l->addLayout(horas);
    for (KVHor* b : {dia_, sig_}) {
        b->setRedondeo(redondeo);
        b->setMinimumSize(420, 26);
        l->addWidget(b);
    }
    dia_->setColortramo(0xE00000);
    dia_->setColortramosel(0xB00000);
    sig_->setColortramo(0xB00000);
    sig_->setColortramosel(0xB00000);
    sig_->setForzarini(true);
    sig_->hide();
    lblDiaSig_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblDiaSig_->hide();
    auto* nav = new QHBoxLayout;
    nav->addWidget(cmdAnt_);
    nav->addWidget(lblDiaSig_);
    nav->addStretch();
    nav->addWidget(cmdSig_);
    l->addLayout(nav);
    cmdAnt_->hide();
    cmdSig_->hide();
    l->addWidget(ayuda_);
    l->addLayout(filasLayout_);
    auto* pie = new QHBoxLayout;
    auto* cancelar = cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto* aceptar = aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setDefault(true);
    pie->addWidget(cancelar);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Total:"), this));
    pie->addWidget(total_);
    pie->addWidget(new QLabel(QStringLiteral("hs"), this));
    pie->addWidget(error24_);
    pie->addStretch();
    pie->addWidget(aceptar);
    l->addLayout(pie);
    error24_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    error24_->hide();
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aceptar, &QPushButton::clicked, this, &frmIntroTipo::Aceptar);
    connect(dia_, &KVHor::Refresca, this, [this](int) { reconstruir(); });
    connect(sig_, &KVHor::Refresca, this, [this](int) { reconstruir(); });
    connect(cmdSig_, &QPushButton::clicked, this, [this] {
        dia_->hide();
        sig_->show();
        lblDiaSig_->show();
        botonesDia();
    });
    connect(cmdAnt_, &QPushButton::clicked, this, [this] {
        sig_->hide();
        dia_->show();
        lblDiaSig_->hide();
        botonesDia();
    });
    // The time under the mouse, above the bar; moving over the dialog itself
    // hides it.
    tip_->setStyleSheet(QStringLiteral("QLabel { background: #ffffc0; border: 1px solid black; padding: 0 2px; }"));
    tip_->setAlignment(Qt::AlignCenter);
    tip_->hide();
    setMouseTracking(true);
    for (KVHor* b : {dia_, sig_})
        connect(b, &KVHor::MouseMove, this, [this, b](int, int, double x, double) { mostrarTip(b, int(x)); });
    parpadeo_->setInterval(200);
    connect(parpadeo_, &QTimer::timeout, this, [this] { error24_->setVisible(!error24_->isVisible()); });
}

QString EditorTramos::TextoTip(int minuto, int redondeo) {
    const int m = redondeo > 0 ? minuto - minuto % redondeo : minuto;
    return FiltrosFila::Minutos(std::clamp(m, 0, 1440));
}

void frmIntroTipo::mostrarTip(KVHor* barra, int minuto) {
    tip_->setText(EditorTramos::TextoTip(minuto, redondeo_));
    tip_->adjustSize();
    // Under the bar, just right of the pointer; toward the bar's end it turns
    // to the pointer's left, so that it never leaves the bar's span.
    const auto px = [this](int twips) { return twips * logicalDpiX() / 1440; };
    const QPoint en = barra->mapTo(this, QPoint(int(barra->xDeMinuto(std::clamp(minuto, 0, 1440))), barra->height()));
    const int finBarra = barra->mapTo(this, QPoint(barra->width(), 0)).x();
    const int x = en.x() >= finBarra - tip_->width() - px(300) ? en.x() - tip_->width() + px(300) : en.x() + px(200);
    tip_->move(std::max(0, x), en.y() + px(95));
    tip_->show();
    tip_->raise();
}

void frmIntroTipo::mouseMoveEvent(QMouseEvent* e) {
    tip_->hide();
    QDialog::mouseMoveEvent(e);
}

bool frmIntroTipo::continuaDiaSig() const {
    for (int i = 0; i < dia_->NumTramos(); ++i)
        if (dia_->FinTramo(i) == 1440) return true;
    return false;
}

void frmIntroTipo::botonesDia() {
    if (dia_->isVisible() || !sig_->isVisible()) {
        cmdAnt_->hide();
        cmdSig_->setVisible(continuaDiaSig());
    } else {
        cmdSig_->hide();
        cmdAnt_->show();
    }
}

FilaTipoGen::Tramos frmIntroTipo::leerBarras() const {
    FilaTipoGen::Tramos d, s;
    for (int i = 0; i < dia_->NumTramos(); ++i) d.emplace_back(dia_->IniTramo(i), dia_->FinTramo(i));
    for (int i = 0; i < sig_->NumTramos(); ++i) s.emplace_back(sig_->IniTramo(i), sig_->FinTramo(i));
    return EditorTramos::Unir(d, s);
}

void frmIntroTipo::reconstruir() {
    if (cargando_) return;
    ayuda_->hide();
    // Out of the list first: a focused box losing its focus as it goes is no
    // longer a row to check.
    const std::vector<Fila> viejas = std::exchange(filas_, {});
    for (const Fila& f : viejas) delete f.w;
    if (!continuaDiaSig()) {
        if (sig_->NumTramos() > 0) {
            cargando_ = true;
            sig_->Limpiar();
            cargando_ = false;
        }
        sig_->hide();
        dia_->show();
        lblDiaSig_->hide();
    }
    for (const auto& [a, b] : leerBarras()) {
        NuevoTramo();
        filas_.back().ini->setText(FiltrosFila::Minutos(a));
        filas_.back().fin->setText(textoFin(b));
    }
    botonesDia();
    actualizarTotales();
}

void frmIntroTipo::NuevoTramo() {
    ayuda_->hide();
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* ini = new QLineEdit(w);
    auto* fin = new QLineEdit(w);
    for (QLineEdit* e : {ini, fin}) {
        e->setInputMask(QStringLiteral("99:99"));
        e->setFixedWidth(60);
    }
    l->addWidget(new QLabel(QStringLiteral("- - -"), w));
    l->addWidget(ini);
    l->addWidget(new QLabel(QStringLiteral("a"), w));
    l->addWidget(fin);
    auto* borrar = new QToolButton(w);
    borrar->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    borrar->setToolTip(QStringLiteral("Eliminar tramo"));
    borrar->setAutoRaise(true);
    borrar->hide(); // shown while the row holds a wrong range
    l->addWidget(borrar);
    l->addStretch();
    filasLayout_->addWidget(w);
    // Tab runs through the rows in their order, then Aceptar and Cancelar.
    QWidget* antes = filas_.empty() ? static_cast<QWidget*>(cmdSig_) : filas_.back().borrar;
    filas_.push_back({w, ini, fin, borrar});
    setTabOrder(antes, ini);
    setTabOrder(ini, fin);
    setTabOrder(fin, borrar);
    setTabOrder(borrar, aceptar_);
    setTabOrder(aceptar_, cancelar_);
    connect(borrar, &QToolButton::clicked, this, [this, w] {
        for (std::size_t k = 0; k < filas_.size(); ++k)
            if (filas_[k].w == w) {
                EliminarFila(k);
                return;
            }
    });
    ini->installEventFilter(this);
    fin->installEventFilter(this);
    ini->setFocus();
}

std::size_t frmIntroTipo::filaDe(const QObject* w) const {
    for (std::size_t k = 0; k < filas_.size(); ++k)
        if (filas_[k].ini == w || filas_[k].fin == w) return k;
    return filas_.size();
}

bool frmIntroTipo::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const std::size_t i = filaDe(o);
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        QWidget* nuevo = QApplication::focusWidget();
        const bool otraVentana = razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason ||
                                 !nuevo || nuevo->window() != this;
        // Cancelar clicked or reached by its key leaves the row unchecked;
        // reached by Tab it is one more control.
        const bool cancela = nuevo == cancelar_ && (razon == Qt::MouseFocusReason || razon == Qt::ShortcutFocusReason);
        if (i < filas_.size() && !otraVentana && !cancela && filaDe(nuevo) != i &&
            !validarFila(i)) {
            // The focus stays in the box it was leaving.
            auto* caja = static_cast<QLineEdit*>(o);
            QTimer::singleShot(0, caja, [caja] {
                caja->setFocus();
                caja->selectAll();
            });
        }
    } else if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const std::size_t i = filaDe(o);
        // Enter checks the row; a refused row does not accept the dialog.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && i < filas_.size() && !validarFila(i)) return true;
    }
    return QDialog::eventFilter(o, e);
}

bool frmIntroTipo::validarFila(std::size_t i) {
    FilaTipoGen::Tramos filas;
    bool malo = false;
    for (std::size_t k = 0; k < filas_.size(); ++k) {
        const auto t = EditorTramos::LeerFila(filas_[k].ini->text(), filas_[k].fin->text(), redondeo_);
        if (!t) {
            if (k == i) malo = true;
            continue;
        }
        filas.push_back(*t);
    }
    if (malo || !EditorTramos::Compatibles(filas)) {
        filas_[i].w->setStyleSheet(QStringLiteral("QLineEdit { background: #ff0000; }"));
        filas_[i].borrar->show();
        QApplication::beep();
        return false;
    }
    filas_[i].w->setStyleSheet({});
    filas_[i].borrar->hide();
    dibujar(filas);
    return true;
}

void frmIntroTipo::EliminarFila(std::size_t i) {
    if (i >= filas_.size()) return;
    if (int(i) < dia_->NumTramos()) {
        // A drawn range: the bar's change rebuilds the rows.
        if (dia_->FinTramo(int(i)) == 1440 && sig_->NumTramos() > 0) sig_->Limpiar();
        dia_->BorraTramo(int(i));
        return;
    }
    // A row not yet drawn: the rows come back from the bars, the one before
    // it taking the focus.
    reconstruir();
    if (!filas_.empty()) filas_[std::min(i, filas_.size()) - 1].ini->setFocus();
}

void frmIntroTipo::dibujar(const FilaTipoGen::Tramos& filas) {
    FilaTipoGen::Tramos dia, sig;
    for (const auto& [a, b] : filas) {
        if (b <= 1440) dia.emplace_back(a, b);
        else {
            dia.emplace_back(a, 1440);
            sig = {{0, b - 1440}};
        }
    }
    cargando_ = true;
    if (sig.empty()) sig_->Limpiar();
    else sig_->AsignaTramos(sig);
    dia_->AsignaTramos(dia);
    cargando_ = false;
    if (!continuaDiaSig()) {
        dia_->show();
        sig_->hide();
        lblDiaSig_->hide();
    }
    botonesDia();
    actualizarTotales();
}

void frmIntroTipo::actualizarTotales() {
    const int t = dia_->TotalMinutos() + sig_->TotalMinutos();
    total_->setText(FiltrosFila::Minutos(t));
    const bool exceso = t > 1440;
    total_->setStyleSheet(exceso ? QStringLiteral("color: red") : QString());
    if (exceso) {
        ayuda_->hide();
        error24_->show();
        parpadeo_->start();
    } else {
        parpadeo_->stop();
        error24_->hide();
    }
}

void frmIntroTipo::Aceptar() {
    // A refused row is corrected or deleted first: it is never dropped.
    for (const Fila& f : filas_)
        if (!f.borrar->isHidden()) {
            QApplication::beep();
            f.fin->setFocus();
            return;
        }
    if (dia_->NumTramos() <= 0) {
        Varios::Sonido(0); // the click: nothing to accept yet
        return;
    }
    if (dia_->TotalMinutos() + sig_->TotalMinutos() > 1440) {
        MsgBox(QStringLiteral("No es posible introducir tramos horarios que sumen más de 24 horas.\n\n"
                              "Suprima o cambie alguno de los tramos erróneos."),
               Msg::Information);
        return;
    }
    resultado_ = leerBarras();
    accept();
}
