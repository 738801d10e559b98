#pragma once

#include "mainwindow/IVista.h"
#include "rules/Regla.h"

#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;

// The rule set ("Gestión Reglas"): the rules in memory, one line each, added
// in the rule editor ("+"), deleted ("-"), loaded from and saved to a rules
// file, and reviewed over a period ("Revisar"). The company remembers the
// last rules file, which the window loads when it opens on an empty set.
class frmReglas : public QWidget, public IVista {
    Q_OBJECT
public:
    explicit frmReglas(QWidget* parent = nullptr);
    ~frmReglas() override;
    QString nombreClase() const override { return QStringLiteral("Reglas"); }
    QWidget* widget() override { return this; }
    QSize sizeHint() const override { return {6180 / 15, 2760 / 15 + 60}; }

    // The open rule-set window, or nullptr.
    static frmReglas* abierta();

    // Lists the rule set and sets the buttons by it. After a file with a
    // line that is no rule was loaded, logs and raises object error 513 with
    // the set emptied.
    void ReglasAListbox();
    // The tool bar's and the buttons' commands.
    void AbrirRgl();
    void GuardarReg();
    void RevisarRegla();
    void AddRegla();
    void DelRegla();

    // For tests and the look of the window.
    QListWidget* lista() const { return lista_; }
    QAction* boton(const QString& clave) const;
    QLabel* aviso() const { return aviso_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Esc, "+" (either key) and Delete act on the window wherever the focus
    // is; true when the key was one of them.
    bool teclaVentana(QKeyEvent* e);

    // Replaces the rule set with the rules of a file; false when the planner
    // leaves an older file as it is. A file with a line that is no rule
    // empties the set, for the listing to refuse. A file that cannot be used
    // is logged and raises 53 (no such rules file), 9 (no rule at all) or 75
    // (it cannot be read or rewritten), the set then unchanged.
    bool cargar(const QString& ruta);

    QToolBar* barra_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton* mas_ = nullptr;
    QPushButton* menos_ = nullptr;
    QLabel* aviso_ = nullptr;
    bool centrada_ = false;
    bool rechazado_ = false; // the last file loaded had a line that is no rule
};

// The rule set of the program's run.
std::vector<Regla>& glbReglas();
// The period of the last review, which "Revisa Ya!" reviews again.
std::optional<std::pair<int, int>>& glbRevisionPeriodo();
