#include "employees/ParaListadoEmpl.h"

#include "core/ContextosAyuda.h"
#include "core/Varios.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "mainwindow/VentanasColocacion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const Flechas[6] = {"»", "›", "‹", "«", "▲", "▼"};
const char* const Ayudas[6] = {"Todos", "Añadir", "Quitar", "Quitar todos", "Subir", "Bajar"};
} // namespace

ParaListadoEmpl::ParaListadoEmpl(QWidget* parent) : QDialog(parent) {
    Ventanas::CentrarAlCargar(this);
    setObjectName(QStringLiteral("ParaListadoEmpl"));
    setWindowTitle(QStringLiteral("Imprimir Listado Empleados. Paso 1"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ListadoEmpleados);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("ParaListadoEmpl { background-color: rgb(229, 236, 242); }"));

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Seleccione y ordene los datos a imprimir"), this);
    titulo->setObjectName(QStringLiteral("Label4"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(titulo);

    auto* centro = new QHBoxLayout;
    auto* centrales = new QVBoxLayout;
    auto* laterales = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* l = new SinBusqueda<QListWidget>(this);
        l->setObjectName(QStringLiteral("List2(%1)").arg(i));
        l->setMinimumSize(150, 220);
        l->installEventFilter(this);
        connect(l, &QListWidget::itemDoubleClicked, this, [this, i] { dobleClic(i); });
        listas_[std::size_t(i)] = l;
    }
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(Flechas[i]), this);
        b->setObjectName(QStringLiteral("cmdFlecha(%1)").arg(i));
        b->setToolTip(QString::fromUtf8(Ayudas[i]));
        b->setFixedWidth(36);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdFlecha_Click(i); });
        flechas_[std::size_t(i)] = b;
        (i < 4 ? centrales : laterales)->addWidget(b);
    }
    centrales->insertStretch(0);
    centrales->addStretch();
    laterales->insertStretch(0);
    laterales->addStretch();
    centro->addWidget(listas_[0]);
    centro->addLayout(centrales);
    centro->addWidget(listas_[1]);
    centro->addLayout(laterales);
    raiz->addLayout(centro);

    auto* botones = new QHBoxLayout;
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    cancelar->setAutoDefault(false);
    siguiente_ = new QPushButton(QStringLiteral("&Siguiente >"), this);
    siguiente_->setObjectName(QStringLiteral("Siguiente"));
    siguiente_->setAutoDefault(false);
    botones->addWidget(cancelar);
    botones->addStretch();
    botones->addWidget(siguiente_);
    raiz->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(siguiente_, &QPushButton::clicked, this, &ParaListadoEmpl::Siguiente_Click);
    rellenar(-1, -1);
}

void ParaListadoEmpl::rellenar(int listaSeleccion, int seleccion) {
    const std::vector<CampoListado>* datos[2] = {&eleccion_.disponibles(), &eleccion_.elegidos()};
    for (int i = 0; i < 2; ++i) {
        QListWidget* l = listas_[std::size_t(i)];
        l->clear();
        for (const CampoListado& c : *datos[i]) {
            auto* item = new QListWidgetItem(c.titulo, l);
            item->setData(Qt::UserRole, c.codigo);
        }
    }
    if (listaSeleccion >= 0 && seleccion >= 0)
        listas_[std::size_t(listaSeleccion)]->setCurrentRow(seleccion);
}

void ParaListadoEmpl::cmdFlecha_Click(int indice) {
    ErrorScope scope("ParaListadoEmpl \\ cmdFlecha_Click");
    try {
        // Buttons 1 and 0 act on the available list, the others on the chosen one.
        QListWidget* origen = listas_[indice == 1 ? 0 : 1];
        int seleccion = origen->selectedItems().isEmpty() ? -1 : origen->currentRow();
        if (!eleccion_.flecha(indice, seleccion)) {
            Varios::Sonido(0);
            return;
        }
        rellenar(indice >= 4 ? 1 : -1, seleccion);
    } catch (...) {
        manejarYSeguir();
    }
}

void ParaListadoEmpl::dobleClic(int lista) {
    cmdFlecha_Click(lista == 0 ? 1 : 2);
}

bool ParaListadoEmpl::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            dobleClic(objeto == listas_[0] ? 0 : 1);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void ParaListadoEmpl::Siguiente_Click() {
    if (eleccion_.elegidos().empty()) {
        MsgBox(QStringLiteral("Seleccione al menos un campo para imprimir"), Msg::Information);
        return;
    }
    accept();
}
