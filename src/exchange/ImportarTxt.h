#pragma once

#include "exchange/ImportacionTexto.h"
#include "exchange/ValidacionImportacion.h"

#include <QDialog>
#include <QList>
#include <array>
#include <memory>

class ModeloVistaPrevia;
class QComboBox;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTableView;
class QWidget;

// "Importar empleados": how a text file is laid out (delimited or fixed
// width, the delimiter, the encoding, the first row), which employee field
// each column fills, with a live preview; "Importar" checks the choices and
// writes the employees.
class ImportarTxt : public QDialog {
    Q_OBJECT
public:
    // The menu's import of a text file: reads it, refuses with a message a
    // file that cannot be read, is too large or is not text, otherwise shows
    // the window modally; then sets the menus and the start view.
    static void Mostrar(const QString& archivo);

    ImportarTxt(const QString& archivo, std::unique_ptr<ImportacionTexto> datos, QWidget* parent = nullptr);
    ~ImportarTxt() override;

    // The controls' commands, as the user gives them.
    void optDelimitado_Click();
    void optFijo_Click();
    void cmbDelimitador_Click(const QString& nombre);
    void cmbCodificacion_Click(int indice);
    void cmbCampo_Click(int k, int codigo); // the field code chosen above column k
    void UpDown1_Change(int fila);
    void cmdOK_Click();

    QRadioButton* optDelimitado() const { return optDelimitado_; }
    QRadioButton* optFijo() const { return optFijo_; }
    bool fijo() const;
    bool fijoDisponible() const;
    int codigoColumna(int k) const;
    const ModeloVistaPrevia& modelo() const { return *modelo_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // True when the key is used up here.
    bool ListView1_KeyDown(const QKeyEvent& k);
    void llenarCombos(bool conCombinar);
    QList<ValidacionImportacion::Columna> columnas() const;
    void guardarEleccion(QList<int>& en) const;
    void rellenar();
    void NoHighlight();
    void colocarCombos();
    void anchosFinales();

    QString archivo_;
    std::unique_ptr<ImportacionTexto> datos_;
    bool cargado_ = false;
    QList<int> eleccionDelim_;
    QList<int> eleccionFijo_;
    QRadioButton* optDelimitado_ = nullptr;
    QRadioButton* optFijo_ = nullptr;
    QLabel* label2_ = nullptr;
    QComboBox* cmbDelimitador_ = nullptr;
    QLabel* image1_ = nullptr;
    QComboBox* cmbCodificacion_ = nullptr;
    QSpinBox* txtFila1_ = nullptr;
    QWidget* tira_ = nullptr;
    std::array<QComboBox*, TablaImportacion::NumColumnas> cmbCampo_{};
    QTableView* vista_ = nullptr;
    ModeloVistaPrevia* modelo_ = nullptr;
};
