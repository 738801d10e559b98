#pragma once

#include "companyfiles/MenusEstados.h"
#include "core/VentanaPrincipal.h"
#include "mainwindow/IMarcoPrincipal.h"
#include "mainwindow/SecuenciaApertura.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class OrdenActivacion;
class QProgressBar;
class IVista;

// The multiple-document main window: the menu bar through which every view
// and tool is reached, the area of the child windows (views), the status bar
// and the progress bar that stands in for it during long operations.
class Principal : public QMainWindow, public IVentanaPrincipal, public IMarcoPrincipal {
    Q_OBJECT
public:
    explicit Principal(QWidget* parent = nullptr);
    ~Principal() override;

    QMdiArea* mdi() const { return mdi_; }
    // A menu item by its control name (mnuAbrir, ...); recent files: mnuMRU(i).
    QAction* accion(const QString& nombre) const { return acciones_.value(nombre); }

    // The open sequence (load) and the closing sequence (unload).
    SecuenciaApertura::Resultado MDIForm_Load();
    // Runs the command of a menu item, by its control name.
    void ejecutarComando(const QString& nombre);
    void mnuMRU_Click(int indice);
    // Opens a company from a recent-files item that shows `ruta` (this
    // window's or a grid's copy of the menu); a missing file empties its
    // entry and this window's items that show it.
    void abrirReciente(const QString& ruta);
    void mnuImprimir_Click();
    void mnuNuevoEmple_Click();
    // Shows a view in the frame: added as a child window when needed, shown
    // and given the focus.
    void presentar(IVista* vista);

    // IVentanaPrincipal
    QWidget* ventana() override { return this; }
    QStatusBar* StatusBar1() override;
    QProgressBar* ProgressBar1() override { return progreso_; }
    bool bolStatus() const override { return bolStatus_; }
    void setBolStatus(bool valor) override { bolStatus_ = valor; }
    QList<QWidget*> formularios() override;
    QWidget* formularioActivo() override;
    void PrincipalVacio() override;

    // IMarcoPrincipal
    QString titulo() const override { return windowTitle(); }
    void ponerTitulo(const QString& texto) override { setWindowTitle(texto); }
    void textoEstado(const QString& texto) override;
    void ponerRecientes(const QList<Menus::ItemReciente>& items) override;
    void habilitarMenu(const QString& nombre, bool habilitado) override;
    void mostrar() override { show(); }
    void maximizar() override;
    void terminar() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void crearComandos();
    void enlazar();
    void aplicarEstado(const Menus::EstadoMenus& e);
    void vistaActivada(QMdiSubWindow* sub);
    void llenarMenuVentana();

    QMdiArea* mdi_;
    OrdenActivacion* orden_ = nullptr; // which window is active when one closes
    QProgressBar* progreso_;
    QHash<QString, QAction*> acciones_;
    QHash<QString, std::function<void()>> comandos_;
    QList<QAction*> menusPropiosActivos_;
    QList<QAction*> menusBarra_; // the bar's own menus, in their order
    QPointer<QMdiSubWindow> activa_; // the child window active last
    bool bolStatus_ = false;
    bool terminando_ = false;
    // Maximized by the open sequence, the window manager not having given the
    // new size yet: the views centred meanwhile are centred again in it.
    bool maximizando_ = false;
    QSize tamanoAntesDeMaximizar_;
};
