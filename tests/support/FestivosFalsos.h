#pragma once

#include "core/VariosFestivos.h"

#include <QStringList>

// A holidays window that only notes which of its drops was called.
class FestivosFalsos : public IDiasFestivos {
public:
    void DropDesdeCalMes() override { llamadas << QStringLiteral("CalMes"); }
    void DropDesdeTV() override { llamadas << QStringLiteral("TV"); }
    void DropDesdeListView() override { llamadas << QStringLiteral("ListView"); }
    QStringList llamadas;
};
