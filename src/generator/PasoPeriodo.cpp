/*
 * Lets the planner set the period, the kind of generation and its options before a run. The
 * widgets write to the working copy opc_, and refrescar derives from it the captions and which
 * rows are enabled. The five option rows open their dialogs through abrirDialogo, except that the
 * title of the omit row has its own path in eventFilter. The two dates live in the calendars and
 * are joined to the rest when opciones is called.
 */
#include "generator/PasoPeriodo.h"

#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "generator/CajaOffset.h"
#include "generator/DialogosOpcionesGen.h"
#include "outside/CalendarioMes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

// Signals are connected before the starting values are set near the end, so setting the offset and
// the kind passes through the same slots as a user's change.
PasoPeriodo::PasoPeriodo(const OpcionesGen& opciones, int empleadosElegidos, QWidget* parent)
    : QWidget(parent), opc_(opciones), elegidos_(empleadosElegidos), desde_(new CalendarioMes(this)),
      hasta_(new CalendarioMes(this)), offset_(new CajaOffset(this)), segundos_(new QSpinBox(this)), lblOffset_(new QLabel(QStringLiteral("Offset:"), this)),
      progreso_(new QProgressBar(this)), cancelarRun_(new QPushButton(QStringLiteral("Detener"), this)) {
    auto* l = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    for (auto [cal, titulo] : {std::pair{desde_, "Desde"}, std::pair{hasta_, "Hasta"}}) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(QString::fromLatin1(titulo), this));
        cal->setMinimumSize(220, 170);
        c->addWidget(cal);
        arriba->addLayout(c);
    }
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Generación"), this);
    auto* tl = new QVBoxLayout(tipo);
    const char* nombres[] = {"Incremental", "Rotativa", "Por Series", "Aleatoria"};
    for (int i = 0; i < 4; ++i) {
        tipos_[std::size_t(i)] = new QRadioButton(QString::fromLatin1(nombres[i]), tipo);
        tl->addWidget(tipos_[std::size_t(i)]);
        connect(tipos_[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool v) {
            // A change of kind toggles two buttons, the one left and the one chosen; the slot acts
            // on the chosen one.
            if (!v) return;
            opc_.TipoGen = i;
            refrescar();
        });
    }
    auto* off = new QHBoxLayout;
    off->addWidget(lblOffset_);
    off->addWidget(offset_);
    tl->addLayout(off);
    connect(offset_, &QSpinBox::valueChanged, this, [this](int v) { opc_.Offset = v; });
    arriba->addWidget(tipo);
    l->addLayout(arriba);

    auto* panel = new QGridLayout;
    // The row order is shared with valores_, the arrays in refrescar and the dialog classes in
    // abrirDialogo. A row added or moved here has to change there too.
    const char* titulos[] = {"Librar fines de semana:", "Omitir festivos:", "Rotar tipos de turno:",
                             "Recuperar turnos:", "Vacaciones, etc:"};
    for (int i = 0; i < 5; ++i) {
        titulos_[std::size_t(i)] = new QLabel(QString::fromUtf8(titulos[i]), this);
        auto* v = new QLabel(this);
        v->setStyleSheet(QStringLiteral("QLabel { color: #0000c0; text-decoration: underline; } "
                                        "QLabel:disabled { color: gray; }"));
        v->setCursor(Qt::PointingHandCursor);
        v->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        valores_[std::size_t(i)] = v;
        panel->addWidget(titulos_[std::size_t(i)], i, 0);
        panel->addWidget(v, i, 1);
        connect(v, &QLabel::linkActivated, this, [this, i] { abrirDialogo(i); });
    }
    // Of the titles only "Omitir festivos:" reacts to a click.
    titulos_[1]->setCursor(Qt::PointingHandCursor);
    titulos_[1]->installEventFilter(this);
    // The range comes before the value, because a spin box starts with 0 to 99 and would cut a
    // larger number of seconds down to 99.
    segundos_->setRange(1, 3600);
    segundos_->setSuffix(QStringLiteral(" s"));
    segundos_->setValue(opc_.Segundos);
    segundos_->setToolTip(QStringLiteral("El tiempo que puede durar la generación como máximo. El resultado no "
                                         "depende de él mientras la generación termine antes."));
    connect(segundos_, &QSpinBox::valueChanged, this, [this](int v) { opc_.Segundos = v; });
    auto* lblSegundos = new QLabel(QStringLiteral("Tiempo máximo:"), this);
    lblSegundos->setBuddy(segundos_);
    panel->addWidget(lblSegundos, 5, 0);
    panel->addWidget(segundos_, 5, 1, Qt::AlignLeft);
    l->addLayout(panel);
    auto* run = new QHBoxLayout;
    run->addWidget(progreso_, 1);
    run->addWidget(cancelarRun_);
    l->addLayout(run);
    mostrarProgreso(false);
    l->addStretch();

    for (CalendarioMes* c : {desde_, hasta_}) c->setColorearFestivos([](int f) { return Fechas::EsFestivo(f); });
    desde_->setFecha(opc_.fechaIni);
    hasta_->setFecha(opc_.fechaFin);
    offset_->setValue(opc_.Offset);
    // An out-of-range kind is brought to the nearest button, for example 7 to 3. Checking a button
    // also runs its slot, which stores the index back into opc_.
    tipos_[std::size_t(std::clamp(opc_.TipoGen, 0, 3))]->setChecked(true);
    // Needed when the button's state did not change and its slot therefore stayed silent.
    refrescar();
}

// Has to run after each change of opc_ that affects a caption or an enabled row. The number of
// chosen employees is the one given at construction and matters for kind 1, where it sets the
// offset's maximum.
void PasoPeriodo::refrescar() {
    const auto h = OpcionesGeneracion::PorTipo(opc_.TipoGen, elegidos_);
    offset_->setMaximoFlechas(h.maxOffset);
    for (QWidget* w : {static_cast<QWidget*>(offset_), static_cast<QWidget*>(lblOffset_)}) w->setEnabled(h.offset);
    // Rows 1 and 4, holidays and absences, apply to all kinds; the other three follow PorTipo.
    const bool activas[] = {h.finesDe, true, h.rotar, h.recuperar, true};
    const QString textos[] = {OpcionesGeneracion::TextoFinesDe(opc_, glbOpciones.Festivo1, glbOpciones.Festivo2),
                              OpcionesGeneracion::TextoOmitir(opc_.OmitFest),
                              OpcionesGeneracion::TextoRotar(opc_.RotarTiposTurno),
                              OpcionesGeneracion::TextoRecuperar(opc_.Recuperar),
                              OpcionesGeneracion::TextoVacs(opc_.ModoVacs)};
    for (int i = 0; i < 5; ++i) {
        // The caption is wrapped in a link so that a click emits linkActivated. It is escaped
        // because the label reads it as rich text, and the colour is set in the link itself so
        // that it turns gray with its row.
        valores_[std::size_t(i)]->setText(QStringLiteral("<a href=\"#\" style=\"color:%1\">%2</a>")
                                              .arg(activas[i] ? QStringLiteral("#0000c0") : QStringLiteral("gray"),
                                                   textos[i].toHtmlEscaped()));
        valores_[std::size_t(i)]->setEnabled(activas[i]);
        titulos_[std::size_t(i)]->setEnabled(activas[i]);
    }
}

bool PasoPeriodo::eventFilter(QObject* o, QEvent* e) {
    if (o == titulos_[1] && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && titulos_[1]->isEnabled()) {
        // The omit dialog from its title opens as designed, not preset with
        // the current setting: no entry chosen, so that Aceptar without a
        // choice writes -1.
        OpcionesGen sinPreset = opc_;
        // The dialog works on a copy. Just OmitFest is taken over, and just on acceptance, so
        // cancelling leaves opc_ as it was.
        sinPreset.OmitFest = -1;
        DlgOpcionGen dlg(DlgOpcionGen::Omitir, sinPreset, false, this);
        if (dlg.exec() == QDialog::Accepted) opc_.OmitFest = sinPreset.OmitFest;
        refrescar();
        // The click is consumed here; other events go on to the base class.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void PasoPeriodo::abrirDialogo(int fila) {
    // A row that does not apply to the chosen kind opens nothing, also when this is called from
    // outside the label.
    if (!valores_[std::size_t(fila)]->isEnabled()) return;
    // Indexed by row, in the order of the captions.
    static const DlgOpcionGen::Clase clases[] = {DlgOpcionGen::FinesDe, DlgOpcionGen::Omitir, DlgOpcionGen::Rotar,
                                                 DlgOpcionGen::Recuperar, DlgOpcionGen::Vacs};
    // The third argument is true when the weekly rest days are exactly Saturday and Sunday: 32 +
    // 64 = 96.
    DlgOpcionGen dlg(clases[fila], opc_,
                     OpcionesGeneracion::MascaraDescansos(glbOpciones.Festivo1, glbOpciones.Festivo2) == 96, this);
    dlg.exec();
    refrescar();
}

OpcionesGen PasoPeriodo::opciones() const {
    OpcionesGen o = opc_;
    // The dates in opc_ remain those given at construction, since no slot follows the calendars;
    // callers need this method to get the period on screen.
    o.fechaIni = desde_->Fecha();
    o.fechaFin = hasta_->Fecha();
    return o;
}

// The bar and the button appear and vanish together; the constructor hides them until a run
// starts.
void PasoPeriodo::mostrarProgreso(bool visible) {
    progreso_->setVisible(visible);
    cancelarRun_->setVisible(visible);
}
