#include "comments/ColoresDptos.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "mainwindow/VentanasColocacion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using ColoresDepartamentos::SinColor;

namespace {
const QColor Fondo(0xE5, 0xEC, 0xF2); // &H00F2ECE5
}

ColoresDptos::ColoresDptos(QWidget* parent) : QDialog(parent) {
    Ventanas::CentrarAlCargar(this);
    setObjectName(QStringLiteral("ColoresDptos"));
    setWindowTitle(QStringLiteral("Colores Departamentos"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ColoresDepartamentos);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Fondo);
    setPalette(pal);
    setFixedSize(4140 / 15 + 20, 4770 / 15);

    // Header strip: a gradient from the window colour to white.
    auto* cabecera = new QWidget(this);
    cabecera->setAutoFillBackground(true);
    QLinearGradient g(0, 0, 1, 0);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, Fondo);
    QPalette pc = cabecera->palette();
    pc.setBrush(QPalette::Window, QBrush(g));
    cabecera->setPalette(pc);
    auto* label4 = new QLabel(QStringLiteral("Colores Departamentos trabajados"), cabecera);
    QFont negrita = label4->font();
    negrita.setBold(true);
    negrita.setPointSizeF(9.75);
    label4->setFont(negrita);
    auto* label3 =
        new QLabel(QStringLiteral("(clic para cambiar el color del departamento)"), cabecera);
    label3->setAlignment(Qt::AlignCenter);
    auto* capasCab = new QVBoxLayout(cabecera);
    capasCab->addWidget(label4, 0, Qt::AlignHCenter);
    capasCab->addWidget(label3);

    tabla_ = new SinBusqueda<QTableWidget>(this);
    tabla_->setColumnCount(2);
    tabla_->setHorizontalHeaderLabels({QStringLiteral("Departamento"), QStringLiteral("Color")});
    tabla_->verticalHeader()->hide();
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setSelectionMode(QAbstractItemView::NoSelection);
    tabla_->setFocusPolicy(Qt::NoFocus);
    tabla_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tabla_->setColumnWidth(1, 1035 / 15);
    tabla_->verticalHeader()->setDefaultSectionSize(345 / 15);
    tabla_->setCursor(Qt::PointingHandCursor);
    connect(tabla_, &QTableWidget::cellClicked, this, [this](int fila, int) { Color_Click(fila); });

    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(aceptar, &QPushButton::clicked, this, [this] {
        Command1_Click();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 9);
    capas->addWidget(cabecera);
    auto* medio = new QVBoxLayout;
    medio->setContentsMargins(20, 4, 20, 0);
    medio->addWidget(tabla_, 1);
    capas->addLayout(medio, 1);
    auto* botones = new QHBoxLayout;
    botones->setContentsMargins(20, 0, 20, 0);
    botones->addWidget(aceptar);
    botones->addStretch();
    botones->addWidget(cancelar);
    capas->addLayout(botones);

    ErrorScope scope("ColoresDptos \\ Form_Load");
    try {
        filas_ = ColoresDepartamentos::cargar();
    } catch (...) {
        glbErrores.ManejoError();
        intentar([] {
            Utilidades::PonerTextoStatusBar(
                QStringLiteral("Error: ") + QString::number(glbErrores.ErrorNumber()) +
                QStringLiteral(" en ") + glbErrores.ErrorSource() + QStringLiteral(". ") +
                glbErrores.ErrorDescription());
        });
    }
    if (filas_.empty()) {
        tabla_->setRowCount(1);
        tabla_->setSpan(0, 0, 1, 2);
        tabla_->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Sin departamentos asignados")));
        tabla_->setEnabled(false);
        return;
    }
    tabla_->setRowCount(int(filas_.size()));
    for (int i = 0; i < int(filas_.size()); ++i) {
        tabla_->setItem(i, 0, new QTableWidgetItem(filas_[std::size_t(i)].nombre));
        tabla_->setItem(i, 1, new QTableWidgetItem);
        pintarFila(i);
    }
}

void ColoresDptos::pintarFila(int fila) {
    QTableWidgetItem* celda = tabla_->item(fila, 1);
    const int color = filas_[std::size_t(fila)].color;
    if (color == SinColor) {
        celda->setBackground(QBrush());
        celda->setText(QStringLiteral("(sin color)"));
        celda->setForeground(palette().color(QPalette::PlaceholderText));
    } else {
        celda->setText(QString());
        celda->setBackground(Varios::ColorAQColor(color));
    }
}

void ColoresDptos::Color_Click(int fila) {
    ErrorScope scope("ColoresDptos \\ Color_Click");
    intentar([&] {
        if (fila < 0 || fila >= int(filas_.size())) return;
        Dialogos::Solicitud s;
        s.tipo = Dialogos::Tipo::Color;
        s.propietario = this;
        const int actual = filas_[std::size_t(fila)].color;
        s.color = actual == SinColor ? QColor(Qt::white) : Varios::ColorAQColor(actual);
        const Dialogos::Respuesta r = Dialogos::mostrar(s);
        if (!r.aceptada || !r.color.isValid()) return;
        filas_[std::size_t(fila)].color = Varios::QColorAColor(r.color);
        bolCambiado_ = true;
        pintarFila(fila);
    });
}

bool ColoresDptos::Command1_Click() {
    ErrorScope scope("ColoresDptos \\ Command1_Click");
    bool bien = true;
    if (bolCambiado_) {
        try {
            ColoresDepartamentos::guardar(filas_);
        } catch (...) {
            glbErrores.ManejoError();
            bien = false;
            MsgBox(QStringLiteral("Excepción nº ") + QString::number(glbErrores.ErrorNumber()) +
                       QLatin1Char('\n') + glbErrores.ErrorDescription() + QLatin1Char('\n') +
                       QStringLiteral("No se han podido guardar los colores de los departamentos."),
                   Msg::Exclamation);
        }
    }
    glbModificado = glbModificado || bien;
    if (bien && bolCambiado_)
        intentar([] {
            if (IVista* semanal = RegistroVistas::instancia().buscar(QStringLiteral("SemanalExcel")))
                semanal->refrescarTodo();
        });
    return bien;
}
