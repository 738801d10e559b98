#include "rules/frmReglas.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/modHTMLHelp.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "rules/ArchivoReglas.h"
#include "rules/ModeloResultados.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

std::vector<Regla>& glbReglas() {
    static std::vector<Regla> reglas;
    return reglas;
}

frmReglas::frmReglas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Reglas"));
    setWindowTitle(QStringLiteral("Reglas"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Reglas);
    lista_ = new QListWidget(this);
    inicio_ = new QDateEdit(this);
    fin_ = new QDateEdit(this);
    for (QDateEdit* d : {inicio_, fin_}) d->setCalendarPopup(true);
    const QDate hoy = QDate::currentDate();
    inicio_->setDate(QDate(hoy.year(), hoy.month(), 1));
    fin_->setDate(QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1));
    auto* cargarB = new QPushButton(QStringLiteral("Cargar"), this);
    auto* guardarB = new QPushButton(QStringLiteral("Guardar"), this);
    auto* revisarB = new QPushButton(QStringLiteral("Revisar"), this);
    revisarB->setObjectName(QStringLiteral("Revisar"));
    connect(cargarB, &QPushButton::clicked, this, [this] {
        const QString r = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir reglas"), {},
                                                       QStringLiteral("Reglas (*.rgl)"));
        if (!r.isEmpty()) cargar(r);
    });
    connect(guardarB, &QPushButton::clicked, this, [this] {
        const QString r = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar reglas"), {},
                                                       QStringLiteral("Reglas (*.rgl)"));
        if (!r.isEmpty()) guardar(r);
    });
    connect(revisarB, &QPushButton::clicked, this, [this] { revisar(); });
    modelo_ = new ModeloResultados(this);
    tabla_ = new QTableView(this);
    tabla_->setModel(modelo_);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->verticalHeader()->hide();
    tabla_->horizontalHeader()->setStretchLastSection(true);
    estado_ = new QLabel(this);

    auto* botones = new QHBoxLayout;
    botones->addWidget(cargarB);
    botones->addWidget(guardarB);
    botones->addWidget(new QLabel(QStringLiteral("Desde"), this));
    botones->addWidget(inicio_);
    botones->addWidget(new QLabel(QStringLiteral("Hasta"), this));
    botones->addWidget(fin_);
    botones->addWidget(revisarB);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lista_, 1);
    l->addLayout(botones);
    l->addWidget(tabla_, 3);
    l->addWidget(estado_);
    resize(760, 520);
    mostrarReglas();
}

void frmReglas::mostrarReglas() {
    lista_->clear();
    for (const Regla& r : glbReglas()) {
        QString t = Reglas::CadenaFijaRegla(r.tipo, r.xDias) + QStringLiteral(": ") + QString::number(r.valor);
        if (r.tieneFiltro()) t += QStringLiteral("  (") + r.campoEmpl + QChar(u' ') + r.opComparacion.trimmed() +
                                  QChar(u' ') + r.criterio + QChar(u')');
        if (!r.excl.isEmpty()) t += QStringLiteral("  ") + r.excl;
        lista_->addItem(t);
    }
}

bool frmReglas::cargar(const QString& ruta) {
    QString error;
    if (!ArchivoReglas::EsArchivoReglas(ruta)) {
        MsgBox(QStringLiteral("No es un archivo de reglas: ") + ruta, Msg::Exclamation);
        return false;
    }
    const auto reglas = ArchivoReglas::Leer(ruta, &error);
    if (!reglas) {
        MsgBox(error, Msg::Exclamation);
        return false;
    }
    glbReglas() = *reglas;
    mostrarReglas();
    return true;
}

bool frmReglas::guardar(const QString& ruta) {
    QString error;
    if (!ArchivoReglas::Escribir(ruta, glbReglas(), &error)) {
        MsgBox(error, Msg::Exclamation);
        return false;
    }
    return true;
}

void frmReglas::ponerPeriodo(int inicio, int fin) {
    inicio_->setDate(DiaNumero::aFecha(inicio));
    fin_->setDate(DiaNumero::aFecha(fin));
}

void frmReglas::revisar() {
    const int a = DiaNumero::deFecha(inicio_->date());
    const int b = DiaNumero::deFecha(fin_->date());
    if (b < a) {
        MsgBox(QStringLiteral("Fecha final anterior a la fecha inicial"), Msg::Exclamation);
        return;
    }
    QProgressDialog progreso(QStringLiteral("Revisando reglas..."), QStringLiteral("Detener"), 0, 100, this);
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(300);
    const ResultadoRevision r =
        Varios::Revision(glbConexion, glbReglas(), a, b, glbOpciones.TramosContiguos, [&](int p) {
            progreso.setValue(p);
            QApplication::processEvents();
            return !progreso.wasCanceled();
        });
    progreso.reset();
    const std::size_t n = r.filas.size();
    modelo_->poner(r.filas);
    QString t = QString::number(n) + QStringLiteral(" resultados");
    if (r.detenida) t += QStringLiteral(". Revisión detenida.");
    if (!r.errores.isEmpty())
        t += QStringLiteral(". No se pudieron revisar: ") + r.errores.join(QStringLiteral("; "));
    estado_->setText(t);
    // "Revisa Ya!" repeats this period.
    glbRevisionPeriodo() = {a, b};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* accion = w->findChild<QAction*>(QStringLiteral("mnuRevisaYa"))) accion->setEnabled(true);
}

std::optional<std::pair<int, int>>& glbRevisionPeriodo() {
    static std::optional<std::pair<int, int>> periodo;
    return periodo;
}
