#include "generator/frmIntroTipo.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/Varios.h"
#include "core/VariosHorario.h"
#include "generator/ColoresAsistente.h"
#include "outside/KVHor.h"
#include "platform/Mensajes.h"
#include "shifttypes/KVmaskHor.h"
#include "shifttypes/clsMaskHor.h"
#include "shifttypes/clsMasksHors.h"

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

constexpr int fondoVentana = int(0x80000005u); // the system's window background
constexpr int rojo = 0x0000FF;

QString textoFin(int m) { return FiltrosFila::Minutos(m > 1440 ? m - 1440 : m); }

// The range a row last had accepted and drawn; none for a row that never
// passed its check.
std::optional<std::pair<int, int>> aceptado(const KVmaskHor* m) {
    const QVariant a = m->property("tramoIni");
    if (!a.isValid()) return std::nullopt;
    return std::make_pair(a.toInt(), m->property("tramoFin").toInt());
}

void ponerAceptado(KVmaskHor* m, int inicio, int fin) {
    m->setProperty("tramoIni", inicio);
    m->setProperty("tramoFin", fin);
}

} // namespace

QString EditorTramos::TextoTip(int minuto, int redondeo) {
    const int m = redondeo > 0 ? minuto - minuto % redondeo : minuto;
    return FiltrosFila::Minutos(std::clamp(m, 0, 1440));
}

frmIntroTipo::frmIntroTipo(QWidget* parent)
    : QDialog(parent), objMasks_(new clsMasksHors(this)), dia_(new KVHor(this)), sig_(new KVHor(this)),
      lblDiaSig_(new QLabel(QStringLiteral("DÍA SIGUIENTE"), this)), lblTotal_(new QLabel(QStringLiteral("Total:"), this)),
      total_(new QLabel(QStringLiteral("00:00"), this)), lblHs_(new QLabel(QStringLiteral("hs"), this)),
      error24_(new QLabel(QStringLiteral("Error: Más de 24 horas"), this)),
      ayuda_(new QLabel(QStringLiteral("Dibuje con el ratón los tramos del turno en el rectángulo blanco"), this)),
      cmdSig_(new QPushButton(QStringLiteral("Continuar tramo ▶"), this)),
      cmdAnt_(new QPushButton(QStringLiteral("◀ Tramos día anterior"), this)), filasLayout_(new QVBoxLayout),
      parpadeo_(new QTimer(this)), tip_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Introducir Tipo de Turno"));
    // A fixed dialog: no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ColoresAsistente::PonerFondo(this);
    modHTMLHelp::PonerContexto(this, ContextosAyuda::GeneracionTramos);
    auto* l = new QVBoxLayout(this);
    auto* barraHerr = new QToolBar(this);
    barraHerr->setObjectName(QStringLiteral("Toolbar1"));
    barraHerr->addAction(QStringLiteral("Nuevo tramo"), this, &frmIntroTipo::NuevoTramo);
    barraHerr->addAction(QStringLiteral("Eliminar tramo"), this, &frmIntroTipo::Eliminar);
    l->addWidget(barraHerr);
    auto* horas = new QHBoxLayout;
    for (const char* h : {"00", "03", "06", "09", "12", "15", "18", "21", "24"}) {
        horas->addWidget(new QLabel(QString::fromLatin1(h), this));
        if (qstrcmp(h, "24")) horas->addStretch();
    }
    l->addLayout(horas);
    const int paso = glbRedondeoMin > 0 ? glbRedondeoMin : 15;
    for (KVHor* b : {dia_, sig_}) {
        b->setRedondeo(paso);
        b->setBackcolor(0xFFFFFF); // the white rectangle the hint speaks of
        b->setMinimumSize(420, 26);
        b->installEventFilter(this);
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
    cmdSig_->setObjectName(QStringLiteral("cmdSig"));
    cmdAnt_->setObjectName(QStringLiteral("cmdAnt"));
    cmdAnt_->hide();
    cmdSig_->hide();
    l->addWidget(ayuda_);
    l->addLayout(filasLayout_);
    auto* pie = new QHBoxLayout;
    auto* cancelar = cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto* aceptar = aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setDefault(true);
    // Leaving a row for Cancelar, by a click or its key, checks nothing.
    cancelar->setProperty("CausesValidation", false);
    pie->addWidget(cancelar);
    pie->addStretch();
    pie->addWidget(lblTotal_);
    pie->addWidget(total_);
    pie->addWidget(lblHs_);
    pie->addWidget(error24_);
    pie->addStretch();
    pie->addWidget(aceptar);
    l->addLayout(pie);
    error24_->hide();
    pintarTotal(false);
    setTabOrder(cmdSig_, aceptar_);
    setTabOrder(aceptar_, cancelar_);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aceptar, &QPushButton::clicked, this, &frmIntroTipo::Aceptar);
    connect(dia_, &KVHor::Refresca, this, [this](int i) { RefrescaMasksDesdeKVHor(i, false); });
    connect(sig_, &KVHor::Refresca, this, [this](int i) { RefrescaMasksDesdeKVHor(i, true); });
    connect(dia_, &KVHor::MouseTramo, this, [this](int i) { enfocar(filaDeTramo(i)); });
    connect(cmdSig_, &QPushButton::clicked, this, [this] {
        dia_->hide();
        sig_->show();
        enfocar(int(numFilas()) - 1);
        lblDiaSig_->show();
        BotonesCambioDia();
    });
    connect(cmdAnt_, &QPushButton::clicked, this, [this] {
        dia_->show();
        const int ultimo = UltimoTramo();
        dia_->SeleccionaTramo(ultimo);
        enfocar(filaDeTramo(ultimo));
        sig_->hide();
        lblDiaSig_->hide();
        BotonesCambioDia();
    });
    connect(objMasks_, &clsMasksHors::Change, this, [this](clsMaskHor*) { bolCambio_ = true; });
    connect(objMasks_, &clsMasksHors::Validate, this, &frmIntroTipo::alValidar);
    connect(objMasks_, &clsMasksHors::cmdClickEliminar, this, &frmIntroTipo::EliminarFila);
    connect(objMasks_, &clsMasksHors::GotFocus, this, [this](clsMaskHor* m) {
        // The row's range is marked on the bar shown.
        if (dia_->isVisible() || !sig_->isVisible()) dia_->SeleccionaTramo(indiceEnBarra(m->Mask()));
        else sig_->SeleccionaTramo(0);
    });
    // The time under the mouse, above the bar; moving over the dialog itself
    // hides it.
    tip_->setStyleSheet(QStringLiteral("QLabel { background: #ffffc0; border: 1px solid black; padding: 0 2px; }"));
    tip_->setAlignment(Qt::AlignCenter);
    tip_->hide();
    setMouseTracking(true);
    for (KVHor* b : {dia_, sig_})
        connect(b, &KVHor::MouseMove, this, [this, b](int, int, double x, double) { mostrarTip(b, int(x)); });
    // The total, "Total:", "hs" and the warning blink together.
    parpadeo_->setInterval(200);
    connect(parpadeo_, &QTimer::timeout, this, [this] {
        const bool rojoAhora = total_->property("rojo").toBool();
        pintarTotal(!rojoAhora);
        error24_->setVisible(true);
    });
}

frmIntroTipo::~frmIntroTipo() {
    // The rows go first, without checking anything on their way out.
    objMasks_->RemoveTodo();
}

std::size_t frmIntroTipo::numFilas() const { return std::size_t(objMasks_->UBoundArray() + 1); }

KVmaskHor* frmIntroTipo::fila(std::size_t i) const {
    clsMaskHor* m = objMasks_->item(int(i));
    return m ? m->Mask() : nullptr;
}

QLineEdit* frmIntroTipo::inicioFila(std::size_t i) const { return fila(i)->cajaDesde(); }
QLineEdit* frmIntroTipo::finFila(std::size_t i) const { return fila(i)->cajaHasta(); }
QToolButton* frmIntroTipo::borrarFila(std::size_t i) const { return fila(i)->botonEliminar(); }

void frmIntroTipo::pintarTotal(bool rojoSi) {
    const QString estilo = rojoSi ? QStringLiteral("color: rgb(255,0,0)") : QStringLiteral("color: black");
    for (QLabel* e : {lblTotal_, total_, lblHs_}) e->setStyleSheet(estilo);
    error24_->setStyleSheet(estilo + QStringLiteral("; font-weight: bold"));
    total_->setProperty("rojo", rojoSi);
}

void frmIntroTipo::mostrarTip(KVHor* barra, int minuto) {
    tip_->setText(EditorTramos::TextoTip(minuto, barra->Redondeo()));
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

bool frmIntroTipo::eventFilter(QObject* o, QEvent* e) {
    if ((o == dia_ || o == sig_) &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        for (std::size_t i = 0; i < numFilas(); ++i) {
            clsMaskHor* m = objMasks_->item(int(i));
            if (!m->Mask()->contieneFoco() || (m->Mask()->vacia() && !aceptado(m->Mask()))) continue;
            if (m->Mask_Validate()) return true; // refused: the row keeps the focus, nothing is drawn
        }
    }
    return QDialog::eventFilter(o, e);
}

bool frmIntroTipo::ContinuaDiaSig() const {
    for (int i = 0; i < dia_->NumTramos(); ++i)
        if (dia_->FinTramo(i) == 1440) return true;
    return false;
}

int frmIntroTipo::UltimoTramo() const {
    int ultimo = 0;
    for (int i = 1; i < dia_->NumTramos(); ++i)
        if (dia_->IniTramo(i) > dia_->IniTramo(ultimo)) ultimo = i;
    return ultimo;
}

void frmIntroTipo::BotonesCambioDia() {
    if (dia_->isVisible() || !sig_->isVisible()) {
        cmdAnt_->hide();
        cmdSig_->setVisible(ContinuaDiaSig());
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

int frmIntroTipo::indiceEnBarra(const KVmaskHor* m) const {
    const auto t = m ? aceptado(m) : std::nullopt;
    if (!t) return -1;
    for (int i = 0; i < dia_->NumTramos(); ++i)
        if (dia_->IniTramo(i) == t->first) return i;
    return -1;
}

int frmIntroTipo::filaDeTramo(int i) const {
    for (std::size_t k = 0; k < numFilas(); ++k)
        if (indiceEnBarra(fila(k)) == i && i >= 0) return int(k);
    return -1;
}

void frmIntroTipo::enfocar(int i) {
    if (i < 0 || std::size_t(i) >= numFilas()) return;
    fila(std::size_t(i))->cajaDesde()->setFocus(Qt::OtherFocusReason);
}

KVmaskHor* frmIntroTipo::crearFila() {
    auto* w = new KVmaskHor(this);
    objMasks_->Add()->setMask(w);
    w->setCaption(QStringLiteral("- - -"));
    w->setLblBackColor(Varios::QColorAColor(palette().color(backgroundRole())));
    w->setBackColor(fondoVentana);
    w->setColorFoco(w->BackColor());
    w->setAutoTab(false);
    w->setIndice(objMasks_->UBoundArray());
    filasLayout_->addWidget(w);
    // Tab runs through the rows in their order, then Aceptar and Cancelar.
    QWidget* antes = numFilas() > 1 ? fila(numFilas() - 2)->cajaHasta() : static_cast<QWidget*>(cmdSig_);
    setTabOrder(antes, w->cajaDesde());
    setTabOrder(w->cajaDesde(), w->cajaHasta());
    setTabOrder(w->cajaHasta(), aceptar_);
    setTabOrder(aceptar_, cancelar_);
    w->show();
    return w;
}

void frmIntroTipo::RefrescaMasksDesdeKVHor(int indice, bool diaSig, const KVmaskHor* quitar) {
    ayuda_->hide();
    if (cargando_) return; // the bars being loaded from the rows
    // Rows typed but never accepted stay, after the bar's.
    struct Tecleada {
        QString desde, hasta;
        bool borrador;
    };
    std::vector<Tecleada> tecleadas;
    std::vector<KVmaskHor*> viejas;
    for (std::size_t i = 0; i < numFilas(); ++i) {
        KVmaskHor* m = fila(i);
        viejas.push_back(m);
        if (m != quitar && !aceptado(m) && !m->vacia()) tecleadas.push_back({m->Text1(), m->Text2(), m->Borrador()});
    }
    // The wrappers go first, so that the old rows check nothing as they go.
    objMasks_->RemoveTodo();
    for (KVmaskHor* m : viejas) {
        filasLayout_->removeWidget(m);
        m->hide();
        m->deleteLater();
    }
    if (!ContinuaDiaSig()) {
        dia_->show();
        sig_->hide();
        if (sig_->NumTramos() > 0) {
            cargando_ = true;
            sig_->Limpiar();
            cargando_ = false;
        }
        lblDiaSig_->hide();
    }
    for (int i = 0; i < dia_->NumTramos(); ++i) {
        KVmaskHor* m = crearFila();
        const int a = dia_->IniTramo(i);
        int b = dia_->FinTramo(i);
        // The last row carries the continuation on the next day.
        if (i == dia_->NumTramos() - 1 && sig_->NumTramos() > 0) b = sig_->FinTramo(0) + 1440;
        m->setInner1(a);
        m->setInner2(b);
        m->setText1(FiltrosFila::Minutos(a));
        m->setText2(textoFin(b));
        ponerAceptado(m, a, b);
    }
    for (const Tecleada& t : tecleadas) {
        KVmaskHor* m = crearFila();
        m->setInner1(-1);
        m->setInner2(-1);
        m->setText1(t.desde);
        m->setText2(t.hasta);
        marcar(m, t.borrador);
    }
    const int n = int(numFilas());
    if (n > 0) {
        if (diaSig) {
            enfocar(n - 1);
            dia_->SeleccionaTramo(UltimoTramo());
        } else {
            enfocar(std::min(std::max(indice, 0), n - 1));
        }
    }
    bolCambio_ = false;
    BotonesCambioDia();
    ActualizaTotales();
    RedimensionaForm();
}

void frmIntroTipo::RedimensionaForm() {
    // As tall as the rows need, no taller.
    layout()->activate();
    resize(width(), sizeHint().height());
}

void frmIntroTipo::NuevoTramo() {
    ayuda_->hide();
    KVmaskHor* m = crearFila();
    m->setInner1(-1);
    m->setInner2(-1);
    m->setText1(QString());
    m->setText2(QString());
    for (QLineEdit* caja : {m->cajaDesde(), m->cajaHasta()}) caja->setCursorPosition(0);
    RedimensionaForm();
    m->cajaDesde()->setFocus(Qt::OtherFocusReason);
}

void frmIntroTipo::marcar(KVmaskHor* m, bool incorrecto) {
    m->setBackColor(incorrecto ? rojo : fondoVentana);
    m->setBorrador(incorrecto);
}

bool frmIntroTipo::ValidaTramos(const KVmaskHor* m) const {
    FilaTipoGen::Tramos filas;
    for (std::size_t k = 0; k < numFilas(); ++k) {
        const KVmaskHor* o = fila(k);
        if (o == m) filas.emplace_back(m->Inner1(), m->Inner2());
        else if (const auto t = aceptado(o)) filas.push_back(*t);
    }
    return EditorTramos::Compatibles(filas);
}

void frmIntroTipo::alValidar(clsMaskHor* item, bool& cancel) {
    KVmaskHor* m = item->Mask();
    if (!m) return;
    // A row that reads as the range drawn stands for that range: its texts
    // cannot tell a range continued on the next day from one that ends there
    // (00:00 to 24:00 continued to 03:00 reads "00:00 - 03:00").
    if (!cancel) {
        if (const auto t = aceptado(m);
            t && m->Text1() == FiltrosFila::Minutos(t->first) && m->Text2() == textoFin(t->second)) {
            m->setInner1(t->first);
            m->setInner2(t->second);
        }
    }
    if (!cancel && ValidaTramos(m)) {
        const bool cambio = bolCambio_ || !aceptado(m) ||
                            *aceptado(m) != std::make_pair(m->Inner1(), m->Inner2());
        ponerAceptado(m, m->Inner1(), m->Inner2());
        if (cambio) IntentaDibujar();
        bolCambio_ = false;
        marcar(m, false);
        return;
    }
    cancel = true;
    marcar(m, true);
}

void frmIntroTipo::IntentaDibujar() {
    FilaTipoGen::Tramos dia, sig;
    for (std::size_t k = 0; k < numFilas(); ++k) {
        const auto t = aceptado(fila(k));
        if (!t) continue;
        if (t->second <= 1440) {
            dia.push_back(*t);
        } else {
            dia.emplace_back(t->first, 1440);
            sig = {{0, t->second - 1440}};
        }
    }
    std::sort(dia.begin(), dia.end());
    cargando_ = true;
    if (sig.empty()) {
        if (sig_->NumTramos() > 0) sig_->Limpiar();
    } else {
        sig_->AsignaTramos(sig);
    }
    dia_->AsignaTramos(dia);
    cargando_ = false;
    if (!ContinuaDiaSig()) {
        dia_->show();
        sig_->hide();
        lblDiaSig_->hide();
    }
    BotonesCambioDia();
    ActualizaTotales();
}

void frmIntroTipo::EliminarFila(clsMaskHor* item) {
    int p = -1;
    for (int k = 0; k <= objMasks_->UBoundArray(); ++k)
        if (objMasks_->item(k) == item) p = k;
    if (p < 0) return;
    KVmaskHor* m = item->Mask();
    bolCambio_ = false;
    const int i = indiceEnBarra(m);
    if (i >= 0) {
        // A drawn range: the bar's change rebuilds the rows.
        if (dia_->FinTramo(i) == 1440 && sig_->NumTramos() > 0) {
            cargando_ = true;
            sig_->Limpiar();
            cargando_ = false;
        }
        dia_->BorraTramo(i);
        return;
    }
    // A row not yet drawn: the rows come back from the bars without it, the
    // one before it taking the focus.
    RefrescaMasksDesdeKVHor(p - 1, false, m);
}

void frmIntroTipo::Eliminar() {
    const int foco = objMasks_->Foco();
    clsMaskHor* item = objMasks_->item(foco);
    if (!item || !item->Mask()) return;
    const int i = indiceEnBarra(item->Mask());
    if (i < 0) {
        EliminarFila(item);
        return;
    }
    if (i == UltimoTramo() && sig_->NumTramos() > 0) {
        cargando_ = true;
        sig_->Limpiar();
        cargando_ = false;
        dia_->show();
        sig_->hide();
        lblDiaSig_->hide();
    }
    dia_->BorraTramo(i);
}

void frmIntroTipo::ActualizaTotales() {
    const int t = dia_->TotalMinutos() + sig_->TotalMinutos();
    total_->setText(FiltrosFila::Minutos(t));
    if (t > 1440) {
        if (!parpadeo_->isActive()) {
            pintarTotal(true);
            parpadeo_->start();
        }
        error24_->show();
        ayuda_->hide();
    } else {
        parpadeo_->stop();
        error24_->hide();
        pintarTotal(false);
    }
}

void frmIntroTipo::Aceptar() {
    // The row being edited is checked first, as leaving it would.
    for (std::size_t i = 0; i < numFilas(); ++i) {
        clsMaskHor* m = objMasks_->item(int(i));
        if (m->Mask()->contieneFoco() && !(m->Mask()->vacia() && !aceptado(m->Mask())) && m->Mask_Validate()) return;
    }
    // A refused row is corrected or deleted first: it is never dropped.
    for (std::size_t i = 0; i < numFilas(); ++i)
        if (fila(i)->Borrador()) {
            QApplication::beep();
            fila(i)->ultimaCaja()->setFocus();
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
