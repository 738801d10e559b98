#include "statistics/frmPanelStats.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/ContextosAyuda.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/DiaNumero.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

frmPanelStats::frmPanelStats(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPanelStats"));
    setWindowTitle(QStringLiteral("Tipo de estadística"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::TipoEstadistica);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Ventanas::CentrarAlCargar(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    auto* titulo = new QLabel(QStringLiteral("ESTADÍSTICAS"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont ft = titulo->font();
    ft.setPointSizeF(15.75);
    titulo->setFont(ft);
    auto* img = new QLabel(this);
    img->setObjectName(QStringLiteral("img1"));
    img->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    auto* cab = new QHBoxLayout;
    cab->addWidget(img);
    cab->addWidget(titulo, 1, Qt::AlignCenter);

    auto grupo = [this](const QString& titulo, const QString& nombre) {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(nombre);
        QFont f = g->font();
        f.setBold(true);
        g->setFont(f);
        return g;
    };
    auto opcion = [](QGroupBox* g, const QString& texto, const QString& nombre) {
        auto* o = new QRadioButton(texto, g);
        o->setObjectName(nombre);
        QFont f = o->font();
        f.setBold(false);
        o->setFont(f);
        g->layout()->addWidget(o);
        return o;
    };
    QGroupBox* tipo = grupo(QStringLiteral("Tipo de estadística"), QStringLiteral("Picture1"));
    tipo->setLayout(new QVBoxLayout);
    optNormal_ = opcion(tipo, QStringLiteral("&Turnos"), QStringLiteral("optNormal"));
    optDptos_ = opcion(tipo, QStringLiteral("&Departamentos trabajados"), QStringLiteral("optDptos"));
    optIncis_ = opcion(tipo, QStringLiteral("&Incidencias"), QStringLiteral("optIncis"));
    optEmples_ = opcion(tipo, QStringLiteral("I&ndividual por empleado"), QStringLiteral("optEmples"));
    QGroupBox* periodo = grupo(QStringLiteral("Período"), QStringLiteral("pictPeriodo"));
    periodo->setLayout(new QVBoxLayout);
    optIntervalo_ = opcion(periodo, QStringLiteral("Int&ervalo ..."), QStringLiteral("optIntervalo"));
    optAnual_ = opcion(periodo, QStringLiteral("An&ual"), QStringLiteral("optAnual"));
    periodo->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grupos = new QHBoxLayout;
    grupos->addWidget(tipo, 3);
    grupos->addWidget(periodo, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ok);
    botones->addWidget(cancel);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addLayout(grupos);
    raiz->addLayout(botones);
    setFixedSize(sizeHint());

    // The remembered choice.
    ErrorScope pila("frmPanelStats \\ Form_Load");
    const QString t = glbPanelStatsTipo;
    (t == QStringLiteral("Emples")  ? optEmples_
     : t == QStringLiteral("Dptos") ? optDptos_
     : t == QStringLiteral("Incis") ? optIncis_
                                    : optNormal_)
        ->setChecked(true);
    (glbPanelStatIntervalo ? optIntervalo_ : optAnual_)->setChecked(true);
}

QString frmPanelStats::tipoElegido() const {
    if (optNormal_->isChecked()) return QStringLiteral("Normal");
    if (optDptos_->isChecked()) return QStringLiteral("Dptos");
    if (optIncis_->isChecked()) return QStringLiteral("Incis");
    return QStringLiteral("Emples");
}

bool frmPanelStats::intervaloElegido() const {
    return optIntervalo_->isChecked();
}

QString frmPanelStats::ClaseElegida(const QString& tipo, bool intervalo) {
    if (tipo == QStringLiteral("Dptos"))
        return intervalo ? QStringLiteral("frmEstadisticasDpto") : QStringLiteral("frmResAnualDptos");
    if (tipo == QStringLiteral("Incis"))
        return intervalo ? QStringLiteral("frmEstadInci") : QStringLiteral("frmResAnualIncis");
    if (tipo == QStringLiteral("Emples"))
        return intervalo ? QStringLiteral("frmEstadEmple") : QStringLiteral("frmResAnualEmple");
    return intervalo ? QStringLiteral("frmEstadisticas") : QStringLiteral("frmResAnual");
}

void frmPanelStats::guardar() {
    glbPanelStatsTipo = tipoElegido();
    glbPanelStatIntervalo = intervaloElegido();
}

void frmPanelStats::done(int r) {
    guardar(); // every close remembers the choice, Cancel and Esc included
    QDialog::done(r);
}

void frmPanelStats::cmdOK_Click() {
    ErrorScope pila("frmPanelStats \\ cmdOK_Click");
    try {
        const QString clase = ClaseElegida(tipoElegido(), intervaloElegido());
        accept();
        if (clase == QStringLiteral("frmEstadEmple"))
            Ventanas::IrStatIndividual(0, Fechas::InicioAnyo(glbPrimerDia),
                                       Fechas::InicioProxMes(glbPrimerDia) - 1);
        else if (clase == QStringLiteral("frmResAnualEmple"))
            Ventanas::IrStatAnualIndividual(0, DiaNumero::aFecha(glbPrimerDia).year(), 13, {});
        else
            Ventanas::AbrirVista(clase);
    } catch (...) {
        manejarYSeguir();
    }
}

void frmPanelStats::Mostrar() {
    QWidget* marco = VentanaPrincipal() ? VentanaPrincipal()->ventana() : nullptr;
    frmPanelStats dlg(marco);
    dlg.exec();
}
