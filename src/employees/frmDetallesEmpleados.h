#pragma once

#include "employees/FichaEmpleados.h"
#include "employees/TablaEdicion.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class CajaFecha;
class ModeloCursos;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolBar;

// "Fichas Empleados": one employee at a time with personal and labour data,
// photo, age, trienios and courses; the dates drop month calendars, the
// department box completes from the departments in use. The card's logic is
// FichaEmpleados; this window shows it and forwards the planner's actions.
class frmDetallesEmpleados : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    explicit frmDetallesEmpleados(QWidget* parent = nullptr);
    ~frmDetallesEmpleados() override;

    // IVista
    QString nombreClase() const override { return QStringLiteral("frmDetallesEmpleados"); }
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    void refrescarTodo() override;
    void preajustar(const Preajuste& valores) override;
    bool comando(const QString& nombre) override;
    // The main window's menu state follows the card at every activation and deactivation.
    void activada() override;
    void desactivada() override;
    // IImprimible
    void imprimir(DestinoImpresion& d) override;

    // The three commands: 0 Aceptar, 1 Nuevo, 2 Eliminar.
    void cmdCerrar_Click(int indice);
    void ImgFoto_DblClick();
    void EliminaFoto();
    void AbreMeStats();
    void OrdenarRapido();
    void FiltrarEmpl();
    void QuitarFiltro();
    void Toolbar1_ButtonClick(const QString& clave);
    // Enter in the quick search box.
    void Text1_Enter();
    // Closes the card (its child window in the main window), saving first.
    void cerrar();

    FichaEmpleados& logica() { return *logica_; }
    // For tests and the window's own use: the box of a field code.
    QLineEdit* caja(int campo) const;
    CajaFecha* cajaFecha(int campo) const;
    QComboBox* departamento() const { return combo1_; }
    QPlainTextEdit* observaciones() const { return text2_; }
    QAction* accion(const QString& clave) const { return acciones_.value(clave); }
    QLabel* etiquetaEdad() const { return lblEdad_; }
    QLabel* etiquetaTrienios() const { return lblTrienios_; }
    QLabel* marcaFiltro() const { return label5_; }
    QLabel* marcaPrimerEmpleado() const { return label6_; }
    TablaEdicion* rejillaCursos() const { return dataGrid1_; }
    QLineEdit* busqueda() const { return text1_; }
    QLabel* foto() const { return imgFoto_; }
    QLabel* registro() const { return registro_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void construir();
    void construirBarra();
    QWidget* construirNavegador();
    // Shows the employee the logic holds.
    void mostrarActual();
    void mostrarFoto(const QString& ruta);
    void actualizarDerivados();
    // Checks the box that has the focus (before a command runs).
    bool validarFoco();
    bool validar(QWidget* w);
    void tomarFoco(QWidget* w, int campo, bool devuelto = false);
    void copiarAnterior(QWidget* w, int campo);
    void parpadeo();
    void menuEmergente(const QPoint& global);
    void ponerMenus(FichaEmpleados::Momento momento) const;
    // Fills the department list once, on the first use of the box.
    void cargarDptos();
    int campoDe(const QObject* w) const;

    std::unique_ptr<FichaEmpleados> logica_;
    QHash<int, QLineEdit*> cajas_;      // the text boxes by field code
    QHash<int, CajaFecha*> fechas_;     // the three date boxes
    QHash<QString, QAction*> acciones_; // the tool bar by key
    QComboBox* combo1_ = nullptr;
    QPlainTextEdit* text2_ = nullptr;
    QLabel* imgFoto_ = nullptr;
    QLabel* lblEdad_ = nullptr;
    QLabel* lblTrienios_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* registro_ = nullptr;
    TablaEdicion* dataGrid1_ = nullptr;
    ModeloCursos* cursos_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* cmdCerrar_[3] = {};
    QTimer* timer1_ = nullptr;
    int lngSelCombo_ = 0;
    bool mostrando_ = false;
    bool validando_ = false;
    // The box whose focus the window around the card is handing back.
    QPointer<QObject> devolverFocoA_;
    // A command's key held down: the key now pressed repeats a held one.
    bool teclaRepetida_ = false;
    int teclaSuelta_ = 0; // the last key released, and when
    quint64 momentoSuelta_ = 0;
    bool cerrando_ = false;
    bool dptosCargados_ = false;
};
