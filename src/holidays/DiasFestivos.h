#pragma once

#include "core/VariosFestivos.h"
#include "holidays/DiasFestivosLogica.h"
#include "mainwindow/IVista.h"

#include <QDate>
#include <QPoint>
#include <QWidget>
#include <array>

class CalendarioMes;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Festivos {

// The holidays window: six month calendars, the tree of dated holidays by
// year and month and the list of yearly holidays. Days become dated or
// yearly holidays, and holidays are deleted, with the buttons, the calendar
// keys, double clicks, the holiday menu and by dragging between the
// calendars, the tree, the list and other windows.
class DiasFestivos : public QWidget, public IVista, public IDiasFestivos {
    Q_OBJECT
public:
    explicit DiasFestivos(QWidget* parent = nullptr);
    ~DiasFestivos() override;

    // IVista
    QString nombreClase() const override { return QStringLiteral("DiasFestivos"); }
    QWidget* widget() override { return this; }
    bool exportarTexto() override;
    bool exportarHoja() override;
    void refrescarTodo() override;
    bool comando(const QString& nombre) override;

    // IDiasFestivos: a holiday of this window dropped elsewhere.
    void DropDesdeCalMes() override;
    void DropDesdeTV() override;
    void DropDesdeListView() override;

    // The commands "Hacer festivo normal" (0), "Hacer festivo global" (1)
    // and "Eliminar" (2) on the day chosen in the calendar last focused, or,
    // when the yearly list was, "Eliminar" on its chosen holiday.
    void Command2_Click(int indice);
    // Fills the tree and the yearly list from the table; after an edit
    // (conservarMeses) a month node left without days stays in the tree and
    // the yearly list keeps its order, a new yearly holiday coming last.
    void RellenarLista(bool conservarMeses = false);
    void SincronizarCalendarios(int fecha);
    void ColorearFest();
    // Steps the six calendars by the ticked step (0 back, 1 forward).
    void cmdFlecha_Click(int indice);

    // For tests and the other windows.
    CalendarioMes* calendario(int i) const { return cal_[std::size_t(i)]; }
    QTreeWidget* arbol() const { return tv_; }
    QListWidget* lista() const { return lista_; }
    QLabel* etiquetaTipo() const { return lblTipo_; }
    QPushButton* boton(int i) const { return command2_[std::size_t(i)]; }
    QCheckBox* casillaPaso(int i) const { return check1_[std::size_t(i)]; }
    DiasFestivosLogica& logica() { return logica_; }
    QDate primerMes() const { return primerMes_; }
    int datArrastre() const { return datArrastre_; }
    void ponerDatArrastre(int fecha) { datArrastre_ = fecha; }
    // A holiday drag from one of this window's controls ("CalendarioMes1",
    // "TV", "List1Fest") over or dropped at a point of the window.
    bool aceptaEn(const QString& control, const QPoint& pos) const;
    void soltarEn(const QString& control, const QPoint& pos);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void construir();
    void Etiquetas(int indice);
    // The label and buttons of the day chosen in calendar `indice`.
    void mostrarEtiqueta(const EstadoEtiqueta& e, int indice);
    void quitarEtiquetas();
    void ControlesList();
    void alCambiar();
    void pasoCasilla(int indice);
    void calendarioFoco(int indice);
    void calendarioPulsado(int indice, Qt::MouseButton boton, const QPoint& pos);
    void calendarioTecla(int indice, int tecla, Qt::KeyboardModifiers mods, bool* consumida);
    void calendarioDobleClic(int indice);
    void nodoClic(QTreeWidgetItem* nodo);
    void arrastrar(QWidget* fuente, const QString& control);
    // The end of a drag made with the right button from a calendar.
    void soltarDerecho(const QPoint& global);
    // Its drag icon for the pointer at that point.
    void iconoDerecho(const QPoint& global);
    DestinoFestivo destinoEn(const QPoint& pos) const;
    LugarIcono lugarEn(const QPoint& pos) const;
    // The icon of a left drag as the pointer leaves its last place here.
    void dejarLugar(OrigenFestivo origen);
    int fechaListaElegida() const;
    void expandirMes(int anyo, int mes);

    DiasFestivosLogica logica_;
    std::array<CalendarioMes*, 6> cal_{};
    std::array<QPushButton*, 3> command2_{};
    std::array<QCheckBox*, 3> check1_{};
    std::array<QPushButton*, 2> flecha_{};
    QTreeWidget* tv_ = nullptr;
    QListWidget* lista_ = nullptr;
    QLabel* lblTipo_ = nullptr;
    QLabel* label5_ = nullptr;
    QPushButton* cerrar_ = nullptr;
    QMenu* menu_ = nullptr;
    QDate primerMes_;

    int intCalFoco_ = 0;
    int intControlFoco_ = 0;
    int datArrastre_ = 0;
    bool bolArrastre_ = false;
    int arrastreDcho_ = -1; // the calendar a right-button drag started on
    bool dchoActivo_ = false; // its icon is the active one
    bool iconoActivo_ = false; // a left drag shows the active icon
    std::optional<LugarIcono> lugarIcono_; // where the left drag's pointer stands here
    QPoint inicioArrastre_;
    QWidget* fuenteArrastre_ = nullptr;
    OrigenFestivo origenArrastre_ = OrigenFestivo::Calendario;
    bool cambiandoCasillas_ = false;
};

} // namespace Festivos
