#include "generator/VentanaGraficoGen.h"

#include "generator/BarrasGen.h"
#include "generator/EntradaPanelGen.h"
#include "generator/GraficoGen.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

VentanaGraficoGen::VentanaGraficoGen(VistaPreviaGen::Estadisticas est, QStringList apodos, QWidget* parent)
    : VentanaFijaGen(QStringLiteral("GenGrafs"),
                     QStringLiteral("Kavrelo. Generación automática de cuadrantes. Estadísticas"),
                     QStringLiteral("Aún no se han introducido los turnos en la base de datos. Si está conforme con "
                                    "los turnos asignados pulse el botón \"Finalizar\" . En otro caso, pulse "
                                    "\"Volver\" y pruebe otras configuraciones."),
                     parent),
      est_(std::move(est)), apodos_(std::move(apodos)), barras_(new BarrasGen) {
    barras_->setObjectName(QStringLiteral("FG"));
    auto* grafico = new QWidget(this);
    auto* gl = new QVBoxLayout(grafico);
    gl->setContentsMargins(0, 0, 0, 0);
    auto* desplazable = new QScrollArea(grafico);
    desplazable->setWidget(barras_);
    desplazable->setWidgetResizable(true);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    gl->addWidget(desplazable, 1);
    auto* rejilla = new QGridLayout;
    const char* nombres[] = {"LblMax", "LblMin", "LblMedia", "LblDesv"};
    const char* valores[] = {"Max", "Min", "Media", "Desv"};
    const char* textos[] = {"Valor máximo:", "Valor mínimo:", "Media:", "Indice desviación:"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QLabel(QString::fromUtf8(textos[i]), grafico);
        r->setObjectName(QLatin1String(nombres[i]));
        valores_[i] = new QLabel(grafico);
        valores_[i]->setObjectName(QLatin1String(valores[i]));
        valores_[i]->setMinimumWidth(60);
        rotulos_ << r << valores_[i];
        rejilla->addWidget(r, i % 2, (i / 2) * 2);
        rejilla->addWidget(valores_[i], i % 2, (i / 2) * 2 + 1);
    }
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    gl->addLayout(rejilla);
    ponerVista(grafico);
}

void VentanaGraficoGen::entradaPulsada(int i) {
    if (i == 0) {
        emit tabla();
        return;
    }
    // A figure chosen here is drawn at once; the window stays in front.
    GraficoGen::EstadisticaElegida() = QString::fromLatin1(GraficoGen::Entradas()[std::size_t(i - 1)].clave);
    dibujar();
}

void VentanaGraficoGen::dibujar() {
    GraficoGen::Dibujo d = GraficoGen::Calcular(est_, GraficoGen::EstadisticaElegida());
    modo()->setText(d.titulo);
    // An unknown figure leaves the values as they were.
    if (d.valido) {
        const QString v[] = {d.maximo, d.minimo, d.media, d.desviacion};
        for (int i = 0; i < 4; ++i) valores_[i]->setText(v[i]);
    }
    rojo_ = d.rojo;
    for (QLabel* x : rotulos_) x->setStyleSheet(rojo_ ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    barras_->mostrar(apodos_, std::move(d));
}

QStringList VentanaGraficoGen::cifras() const {
    QStringList c{modo()->text()};
    for (QLabel* x : valores_) c << x->text();
    return c;
}

bool VentanaGraficoGen::event(QEvent* e) {
    // Each time it comes in front it shows the figure chosen last.
    if (e->type() == QEvent::WindowActivate) dibujar();
    return VentanaFijaGen::event(e);
}
