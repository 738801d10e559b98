#pragma once

#include "mainwindow/IVista.h"
#include "rules/Revision.h"

#include <QWidget>
#include <optional>
#include <utility>

class QDateEdit;
class QLabel;
class QListWidget;
class QTableView;
class ModeloResultados;

// The rule set ("Reglas"): the rules in memory, loaded from and saved to a
// rules file, reviewed over a period; the findings are listed below with the
// rules that could not be checked.
class frmReglas : public QWidget, public IVista {
    Q_OBJECT
public:
    explicit frmReglas(QWidget* parent = nullptr);
    QString nombreClase() const override { return QStringLiteral("Reglas"); }
    QWidget* widget() override { return this; }

    // The menu commands and buttons, also for tests.
    bool cargar(const QString& ruta);
    bool guardar(const QString& ruta);
    void revisar();
    void ponerPeriodo(int inicio, int fin);
    const ModeloResultados* resultados() const { return modelo_; }
    QLabel* estado() const { return estado_; }

private:
    void mostrarReglas();
    QListWidget* lista_ = nullptr;
    QDateEdit* inicio_ = nullptr;
    QDateEdit* fin_ = nullptr;
    QTableView* tabla_ = nullptr;
    ModeloResultados* modelo_ = nullptr;
    QLabel* estado_ = nullptr;
};

// The rule set of the program's run.
std::vector<Regla>& glbReglas();
// The period of the last review, which "Revisa Ya!" reviews again.
std::optional<std::pair<int, int>>& glbRevisionPeriodo();
