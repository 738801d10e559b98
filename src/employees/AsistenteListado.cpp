#include "employees/AsistenteListado.h"

#include "employees/ParaListadoEmpl.h"
#include "employees/PrevListadoEmpl.h"
#include "printing/ImpresoraActual.h"

#include <QPageSize>
#include <QPrinter>
#include <cmath>

double anchoTablaListado() {
    return std::round(ImpresoraActual::Geometria().ScaleWidth - 400);
}

std::optional<DisposicionListado> elegirDisposicionListado(QWidget* parent,
                                                           const std::function<bool()>& puedeSeguir) {
    ParaListadoEmpl paso1(parent);
    for (;;) {
        if (paso1.exec() != QDialog::Accepted) return std::nullopt;
        ImpresoraActual::Printer().setPageSize(QPageSize(QPageSize::A4));
        ImpresoraActual::setOrientation(2);
        PrevListadoEmpl paso2(paso1.eleccion().elegidos(), anchoTablaListado(), parent);
        paso2.ponerComprobacionSiguiente(puedeSeguir);
        paso2.exec();
        switch (paso2.resultado()) {
        case PrevListadoEmpl::Resultado::Siguiente: return paso2.disposicion();
        case PrevListadoEmpl::Resultado::Anterior: continue;
        case PrevListadoEmpl::Resultado::Cancelar: return std::nullopt;
        }
    }
}
