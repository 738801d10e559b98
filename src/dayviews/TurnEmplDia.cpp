#include "dayviews/TurnEmplDia.h"

#include "companyfiles/ExportarTexto.h"
#include "core/Globales.h"
#include "database/BaseDatosTiposTurno.h"
#include "dayviews/EscalaHoras.h"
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
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(panelFilas(), QStringLiteral("Empleados"));
    auto* resumen = new QWidget(tabs_);
    auto* rejilla = new QGridLayout(resumen);
    // The absence captions follow the names of the built-in day types.
    auto nombreTipo = [](int t) { return glbTiposEspeciales[std::size_t(t)].Nombre + QLatin1Char(':'); };
    const QString captions[10] = {QStringLiteral("Nº empleados:"), QStringLiteral("Trabajando:"),
                                  nombreTipo(2),                   nombreTipo(3),
                                  nombreTipo(1),                   nombreTipo(4),
                                  QStringLiteral("Total horas:"),  QStringLiteral("Diurnas:"),
                                  QStringLiteral("Nocturnas:"),    QStringLiteral("Promedio horas:")};
    for (int i = 0; i < 10; ++i) {
        titulos_[std::size_t(i)] = new QLabel(captions[i], resumen);
        valores_[std::size_t(i)] = new QLabel(resumen);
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
    rejilla->setRowStretch(10, 1);
    tabs_->addTab(resumen, QStringLiteral("Resumen"));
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
