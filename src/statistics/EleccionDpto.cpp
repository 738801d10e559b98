/*
 * Puts a combo box between two arrow buttons in the header and lets each arrow move its current
 * entry by one, round at both ends. The clicks and outside callers share Paso.
 */
#include "statistics/EleccionDpto.h"

#include "core/VariosListas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace EleccionDpto {

QComboBox* Crear(QWidget* ventana, QHBoxLayout* cabecera) {
    auto* combo = new QComboBox(ventana);
    combo->setObjectName(QStringLiteral("Combo2"));
    combo->setMinimumWidth(2190 / 15);
    auto flecha = [ventana, combo](Qt::ArrowType tipo, const QString& nombre, int paso) {
        auto* b = new QToolButton(ventana);
        b->setObjectName(nombre);
        b->setArrowType(tipo);
        b->setAutoRaise(true);
        QObject::connect(b, &QToolButton::clicked, combo, [combo, paso] { Paso(combo, paso); });
        return b;
    };
    const int antes = cabecera->count() - 1; // before the closing stretch
    // The three inserts use consecutive positions, so cabecera must already end in its stretch for
    // them to land before it, in this order.
    cabecera->insertWidget(antes, flecha(Qt::LeftArrow, QStringLiteral("lblCambioDpto0"), -1));
    cabecera->insertWidget(antes + 1, combo);
    cabecera->insertWidget(antes + 2, flecha(Qt::RightArrow, QStringLiteral("lblCambioDpto1"), 1));
    Varios::RellenaComboDptos(combo, true);
    Varios::SeleccionaUltimoDpto(combo);
    return combo;
}

void Paso(QComboBox* combo, int paso) {
    const int n = combo->count();
    if (n == 0) return;
    // Adding n before the second remainder handles stepping back from the start: with n = 5, index
    // 0 and paso -1, -1 % 5 is -1, and -1 + 5 gives 4.
    combo->setCurrentIndex(((combo->currentIndex() + paso) % n + n) % n);
}

} // namespace EleccionDpto
