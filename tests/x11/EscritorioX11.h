#pragma once

// The real program on a real X display: a virtual X server with a window
// manager, the program started on it with its own home folder and a copy of
// the sample company, the keys and clicks a user gives it (through the X
// test extension, by xdotool), and the company file read back.

#include "platform/Database.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace X11 {

// Colours the program's style sheet gives on the test's screens: the shift
// entry's department boxes, and the employee card's Nombre and Apodo boxes.
inline constexpr QRgb kColorDptoTurno = 0xFFFFFF00;
inline constexpr QRgb kColorNombreFicha = 0xFFFF8080;
inline constexpr QRgb kColorApodoFicha = 0xFF8080FF;
// The employee card's "Ordenar" tool button and its "Primero" button.
inline constexpr QRgb kColorOrdenarFicha = 0xFF40C040;
inline constexpr QRgb kColorPrimeroFicha = 0xFFC0C040;
// The employee card's courses grid ("CURSOS").
inline constexpr QRgb kColorCursosFicha = 0xFF40C0C0;
// The drop-down arrows of the statistics windows' period ("Desde", "Hasta").
inline constexpr QRgb kColorFlechaPeriodo = 0xFFFF8000;

// Waits until `condicion` holds, polling; false when `ms` passed first.
bool esperar(const std::function<bool()>& condicion, int ms = 20000);

// A virtual X server of its own (the first free display number, chosen by the
// server itself), with the openbox window manager running on it or with no
// window manager at all. Both end with the object.
class Pantalla {
public:
    enum class Gestor { Openbox, Ninguno };
    explicit Pantalla(Gestor gestor = Gestor::Openbox);
    ~Pantalla();
    Pantalla(const Pantalla&) = delete;
    Pantalla& operator=(const Pantalla&) = delete;

    bool lista() const { return lista_; }
    const QString& display() const { return display_; }
    const QString& error() const { return error_; }
    bool conGestor() const { return gestor_ == Gestor::Openbox; }

    // The window that has the keyboard: the active one as the window manager
    // tells it, or, with none, the X input focus; empty when none has it.
    QString ventanaConTeclado() const;

    // The whole screen as it stands: the server keeps its frame buffer in a
    // file of its own, read here without a round trip to the server.
    QImage captura() const;

    // Runs an X client (xdotool) on this display; its standard output.
    QByteArray ejecutar(const QString& programa, const QStringList& argumentos, bool* ok = nullptr) const;
    QByteArray xdotool(const QStringList& argumentos, bool* ok = nullptr) const {
        return ejecutar(QStringLiteral("xdotool"), argumentos, ok);
    }

private:
    QTemporaryDir marco_;
    QProcess servidor_;
    QProcess openbox_;
    Gestor gestor_;
    QString display_;
    QString error_;
    bool lista_ = false;
};

// The environment a program is started with on the display: the xcb
// platform, and `home` with its settings, data, cache, documents and runtime
// folders inside it.
QProcessEnvironment entornoPrograma(const Pantalla& pantalla, const QString& home);

// Another program's window on the display, placed at a point of the screen
// (the planner turning to something else); it goes with the object.
class OtraVentana {
public:
    OtraVentana(const Pantalla& pantalla, const QPoint& donde);
    ~OtraVentana();
    OtraVentana(const OtraVentana&) = delete;
    OtraVentana& operator=(const OtraVentana&) = delete;

private:
    QProcess proceso_;
};

// The program on a display, with HOME, settings, documents and data folders
// in a folder of the running test and the sample company copied there.
class Programa {
public:
    // Colours the test's style sheet gives the program's windows, found
    // nowhere else on them: the background of the main window's area of child
    // windows, the "››" button of a tool bar too short for its buttons, and
    // the grids' staffing button.
    static constexpr QRgb kColorAreaVistas = qRgb(60, 30, 90);
    static constexpr QRgb kColorMasBotones = qRgb(200, 0, 60);
    static constexpr QRgb kColorPuestos = qRgb(0, 200, 200);

    struct Ajustes {
        QString vistaInicio = QStringLiteral("Semanal"); // the view opened with the company
        QString primerDia;                              // the grids' first day (ISO date)
        QString estilo; // more style rules, after the test's own (they may override them)
    };
    // Prepares the folders and the company; `preparar` may change the copied
    // company before the program opens it.
    Programa(Pantalla& pantalla, const Ajustes& ajustes,
             const std::function<void(Database&)>& preparar = {});
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // Starts it and waits for its main window to be the active one (again,
    // once it has ended, on the same folders and company).
    bool arrancar();
    // Waits for the program to end by itself; false when it still runs.
    bool esperarFin(int ms = 20000);
    const QString& error() const { return error_; }
    const QString& rutaEmpresa() const { return empresa_; }

    // --- Input, as a user gives it (to the window that has the keyboard).
    // Key names as xdotool takes them: "ctrl+a", "Return", "Down", "Delete".
    void teclas(const QStringList& nombres);
    void tecla(const QString& nombre) { teclas({nombre}); }
    void escribir(const QString& texto);
    void moverA(const QPoint& p);
    void pulsar(int boton);
    void soltar(int boton);
    // A drag with the left button from one point to another, in a few steps.
    void arrastrar(const QPoint& desde, const QPoint& hasta);
    void clic(const QPoint& p, int boton = 1);
    void dobleClic(const QPoint& p);

    // --- Windows.
    // The X window that has the keyboard, and its title.
    QString ventanaActiva() const;
    QString tituloActiva() const;
    const QString& principal() const { return principal_; }
    bool principalActiva() const { return ventanaActiva() == principal_; }
    // Waits for a window of the program other than the main one to be the
    // active one (a message box, a dialog); its title.
    std::optional<QString> esperarOtraActiva(int ms = 20000);
    // Waits for the main window to be the active one again.
    bool esperarPrincipalActiva(int ms = 20000);
    // Visible windows of the program whose title matches (a regular expression).
    QStringList ventanas(const QString& titulo) const;
    // The windows the window manager stacks, from the bottom to the top (as
    // ventanaActiva names them).
    QStringList apilamiento() const;
    // The title of a window.
    QString titulo(const QString& ventana) const;
    // Lets the program handle what it was sent: waits until its main window
    // has drawn a change made after the call (at most `ms`).
    void asentar(int ms = 400);

    // --- The screen.
    QImage captura() const;
    // Saves a picture of the screen beside the test's files (for a failure).
    QString guardarCaptura(const QString& nombre) const;
    // The areas in the grids' selection colour, in screen coordinates: each
    // grid's selected cells (a single selected cell is the current one);
    // with `listas`, the lists' selected items instead.
    QList<QRect> selecciones(bool listas = false) const;
    // The controls that drop something down, in a colour of their own: the
    // day calendars' buttons, the statistics' department box.
    QList<QRect> desplegables() const;
    // The shift entry's first absence box ("Vacaciones"), in a colour of its own.
    QList<QRect> casillasAusencia() const;
    // The "Cancelar" buttons of the dialogs, in a colour of their own.
    QList<QRect> botonesCancelar() const;
    // Waits for a selected area that is not among `antes` (the cell a key
    // moved to); nullopt when none came.
    std::optional<QRect> esperarSeleccionNueva(const QList<QRect>& antes, int ms = 20000);

    // --- The company file, read as the program reads it.
    Database& empresa();
    // Reads the company file anew: the program replaced it (a restore).
    void releerEmpresa() { lectura_.reset(); }
    // The abbreviation of an employee's shift on a date ("" for none).
    QString turno(const QString& apodo, const QDate& fecha);
    // The number of an employee's shifts between two dates, both included.
    int turnos(const QString& apodo, const QDate& desde, const QDate& hasta);

    // The areas of the screen in one colour (specks left out).
    QList<QRect> areas(QRgb color) const { return areas(captura(), color); }
    // The same on a picture of the screen already taken.
    static QList<QRect> areas(const QImage& img, QRgb color);

private:

    Pantalla& pantalla_;
    QString carpeta_;
    QString empresa_;
    QString principal_;
    QString error_;
    QProcess proceso_;
    std::unique_ptr<Database> lectura_;
};

} // namespace X11
