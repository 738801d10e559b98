#pragma once

#include "incidences/TiposIncidenciaPendientes.h"

#include <QDialog>
#include <functional>
#include <optional>

class QListWidget;

// The incidence types window: adds, renames and deletes the incidence types
// of the open company. The changes wait in a pending set until "&Aceptar"
// writes them together; any other way out discards them.
class frmIncidenciasTipos : public QDialog {
    Q_OBJECT
public:
    explicit frmIncidenciasTipos(QWidget* parent = nullptr);

    QListWidget* lstIncidencias() const { return lista_; }
    const TiposIncidenciaPendientes& pendientes() const { return pendientes_; }
    bool aceptado() const { return aceptado_; }

    // How a name is asked (the name dialog unless a test sets it): the
    // question and the starting text; the trimmed name or nullopt.
    std::function<std::optional<QString>(const QString&, const QString&)> pedirNombre;

    void RellenaList();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void Estadisticas_Click();

    // Opens the window modally on the open company.
    static void Mostrar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void NuevoTipoIncidencia(const QString& nombre);
    void EditaNombreIncidencia(int id, const QString& anterior, const QString& nombre);
    // The selected line's id (0 for a type just added); nullopt after telling
    // the user why there is nothing to act on.
    std::optional<int> seleccionParaCambiar(const char* accion);

    QListWidget* lista_ = nullptr;
    TiposIncidenciaPendientes pendientes_;
    bool aceptado_ = false;
};
