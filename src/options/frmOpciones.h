#pragma once

#include "options/ConjuntoOpciones.h"

#include <QDialog>
#include <array>

class ModeloPuestos;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TiraPaginas;
class QTableView;

// "Opciones": the user options and the company's rounding step, night window
// and daily minimum posts on three pages. It edits a copy; "&Aceptar" stores
// the changed groups together and closes, unless a value is refused;
// "&Cancelar", Esc or the frame store nothing.
class frmOpciones : public QDialog {
    Q_OBJECT
public:
    explicit frmOpciones(QWidget* parent = nullptr);

    // What the controls hold now, and the groups changed so far.
    ValoresOpciones valores() const;
    const MarcasCambio& marcas() const { return marcas_; }
    int pagina() const;
    // "&Aceptar": stores and closes; false when a value was refused.
    bool CerrarGuardando();
    // "Comprobar..": the company's shifts against the rule of work on the day
    // after a special shift.
    void cmdComprobarDiaSig_Click();
    // The daily posts list's add and delete buttons.
    void ImgNuevoPuestos_Click();
    void ImgEliminarPuestos_Click();
    // Adds a row for the shift type just chosen (glbIdTipoDiaElegido).
    void AddTipo();

    QStackedWidget* pestanas() const { return tabs_; }
    QTableView* listaPuestos() const { return puestos_; }
    ModeloPuestos* modeloPuestos() const { return modelo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* crearGenerales();
    QWidget* crearRevision();
    QWidget* crearImprimir();
    void cargar(const ValoresOpciones& v);
    void conectarMarcas();
    void chkFestSem_Click(int indice);
    void ForeColorValidezCarpeta();
    void cmdHTMLExplorar_Click();
    void pintarFilas(bool rechazo);
    bool FilasAceptables();
    // True when the key is used up here.
    bool txtFilasMax_KeyPress(const QKeyEvent& k);

    MarcasCambio marcas_;
    TiraPaginas* tira_ = nullptr;
    QStackedWidget* tabs_ = nullptr;
    QWidget* cmdCancelar_ = nullptr;
    bool avisandoFilas_ = false; // the review-rows prompt is up
    // Generales
    std::array<QCheckBox*, 7> chkFestSem_{};
    QButtonGroup* optRedondeo_ = nullptr;
    QComboBox* cmbIniNoche_ = nullptr;
    QComboBox* cmbFinNoche_ = nullptr;
    QComboBox* cmbFrmInicio_ = nullptr;
    QCheckBox* chkMostrarTips_ = nullptr;
    QCheckBox* chkAutoBackUp_ = nullptr;
    QSpinBox* txtDiasEliminar_ = nullptr;
    QCheckBox* chkGuardarSiempre_ = nullptr;
    QCheckBox* chkCopiarDptos_ = nullptr;
    QCheckBox* chkGenDptos_ = nullptr;
    // Revisión-Estadísticas
    QCheckBox* chkDiaSig_ = nullptr;
    QCheckBox* chkTramosContiguos_ = nullptr;
    QSpinBox* txtFilasMax_ = nullptr;
    QTableView* puestos_ = nullptr;
    ModeloPuestos* modelo_ = nullptr;
    QCheckBox* chkMostrarNombre_ = nullptr;
    QRadioButton* optDobleClicStats_ = nullptr;
    QRadioButton* optDobleClicTurnos_ = nullptr;
    QCheckBox* chkEspecialesTodasFest_ = nullptr;
    // Imprimir - Exportar
    QRadioButton* optEstrecho_ = nullptr;
    QRadioButton* optNormal_ = nullptr;
    QRadioButton* optAncho_ = nullptr;
    QCheckBox* chkFechaImpresion_ = nullptr;
    QCheckBox* chkRecordarPie_ = nullptr;
    QRadioButton* optExportAncho_ = nullptr;
    QRadioButton* optExportTabs_ = nullptr;
    QCheckBox* chkExportCabeceras_ = nullptr;
    std::array<QCheckBox*, 3> chkHTML_{};
    QLineEdit* txtHTMLDonde_ = nullptr;
};
