/*
 * Computes the annual lists by department and ties them to a department box placed in the base
 * class's header. The box is the single source of the choice: a change of its index refills the
 * lists, and the caption, printout, workbook title and employee summary each read it when asked.
 * Index 0 stands for all departments.
 */
#include "annualstats/frmResAnualDptos.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "statistics/EleccionDpto.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>

frmResAnualDptos::frmResAnualDptos(QWidget* parent)
    : VentanaAnual(ModeloEstadisticas::PorDepartamentos, QString::fromLatin1(Clase), {9915, 7710},
                   parent) {
    setWindowTitle(QStringLiteral("Estadísticas Anuales por Departamentos"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasAnualesDptos);
    combo_ = EleccionDpto::Crear(this, cabecera());
    // Connected after Crear() returns, so a selection made inside it does not start a computation.
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] { RellenaListas(); });
}

void frmResAnualDptos::cambiarDpto(int paso) {
    // No refill is asked for here: when the index moves, currentIndexChanged runs RellenaListas().
    EleccionDpto::Paso(combo_, paso);
}

void frmResAnualDptos::RellenaListas() {
    ErrorScope pila("frmResAnualDptos \\ RellenaListas");
    try {
        QStringList dptos;
        // Starts at 1 to leave out the entry for all departments.
        for (int i = 1; i < combo_->count(); ++i)
            dptos << combo_->itemText(i);
        // Empty unless one department is picked; index 0 and the -1 of an empty box both fail the
        // test.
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

QString frmResAnualDptos::dptoHoja() const {
    // Unlike dptoResumen(), this gives the text of entry 0 too.
    return combo_->currentText();
}

void frmResAnualDptos::closeEvent(QCloseEvent* e) {
    Varios::GuardaUltimoDpto(combo_);
    VentanaAnual::closeEvent(e);
}
