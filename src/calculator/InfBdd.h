#pragma once

#include "calculator/RetencionFoco.h"
#include "calculator/InfBddDatos.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace abx {

class Estadisticas;
class EtiquetaEnlace;

// The database viewer: the user tables of an SQLite or SQLCipher file, the
// columns of the chosen table and an optional filter; "&Aceptar" appends the
// numbers of the chosen column to the statistics list.
class InfBdd : public QDialog {
    Q_OBJECT
public:
    InfBdd(const QString& ruta, Estadisticas* destino);
    ~InfBdd() override;

    // Opens the file (asking for its key when it is encrypted) and lists its
    // tables; false, after its message, when the viewer is not to be shown.
    bool abrir();
    // "&Aceptar": true when it imported and closed.
    bool importar();

    void elegirTabla(const QString& tabla);
    void elegirColumna(const QString& columna);
    void ponerFiltro(bool activo);
    void elegirCriterio(int k);
    // The check of value box i when the focus leaves it; false when refused.
    bool comprobarCaja(int i);

    QListWidget* listaTablas() const { return tablas_; }
    QListWidget* listaColumnas() const { return columnas_; }
    QComboBox* campoFiltro() const { return combo_; }
    QLineEdit* valor(int i) const { return valores_[i]; }
    EtiquetaEnlace* etiqueta() const { return etiqueta_; }
    int criterio() const { return criterio_; }

    // Test seam for the password dialog: answers with a key, or nullopt for a cancel.
    using RespondedorClave = std::function<std::optional<QString>()>;
    static void ponerRespondedorClave(RespondedorClave r);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void colocar();
    std::optional<QString> pedirClave();
    QLineEdit* cajaDelCriterio() const;

    QString ruta_;
    Estadisticas* destino_;
    InfBddDatos datos_;
    QListWidget* tablas_ = nullptr;
    QListWidget* columnas_ = nullptr;
    QCheckBox* filtro_ = nullptr;
    QFrame* marco_ = nullptr;
    QComboBox* combo_ = nullptr;
    QRadioButton* opciones_[5] = {};
    QLineEdit* valores_[6] = {};
    QPushButton* aceptar_ = nullptr;
    EtiquetaEnlace* etiqueta_ = nullptr;
    int criterio_ = InfBddDatos::Contiene;
    bool limpiando_ = false;
    bool rechazoEnCurso_ = false;
    RetencionFoco retencion_;
};

} // namespace abx
