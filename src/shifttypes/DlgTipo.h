#pragma once

#include "core/Globales.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class KVHor;
class QLabel;
class QListWidget;
class QListWidgetItem;

// A shift type as the generator takes it from the chooser: ranges in minutes
// after midnight, an end not after its start moved 1440 on.
struct TipoParaGenerador {
    int idTipoDia = 0;
    QString tipoDia;
    QString nombre;
    std::vector<std::pair<int, int>> tramos;
};

// The chooser of shift types for the four purposes above. Its Aceptar carries
// the purpose out itself.
class DlgTipo : public QDialog {
    Q_OBJECT
public:
    struct Entrada {
        int idTipoDia = 0;
        QString tipoDia;
        QString nombre;
    };
    // The types offered in a mode, by abbreviation (modes 2 and 3 without the
    // four absences).
    static std::vector<Entrada> Tipos(int modo);
    // The ranges of a type, one line each ("08:00   a   14:00").
    static QString TextoTramos(int idTipoDia);
    // The hand-over of the ticked types to the generator; types without
    // ranges are left out.
    static std::vector<TipoParaGenerador> PasaTiposAGenTurnos(const std::vector<int>& ids);

    // What the modes 0, 2 and 3 do with the choice (set by the windows that
    // take it).
    static void ponerAccionFiltrar(std::function<void()> f);
    static void ponerAccionGenerador(std::function<void(const std::vector<TipoParaGenerador>&)> f);
    static void ponerAccionPuestos(std::function<void()> f);

    explicit DlgTipo(QWidget* parent = nullptr);
    QListWidget* LB() const { return lista_; }
    void LB_Click();
    // Aceptar: false when the dialog stays open.
    bool Aceptar();

private:
    int modo_;
    QListWidget* lista_;
    QLabel* lblCabecera_;
    QLabel* lblHor_;
    KVHor* barra_;
};
