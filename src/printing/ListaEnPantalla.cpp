#include "printing/ListaEnPantalla.h"

#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "printing/IconoImprimir.h"
#include "printing/Imprimir.h"
#include "printing/ListaInforme.h"
#include "printing/clsImprimirListView.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>

void ListaEnPantalla::imprimir(const QString& titulo) const {
    DestinoImpresion* d = Imprimir::glbImpresion();
    if (!d) return;
    const ListaDeModelo l(vista_->model(), vista_->horizontalHeader());
    clsImprimirListView p;
    p.setLView(&l);
    p.setTitulo(titulo);
    p.ImprimeLV(*d);
}

double ListaEnPantalla::tamanoFuente() const {
    return tamanoFuenteLista(vista_);
}

void ListaEnPantalla::exportarTexto() const {
    ExportarListas::ExportarListView(ListaDeModelo(vista_->model(), vista_->horizontalHeader()));
}

void ListaEnPantalla::exportarHoja() const {
    ExportarListas::ExportarExcelLV(ventana_, ListaDeModelo(vista_->model(), vista_->horizontalHeader()), {});
}

bool ListaEnPantalla::boton(const QString& clave) const {
    if (clave == QLatin1String("Imprimir"))
        DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia());
    else if (clave == QLatin1String("Exportar"))
        DespachoExportacion::mnuExpTxtPpal_Click(RegistroVistas::instancia());
    else if (clave == QLatin1String("ExpExcel"))
        exportarHoja();
    else
        return false;
    return true;
}

void ListaEnPantalla::ponerBotones(QToolBar* barra, std::initializer_list<Boton> botones,
                                   const std::function<void(const QString&)>& pulsar) {
    for (const Boton& b : botones) {
        const QString clave = QString::fromUtf8(b.clave);
        if (b.separadorAntes) barra->addSeparator();
        QAction* a = barra->addAction(
            b.icono == IconoImprimir ? ::IconoImprimir() : barra->style()->standardIcon(b.icono), clave);
        a->setObjectName(clave);
        a->setToolTip(QString::fromUtf8(b.ayuda));
        QObject::connect(a, &QAction::triggered, barra, [pulsar, clave] { pulsar(clave); });
    }
}
