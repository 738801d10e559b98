#include "annualstats/frmResAnualDptos.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

frmResAnualDptos::frmResAnualDptos(QWidget* parent)
    : VentanaAnual(ModeloEstadisticas::PorDepartamentos, QString::fromLatin1(Clase), {9915, 7710},
                   parent) {
    setWindowTitle(QStringLiteral("Estadísticas Anuales por Departamentos"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasAnualesDptos);
    auto flecha = [this](Qt::ArrowType tipo, const QString& nombre, int paso) {
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setArrowType(tipo);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, paso] { cambiarDpto(paso); });
        return b;
    };
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo2"));
    combo_->setMinimumWidth(2190 / 15);
    const int antes = cabecera()->count() - 1; // before the closing stretch
    cabecera()->insertWidget(antes, flecha(Qt::LeftArrow, QStringLiteral("lblCambioDpto0"), -1));
    cabecera()->insertWidget(antes + 1, combo_);
    cabecera()->insertWidget(antes + 2, flecha(Qt::RightArrow, QStringLiteral("lblCambioDpto1"), 1));

    Varios::RellenaComboDptos(combo_, true);
    int elegido = 0;
    if (glbUltimoDpto != QStringLiteral("Todos"))
        for (int i = 0; i < combo_->count(); ++i)
            if (combo_->itemText(i) == glbUltimoDpto) {
                elegido = i;
                break;
            }
    combo_->setCurrentIndex(elegido);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] { RellenaListas(); });
}

void frmResAnualDptos::cambiarDpto(int paso) {
    const int n = combo_->count();
    if (n == 0) return;
    combo_->setCurrentIndex(((combo_->currentIndex() + paso) % n + n) % n);
}

void frmResAnualDptos::RellenaListas() {
    ErrorScope pila("frmResAnualDptos \\ RellenaListas");
    try {
        QStringList dptos;
        for (int i = 1; i < combo_->count(); ++i)
            dptos << combo_->itemText(i);
        const QString solo = combo_->currentIndex() > 0 ? combo_->currentText() : QString();
        CalculoAnual::Resultado r = calcular([&](const CalculoEstadisticas::Progreso& p) {
            return CalculoAnual::PorDepartamentos(
                glbConexion, anyo(), glbOpciones.MostrarNombre, dptos, solo,
                [](int id) { return BaseDatos::BuscaApodoONombre(id); }, p);
        });
        mostrar(r);
    } catch (...) {
        manejarYSeguir();
    }
}

QString frmResAnualDptos::titulo() const {
    const int t = SSTab1()->currentIndex();
    const QString inicio = QStringLiteral("Estadísticas anuales - ") + combo_->currentText() +
                           QStringLiteral(" - ");
    if (t == CalculoAnual::TablaAnyo) return inicio + QStringLiteral("Totales ") + QString::number(anyo());
    return inicio + nombreMes(t) + QLatin1Char(' ') + QString::number(anyo());
}

QString frmResAnualDptos::tituloImpresion() const {
    const QString dpto = combo_->currentIndex() > 0
                             ? QStringLiteral("el departamento \"") + combo_->currentText() + QLatin1Char('"')
                             : Varios::TodosLosDepartamentos;
    return VentanaAnual::tituloImpresion() + QStringLiteral(" para ") + dpto;
}

QString frmResAnualDptos::dptoResumen() const {
    return combo_->currentIndex() > 0 ? combo_->currentText() : QString();
}

void frmResAnualDptos::closeEvent(QCloseEvent* e) {
    glbUltimoDpto = combo_->currentIndex() > 0 ? combo_->currentText() : QStringLiteral("Todos");
    VentanaAnual::closeEvent(e);
}
