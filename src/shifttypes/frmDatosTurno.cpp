#include "shifttypes/frmDatosTurno.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "shifttypes/AbrirIntroducir.h"
#include "shifttypes/CalendarioTurnos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmDatosTurno::frmDatosTurno(QWidget* parent)
    : QDialog(parent), combo_(new QComboBox(this)), calendario_(new CalendarioTurnos(this)) {
    ErrorScope ambito("frmDatosTurno \\ Form_Load");
    setObjectName(QStringLiteral("frmDatosTurno"));
    setWindowTitle(QStringLiteral("Editar Turno"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EditarTurno);
    setStyleSheet(QStringLiteral("frmDatosTurno { background: rgb(229,236,242); }"));
    auto* capa = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("(Elija el empleado y la fecha del turno)"), this);
    titulo->setAlignment(Qt::AlignCenter);
    capa->addWidget(titulo);
    auto* fila = new QHBoxLayout;
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(Imagenes::Cargar(QStringLiteral("Empleado")));
    fila->addStretch();
    fila->addWidget(imagen);
    fila->addWidget(combo_, 1);
    fila->addStretch();
    capa->addLayout(fila);
    capa->addWidget(calendario_);
    // Aceptar on the left, Cancelar beside it, both in their own colour.
    auto* botones = new QHBoxLayout;
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botones->addStretch();
    for (QPushButton* b : {aceptar, cancelar}) {
        b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(231,251,250); }"));
        botones->addWidget(b);
        botones->addStretch();
    }
    aceptar->setDefault(true);
    capa->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(calendario_, &CalendarioTurnos::DblClick, this, &QDialog::accept);

    try {
        Statement s = glbConexion.prepare("SELECT Apodo, IdEmpleado FROM Empleados ORDER BY Apodo COLLATE ES");
        while (s.step()) combo_->addItem(s.isNull(0) ? QString() : s.getText(0), s.getInt(1));
        if (combo_->count() == 0) {
            MsgBox(QStringLiteral("Al menos tiene que haber un empleado en la empresa."), Msg::Information);
            return;
        }
        // The employee of the active view, when it shows one employee.
        int elegido = combo_->itemData(0).toInt();
        if (IVista* v = RegistroVistas::instancia().activa()) {
            const QString clase = v->nombreClase();
            if (clase.compare(QLatin1String("FrmAnual"), Qt::CaseInsensitive) == 0 ||
                clase.compare(QLatin1String("TurnEmplMes"), Qt::CaseInsensitive) == 0 ||
                clase.compare(QLatin1String("GraficoAnual"), Qt::CaseInsensitive) == 0)
                elegido = v->ambito().empleado;
        }
        combo_->setCurrentIndex(combo_->findData(elegido));
        calendario_->ponerDia(glbPrimerDia);
    } catch (...) {
        manejarYSeguir();
    }
}

int frmDatosTurno::empleadoElegido() const {
    return combo_->currentIndex() < 0 ? 0 : combo_->currentData().toInt();
}

int frmDatosTurno::diaElegido() const { return calendario_->dia(); }

void frmDatosTurno::Mostrar() {
    int empleado = 0, dia = 0;
    {
        frmDatosTurno dlg;
        if (dlg.exec() != QDialog::Accepted) return;
        empleado = dlg.empleadoElegido();
        dia = dlg.diaElegido();
    }
    AbrirIntroducir::AbrirIntroducirHorario(empleado, dia);
}
