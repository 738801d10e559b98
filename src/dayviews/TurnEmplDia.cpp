/*
 * Shows one day's shifts in two tabs, the employee rows and a page of ten totals, and prints both.
 * The base class VistaDia supplies the frame and the rows panel; the overrides here load the day,
 * name it, fill the totals and describe the printout. titulos_ and valores_ share one order with
 * FilasDia::textosResumen, and the printout picks its totals from the value labels by that same
 * index, so a change of order must be made in all of these places.
 */
#include "dayviews/TurnEmplDia.h"

#include "companyfiles/ExportarTexto.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "database/BaseDatosTiposTurno.h"
#include "dayviews/EscalaHoras.h"
#include "dayviews/ImpresionDia.h"
#include "platform/BotonesVentana.h"
#include "printing/DestinoImpresion.h"
#include "platform/Database.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace {
EstiloLienzo estiloEmpleados() {
    return EstiloLienzo{};
}
} // namespace

TurnEmplDia::TurnEmplDia(QWidget* parent)
    : VistaDia(Clase, QStringLiteral("Turnos diarios"), estiloEmpleados(), parent) {
    modHTMLHelp::PonerContexto(this, ContextosAyuda::TurnosDiarios);
    BotonesVentana::Quitar(this, BotonesVentana::Maximizar);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(panelFilas(), QStringLiteral("Empleados"));
    auto* resumen = new QWidget(tabs_);
    auto* rejilla = new QGridLayout(resumen);
    // The absence captions follow the names of the built-in day types.
    auto nombreTipo = [](int t) { return glbTiposEspeciales[std::size_t(t)].Nombre + QLatin1Char(':'); };
    // The absences do not stand in the order of their ids: types 2, 3, 1 and 4 take positions 2 to
    // 5.
    const QString captions[10] = {QStringLiteral("Nº empleados:"), QStringLiteral("Trabajando:"),
                                  nombreTipo(2),                   nombreTipo(3),
                                  nombreTipo(1),                   nombreTipo(4),
                                  QStringLiteral("Total horas:"),  QStringLiteral("Diurnas:"),
                                  QStringLiteral("Nocturnas:"),    QStringLiteral("Promedio horas:")};
    for (int i = 0; i < 10; ++i) {
        titulos_[std::size_t(i)] = new QLabel(captions[i], resumen);
        valores_[std::size_t(i)] = new QLabel(resumen);
        // The number of employees, the total hours and the average are bold, as heads of their
        // groups.
        if (i == 0 || i == 6 || i == 9) {
            QFont f = titulos_[std::size_t(i)]->font();
            f.setBold(true);
            titulos_[std::size_t(i)]->setFont(f);
            valores_[std::size_t(i)]->setFont(f);
        }
        rejilla->addWidget(titulos_[std::size_t(i)], i, 0);
        rejilla->addWidget(valores_[std::size_t(i)], i, 1);
    }
    rejilla->setColumnStretch(1, 1);
    // The empty row below the ten labels takes the spare height, which keeps them together at the
    // top.
    rejilla->setRowStretch(10, 1);
    tabs_->addTab(resumen, QStringLiteral("Resumen"));
    // The calendar lies over the window rather than inside a page, so changing tabs would
    // otherwise leave it open over the new one.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { selector()->ocultarCalendario(); });
    cuerpo()->addWidget(tabs_);
}

ContenidoDia TurnEmplDia::cargar(int dia) {
    return FilasDia::empleadosDia(glbConexion, dia);
}

QString TurnEmplDia::titulo(int dia) const {
    return QStringLiteral("Turnos del día ") + Exportar::FechaMedia(dia);
}

void TurnEmplDia::mostrado() {
    const std::vector<QString> v = FilasDia::textosResumen(contenido());
    // Stops at the shorter of the two lists; a label without a matching text keeps the one it had.
    for (std::size_t i = 0; i < valores_.size() && i < v.size(); ++i) valores_[i]->setText(v[i]);
}

QStringList TurnEmplDia::valoresResumen() const {
    QStringList l;
    for (QLabel* v : valores_) l << v->text();
    return l;
}

QStringList TurnEmplDia::titulosResumen() const {
    QStringList l;
    for (QLabel* t : titulos_) l << t->text();
    return l;
}

ImpresionDia TurnEmplDia::impresion() {
    tabs_->setCurrentIndex(0); // the rows are printed from the "Empleados" page
    ImpresionDia i;
    // The width in pixels times Twips gives the twips used for printing.
    i.anchoCentrado = tabs_->width() * LienzoDia::Twips; // the tab control centred on the paper
    // The block runs later, during printing, and reads the labels at that moment through this, so
    // the view must still exist then.
    i.bloqueFinal = [this](DestinoImpresion& d, double x, double) {
        // Two columns of totals; a right-hand entry stands on the line of its left one.
        const QStringList v = valoresResumen();
        const auto tipo = [](int t) { return glbTiposEspeciales[std::size_t(t)].Nombre.toLower(); };
        // The indexes follow the captions of the summary page, which is why type 1 reads v[4] and
        // type 2 reads v[2]. Of v[0] only the part before the first space is printed.
        const QString izquierda[6] = {
            QStringLiteral("Nº de Empleados: ") + v[0].section(QLatin1Char(' '), 0, 0) + QLatin1Char(' '),
            QStringLiteral("   trabajando: ") + v[1],
            QStringLiteral("   ") + tipo(1) + QStringLiteral(": ") + v[4],
            QStringLiteral("   ") + tipo(2) + QStringLiteral(": ") + v[2],
            QStringLiteral("   ") + tipo(3) + QStringLiteral(": ") + v[3],
            QStringLiteral("   ") + tipo(4) + QStringLiteral(": ") + v[5]};
        const QString derecha[6] = {QStringLiteral("Horas Totales: ") + v[6],
                                    QStringLiteral("   horas diurnas: ") + v[7],
                                    QStringLiteral("   horas nocturnas: ") + v[8],
                                    QString(),
                                    QStringLiteral("Promedio de Horas: ") + v[9],
                                    QString()};
        d.CurrentY += 800;
        for (int k = 0; k < 6; ++k) {
            const bool negrita = k == 0;
            // The height of the line is kept before the left text is printed, because the right
            // text has to go back up to it. Afterwards CurrentY returns to where the left text
            // ended, so each pair takes one line whether or not it has a right half.
            const double y = d.CurrentY;
            d.setFontBold(negrita);
            d.CurrentX = x;
            d.Print(izquierda[k]);
            const double siguiente = d.CurrentY;
            if (!derecha[k].isEmpty()) {
                // On the right, entries 0 and 4 are the heads, total hours and average, while on
                // the left only entry 0 is.
                d.setFontBold(k == 0 || k == 4);
                d.CurrentX = x + 3000;
                d.CurrentY = y;
                d.Print(derecha[k]);
            }
            d.CurrentY = siguiente;
        }
        d.setFontBold(false);
    };
    return i;
}
