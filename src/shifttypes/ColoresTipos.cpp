/*
 * Builds the colours dialog around a table whose rows live in ColoresTiposModelo. Clicks on the
 * type or colour cell go through elegirColor to the model, while the Auto check box reaches it
 * through the view's own editing. Nothing is written until Aceptar calls the model's Guardar;
 * Cancelar just closes, so the edits are dropped with the dialog.
 */
#include "shifttypes/ColoresTipos.h"

#include "core/ContextosAyuda.h"
#include "core/Imagenes.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "platform/SinBusqueda.h"
#include "shifttypes/ColoresTiposModelo.h"
#include "shifttypes/RefrescoTipos.h"
#include "mainwindow/VentanasColocacion.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

ColoresTipos::ColoresTipos(QWidget* parent)
    : QDialog(parent), modelo_(new ColoresTiposModelo(this)), vista_(new SinBusqueda<QTableView>(this)) {
    Ventanas::CentrarAlCargar(this);
    ErrorScope ambito("ColoresTipos \\ Form_Load");
    setObjectName(QStringLiteral("ColoresTipos"));
    setWindowTitle(QStringLiteral("Colores Tipos de Turno"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ColoresTiposTurno);
    setStyleSheet(QStringLiteral("ColoresTipos { background: rgb(229,236,242); }"));
    auto* capa = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Colores Tipos de Turno"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);
    // The header band: the dialog's picture left of its title.
    auto* banda = new QWidget(this);
    banda->setObjectName(QStringLiteral("Picture2"));
    // The selector by object name keeps this background on the band itself, so the picture and
    // title inside do not take the rule over.
    banda->setStyleSheet(QStringLiteral("#Picture2 { background: palette(base); }"));
    auto* capaBanda = new QHBoxLayout(banda);
    auto* imagen = new QLabel(banda);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(Imagenes::Cargar(QStringLiteral("ColoresTipos")));
    // The title was created as a child of the dialog and moves into the band that lays it out.
    titulo->setParent(banda);
    titulo->setStyleSheet(QStringLiteral("padding: 8px"));
    capaBanda->addStretch();
    capaBanda->addWidget(imagen);
    capaBanda->addWidget(titulo);
    capaBanda->addStretch();
    capa->addWidget(banda);
    vista_->setModel(modelo_);
    vista_->verticalHeader()->hide();
    // Rows cannot be selected, but the view still emits clicked, which is all the colour choice
    // needs.
    vista_->setSelectionMode(QAbstractItemView::NoSelection);
    vista_->setShowGrid(false);
    // The type column takes the width left over by the two fixed ones, Auto with 50 pixels and the
    // colour with 150.
    vista_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    vista_->horizontalHeader()->resizeSection(1, 50);
    vista_->horizontalHeader()->resizeSection(2, 150);
    capa->addWidget(vista_);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    aceptar->setDefault(true);
    capa->addWidget(botones);
    connect(aceptar, &QPushButton::clicked, this, &ColoresTipos::Aceptar);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A click on the type opens the colour choice for any row. The colour cell answers only when
    // the row is not automatic, since it is drawn empty otherwise. Clicks on the Auto column are
    // left to the check box.
    connect(vista_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == ColoresTiposModelo::ColTipo ||
            (i.column() == ColoresTiposModelo::ColColor && !modelo_->filas()[std::size_t(i.row())].automatico))
            elegirColor(i.row());
    });
    resize(430, 380);
    // A failed load is handled here, so the constructor still finishes and the dialog can be
    // shown.
    try {
        modelo_->Cargar();
    } catch (...) {
        manejarYSeguir();
    }
}

void ColoresTipos::elegirColor(int fila) {
    ErrorScope ambito("ColoresTipos \\ lblColor_Click");
    try {
        const int c = Utilidades::Abrir_CommonDialog_Color(modelo_->filas()[std::size_t(fila)].color, this);
        // A result of -1 leaves both the row and the model's change flag alone. Any other value
        // goes to ponerColor, which does not touch the Auto tick: a colour picked on an automatic
        // row is stored only if Auto is unticked before Aceptar.
        if (c != -1) modelo_->ponerColor(fila, c);
    } catch (...) {
        manejarYSeguir();
    }
}

void ColoresTipos::Aceptar() {
    ErrorScope ambito("ColoresTipos \\ Command1_Click");
    try {
        // Guardar returns 0 when nothing was changed, and the views are then spared a refresh.
        if (modelo_->Guardar() > 0) RefrescarVistasTipos();
    } catch (...) {
        manejarYSeguir();
    }
    Utilidades::RestStatusBar();
    accept();
}
