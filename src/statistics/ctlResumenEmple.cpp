#include "statistics/ctlResumenEmple.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"
#include "incidences/FormatoIncidencias.h"
#include "platform/KvError.h"
#include "statistics/ModeloEstadisticas.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <QTabBar>
#include <QVBoxLayout>

// One panel of the summary: rows of a label at the left and a value ending
// at a fixed right edge, titles bold and underlined.
class PanelResumen : public QWidget {
public:
    struct Fila {
        QString etiqueta;
        QString valor;
        bool negrita = false;
        bool titulo = false;
        bool hueco = false; // a wider gap before the row
    };
    explicit PanelResumen(QWidget* parent) : QWidget(parent) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setMinimumHeight(2260 / 15);
    }
    void poner(QList<Fila> filas) {
        filas_ = std::move(filas);
        update();
    }
    const QList<Fila>& filas() const { return filas_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        int y = 80 / 15;
        const int x = 120 / 15;
        const int derecha = std::max(2800 / 15, width() / 2);
        for (const Fila& f : filas_) {
            QFont fuente = font();
            fuente.setBold(f.negrita || f.titulo);
            fuente.setUnderline(f.titulo);
            p.setFont(fuente);
            const QFontMetrics m(fuente);
            if (f.hueco) y += 60 / 15;
            p.drawText(x, y + m.ascent(), f.etiqueta);
            if (!f.valor.isEmpty())
                p.drawText(derecha - m.horizontalAdvance(f.valor), y + m.ascent(), f.valor);
            y += m.height() + (f.titulo ? 180 : 60) / 15;
        }
    }

private:
    QList<Fila> filas_;
};

ctlResumenEmple::ctlResumenEmple(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ctlRes"));
    pestanyas_ = new QTabBar(this);
    pestanyas_->setObjectName(QStringLiteral("pestanyas"));
    pestanyas_->setExpanding(true);
    pictDias_ = new PanelResumen(this);
    pictDias_->setObjectName(QStringLiteral("pictDias"));
    pictHoras_ = new PanelResumen(this);
    pictHoras_->setObjectName(QStringLiteral("pictHoras"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pestanyas_);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(180 / 15, 200 / 15, 220 / 15, 0);
    cuerpo->setSpacing(200 / 15);
    cuerpo->addWidget(pictDias_, 1);
    cuerpo->addWidget(pictHoras_, 1);
    l->addLayout(cuerpo, 1);
    rellenarPestanyas();
    connect(pestanyas_, &QTabBar::currentChanged, this, [this](int nueva) {
        if (cambiando_) return;
        const int anterior = pestanyaMostrada_;
        pestanyaMostrada_ = nueva;
        Rellena();
        emit OnPestanyaCambiada(anterior, nueva);
    });
}

void ctlResumenEmple::rellenarPestanyas() {
    cambiando_ = true;
    while (pestanyas_->count() > 0)
        pestanyas_->removeTab(0);
    pestanyas_->addTab(QStringLiteral("Turnos"));
    for (int k = 1; k <= glbColIncid.Count(); ++k)
        pestanyas_->addTab(glbColIncid.Item(k).Nombre);
    pestanyas_->setCurrentIndex(0);
    pestanyaMostrada_ = 0;
    cambiando_ = false;
}

int ctlResumenEmple::NumPestanyas() const {
    return glbColIncid.Count() + 1;
}

int ctlResumenEmple::curPestanya() const {
    return std::max(0, pestanyas_->currentIndex());
}

void ctlResumenEmple::setCurPestanya(int pestanya) {
    if (pestanya < 0 || pestanya >= pestanyas_->count())
        throw KvError(6, QString(), QStringLiteral("ctlResumenEmple/Cur_Pestanya: valor excesivo."));
    const int anterior = curPestanya();
    if (pestanya == anterior) return;
    pestanyas_->setCurrentIndex(pestanya); // redraws and tells, as a click does
}

void ctlResumenEmple::setInicio(int dia) {
    r_.inicio = dia;
    Refresca();
}

void ctlResumenEmple::setFin(int dia) {
    r_.fin = dia;
    Refresca();
}

void ctlResumenEmple::setIdEmple(int id) {
    r_.idEmple = id;
    Refresca();
}

void ctlResumenEmple::setDpto(const QString& dpto) {
    r_.Dpto = dpto;
    Refresca();
}

void ctlResumenEmple::setInValidado(bool v) {
    if (v == invalidado_) return;
    invalidado_ = v;
    if (!v) Refresca();
}

void ctlResumenEmple::Refresca() {
    if (invalidado_ || r_.sinDatos()) return;
    ErrorScope pila("ctlResumenEmple \\ Refresca");
    try {
        // A change of the incidence types shows at the next computation.
        if (pestanyas_->count() != NumPestanyas()) rellenarPestanyas();
        r_.Calcula(glbConexion);
    } catch (...) {
        manejarYSeguir();
    }
    Rellena();
    emit OnRefresca();
}

QList<QStringList> ctlResumenEmple::filasDias() const {
    QList<QStringList> r;
    for (const auto& f : pictDias_->filas())
        r << QStringList{f.etiqueta, f.valor};
    return r;
}

QList<QStringList> ctlResumenEmple::filasHoras() const {
    QList<QStringList> r;
    for (const auto& f : pictHoras_->filas())
        r << QStringList{f.etiqueta, f.valor};
    return r;
}

void ctlResumenEmple::Rellena() {
    if (invalidado_ || !r_.calculado()) return;
    using Fila = PanelResumen::Fila;
    const auto n = [](qint64 v) { return QString::number(v); };
    const auto hs = [this](qint64 m) {
        return Fechas::FormateaMinutos(qint32(std::clamp<qint64>(m, INT32_MIN, INT32_MAX)), formatoHs_);
    };
    QList<Fila> dias, horas;
    const int k = curPestanya();
    if (k == 0) {
        const clsEstadistica& e = r_.ResultTurnos();
        dias << Fila{QStringLiteral("DÍAS"), {}, true, true}
             << Fila{QStringLiteral("Días trabajados:"), n(e.DiasTot), true}
             << Fila{QStringLiteral("Festivos:"), n(e.DiasFest)}
             << Fila{QStringLiteral("Laborables: "), n(e.DiasLaborables())};
        const int especiales[4] = {e.Vacs, e.Enf, e.Permisos, e.Libres};
        for (int i = 0; i < 4; ++i)
            dias << Fila{glbTiposEspeciales[std::size_t(i + 1)].Nombre + QLatin1Char(':'), n(especiales[i]), true};
        horas << Fila{QStringLiteral("HORAS"), {}, true, true}
              << Fila{QStringLiteral("Horas trabajadas:"), hs(e.HsTotales), true}
              << Fila{QStringLiteral("Festivas:"), hs(e.HsFestivas)}
              << Fila{QStringLiteral("Laborables:"), hs(e.HsLaborables())}
              << Fila{QStringLiteral("Nocturnas:"), hs(e.HsNocturnas)}
              << Fila{QStringLiteral("Diurnas:"), hs(e.HsDiurnas())}
              << Fila{QStringLiteral("Festivas-Nocturnas:"), hs(e.HsFestNoct)};
    } else if (k - 1 < int(r_.ResultIncis().size())) {
        const clsEstadisticaInci& i = r_.ResultIncis()[std::size_t(k - 1)];
        const QString nombre = glbColIncid.Item(k).Nombre;
        using FormatoIncidencias::TextoValor;
        dias << Fila{QStringLiteral("DIAS CON ") + nombre.toUpper(), {}, true, true}
             << Fila{QStringLiteral("Total días:"), n(i.DiasTotales), true}
             << Fila{QStringLiteral("Festivos: "), n(i.DiasFestivos)}
             << Fila{QStringLiteral("Laborables:"), n(i.DiasLaborables())};
        horas << Fila{QStringLiteral("TOTAL ") + nombre, {}, true, true}
              << Fila{QStringLiteral("Totales:"), TextoValor(i.Totales), true}
              << Fila{QStringLiteral("Festivos:"), TextoValor(i.TotalFestivos)}
              << Fila{QStringLiteral("Laborables:"), TextoValor(i.TotalLaborables())}
              << Fila{QStringLiteral("Máximo:"), TextoValor(i.Maximo), true, false, true};
    }
    pictDias_->poner(dias);
    pictHoras_->poner(horas);
}
