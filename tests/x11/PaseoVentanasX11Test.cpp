// A random walk through what a planner does with the main window's views on
// a real X display, with a window manager and with none: views opened (by
// their shortcuts, Formularios or Ventana › n), clicked, brought forward,
// minimised, maximised, restored (by their buttons or their icons), closed
// (by their title bars, the buttons of a maximised view or Ctrl+F4), laid
// out (Cascada, Mosaico horizontal and vertical), entries refused, a day
// view opened from a view, windows of the program's own opened and closed
// (the help, Propiedades, Festivos, the employee card, the statistics,
// Abacorvinex), the main window maximised and restored. After every step one
// rule is checked from outside the program, on the X server, the screen and
// the company file: the program's main window has the keyboard; the view
// with the keyboard is the one the planner used last of those still open and
// not minimised (or none); and Supr deletes exactly that view's current
// cell (the employee and day the walk knows it on), or nothing when no view
// is active.
//
// Each step of the walk is a row of a table (its name, when it can be taken,
// what it does and what the planner then expects), so that a new way of
// moving between windows is one more row. A failure prints the seed and the
// steps taken; a failing walk found once becomes a fixed list of steps below.
//
// KAVRELO_PASEO_SEMILLAS, KAVRELO_PASEO_PASOS and KAVRELO_PASEO_SEMILLA set
// how many walks, of how many steps, from which first seed (bench/paseo.sh
// runs a long walk); KAVRELO_PASEO_SIN leaves steps out by name, and
// KAVRELO_PASEO_RECORRER walks a list of steps (a failure's, comma-separated).

#include "FixtureX11.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

enum class Vista { Semanal, Horarios, Anual };
constexpr Vista kVistas[] = {Vista::Semanal, Vista::Horarios, Vista::Anual};

struct DatosVista {
    const char* nombre;
    const char* objeto; // the object name of the view's form
    const char* atajo;  // its shortcut in Formularios
    const char* letra;  // its entry's letter in Formularios
    QRgb color;         // its grid's selection, in the walk's style
    int anchoMinimo;    // the narrowest its frame gets (pixels)
};

const DatosVista& datos(Vista v) {
    static const DatosVista d[] = {{"Semanal", "SemanalExcel", "ctrl+s", "s", qRgb(255, 0, 200), 560},
                                   {"Horarios", "Horarios", "ctrl+h", "h", qRgb(200, 0, 255), 560},
                                   {"Anual", "FrmAnual", "ctrl+a", "a", qRgb(255, 80, 160), 0}};
    return d[int(v)];
}
QString nombre(Vista v) { return QLatin1String(datos(v).nombre); }
std::optional<Vista> vistaLlamada(const QString& n) {
    for (Vista v : kVistas)
        if (nombre(v) == n) return v;
    return std::nullopt;
}

// Each grid's selection in a colour of its own: the cell a key moves tells
// which view has the keyboard.
QString estiloPaseo() {
    QString r;
    for (Vista v : kVistas)
        r += QStringLiteral("#%1 QTableView { selection-background-color: %2; }\n")
                 .arg(QLatin1String(datos(v).objeto), QColor(datos(v).color).name());
    return r;
}

// A cell of a view as the walk knows it: the employee and the day. The
// annual grid's cells are a month's row and a day's column, and a column
// past the month's end is a cell with no day.
struct Celda {
    int emp = 0;
    QDate dia;        // invalid for a column past the month's end
    int mes = 0;      // the annual grid's row
    int columna = 0;  // its column (the day of the month)
    // The weekly grid's columns it may be on: four a day (from, to, hours,
    // the gap), counted from the week's Monday.
    int desde = 0, hasta = 0;
    static constexpr int kColumnas = 28;
    static QDate lunes() { return QDate(2026, 12, 14); }
    QList<QDate> posibles() const {
        QList<QDate> r;
        for (int k = desde / 4; k <= hasta / 4; ++k) r << lunes().addDays(k);
        return r;
    }
    // Those of a day, of the ones it may be on.
    void enDia(const QDate& d) {
        const int k = int(lunes().daysTo(d));
        desde = std::max(desde, 4 * k);
        hasta = std::min(hasta, 4 * k + 3);
        if (desde > hasta) desde = 4 * k, hasta = 4 * k + 3;
    }
    void mover(int paso) {
        desde = std::clamp(desde + paso, 0, kColumnas - 1);
        hasta = std::clamp(hasta + paso, 0, kColumnas - 1);
    }
};

// What the planner expects of the views: those open in the order they were
// opened (Ventana › n), in the order they were used, which are minimised,
// whether they are maximised, and where each frame stands when a mosaic
// laid them out and nothing moved them since.
struct Modelo {
    QList<Vista> creacion;
    QList<Vista> uso; // the one used last at the end
    QSet<Vista> minimizadas;
    bool maximizadas = false;
    QHash<Vista, QRect> marcos;
    // Each view's current cell, once a key wrote there: opened anew, a view
    // starts where it chooses.
    QHash<Vista, Celda> celda;

    bool abierta(Vista v) const { return creacion.contains(v); }
    // The active view: the one used last of those open and not minimised.
    std::optional<Vista> activa() const {
        for (auto it = uso.crbegin(); it != uso.crend(); ++it)
            if (!minimizadas.contains(*it)) return *it;
        return std::nullopt;
    }
    int visibles() const { return int(creacion.size() - minimizadas.size()); }
    // The planner turns to a view (opened, clicked, brought forward).
    void usar(Vista v) {
        if (!abierta(v)) {
            creacion << v;
            marcos.clear(); // where a new window goes is the area's choice
            celda.remove(v);
        }
        if (minimizadas.remove(v)) marcos.clear();
        uso.removeAll(v);
        uso << v;
    }
    void cerrar(Vista v) {
        creacion.removeAll(v);
        uso.removeAll(v);
        minimizadas.remove(v);
        marcos.remove(v);
        celda.remove(v);
    }
    void minimizar(Vista v) {
        minimizadas.insert(v);
        marcos.remove(v);
    }
};

// Where the buttons of a view's title bar stand, from its frame's top
// right corner, and how tall the bar is.
constexpr int kAltoTitulo = 24;
constexpr int kCerrarDesdeDerecha = 14;
constexpr int kMaximizarDesdeDerecha = 34;
constexpr int kMinimizarDesdeDerecha = 54;

class PaseoX11;

// One row of the table of steps.
struct Paso {
    const char* nombre;
    bool conVista; // it acts on one view, named after it ("cerrar Semanal")
    // Whether it can be taken now (on that view).
    std::function<bool(PaseoX11&, std::optional<Vista>)> posible;
    // What it does, and what the planner then expects of the model.
    std::function<void(PaseoX11&, std::optional<Vista>)> hacer;
};

class PaseoX11 : public FixtureX11 {
public:
    explicit PaseoX11(X11::Pantalla::Gestor gestor = X11::Pantalla::Gestor::Openbox) : FixtureX11(gestor) {}

    Modelo modelo;
    // Ctrl+Tab leaves the next view to the window area: the check after it
    // takes the view it finds, so long as it is another open one.
    bool siguienteLibre = false;
    QStringList hechos; // the steps taken so far
    // Whether the walk under way has failed (a failure of an earlier walk
    // of the same test does not stop the next one).
    int partesInicio = 0;
    static int partes() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }
    bool fallo() const { return partes() > partesInicio; }
    int comprobaciones = 0, borrados = 0, vacias = 0, escritos = 0;

    // The days the views show: the year of the grids, and the month from
    // their first day, into the next year.
    static QDate desde() { return QDate(kAnyo, 1, 1); }
    static QDate hasta() { return QDate(kAnyo + 1, 1, 31); }
    // Every employee works every one of those days: whichever cell a key
    // lands on has a shift to delete.
    static void llenar(Database& db) {
        const int tipo = [&] {
            Statement s = db.prepare("SELECT IdTipoDia FROM Turnos WHERE Dia = ? LIMIT 1");
            s.bindAll(DiaNumero::deFecha(fecha(12, 14)));
            return s.step() ? s.getInt(0) : 0;
        }();
        Statement t = db.prepare(
            "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) SELECT e.IdEmpleado, ?, ? FROM Empleados e WHERE NOT "
            "EXISTS (SELECT 1 FROM Turnos t WHERE t.IdEmpleado = e.IdEmpleado AND t.Dia = ?) AND (e.Cese IS NULL OR "
            "e.Cese >= ?) AND (e.FechaAntig IS NULL OR e.FechaAntig <= ?)");
        for (QDate f = desde(); f <= hasta(); f = f.addDays(1)) {
            const int dia = DiaNumero::deFecha(f);
            t.reset();
            t.bindAll(dia, tipo, dia, dia, dia).exec();
        }
    }

    // --- The screen.

    // Each view's selected cells that show on one picture of the screen.
    QHash<Vista, QList<QRect>> celdas(const QImage& img) const {
        QHash<Vista, QList<QRect>> r;
        for (Vista v : kVistas) r.insert(v, X11::Programa::areas(img, datos(v).color));
        return r;
    }
    QHash<Vista, QList<QRect>> celdas() const { return celdas(programa->captura()); }
    // A point of a view's selected cell that shows, near its middle.
    static std::optional<QPoint> puntoDe(const QImage& img, const QRect& r, QRgb color) {
        const QPoint c = r.center();
        for (int d = 0; d < std::max(r.width(), r.height()); ++d)
            for (const QPoint p : {c + QPoint(d, 0), c - QPoint(d, 0), c + QPoint(0, d), c - QPoint(0, d)})
                if (r.contains(p) && (img.pixel(p) & 0xFFFFFF) == (color & 0xFFFFFF)) return p;
        return std::nullopt;
    }

    // The main window's client rectangle on the screen.
    QRect geometriaPrincipal() const {
        const QString s = QString::fromUtf8(pantalla.xdotool({QStringLiteral("getwindowgeometry"), programa->principal()}));
        static const QRegularExpression pos(QStringLiteral("Position: (-?\\d+),(-?\\d+)"));
        static const QRegularExpression tam(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
        const auto p = pos.match(s), t = tam.match(s);
        if (!p.hasMatch() || !t.hasMatch()) return {};
        return QRect(p.captured(1).toInt(), p.captured(2).toInt(), t.captured(1).toInt(), t.captured(2).toInt());
    }
    // The window area's margins inside the main window (menus, tool bars,
    // status bar), taken at the start: the area follows the window's size.
    QMargins margenesArea;
    QRect areaVistas() const { return geometriaPrincipal().marginsRemoved(margenesArea); }

    // --- The walk.

    void arrancarPaseo() {
        X11::Programa::Ajustes a;
        a.vistaInicio = QStringLiteral("Horarios");
        a.primerDia = QStringLiteral("2026-12-14");
        a.estilo = estiloPaseo();
        ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
        programa.reset();
        programa = std::make_unique<X11::Programa>(pantalla, a, [](Database& db) { llenar(db); });
        ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
        const bool celda = X11::esperar([&] { return !celdas().value(Vista::Horarios).isEmpty(); }, 20000);
        if (!celda) programa->guardarCaptura(QStringLiteral("paseo-inicio"));
        ASSERT_TRUE(celda) << "the monthly grid shows no current cell";
        programa->asentar(1000);
        // The area's background shows round the first view.
        QRect area;
        for (const QRect& r : programa->areas(X11::Programa::kColorAreaVistas)) area |= r;
        const QRect g = geometriaPrincipal();
        ASSERT_TRUE(area.isValid() && g.isValid()) << "the window area does not show";
        margenesArea = QMargins(area.left() - g.left(), area.top() - g.top(), g.right() - area.right(),
                                g.bottom() - area.bottom());
        modelo = Modelo{};
        modelo.usar(Vista::Horarios);
        vaciadas.clear();
        {
            Statement t = programa->empresa().prepare(
                "SELECT TipoDia FROM TiposDia WHERE IdTipoDia = (SELECT IdTipoDia FROM Turnos WHERE Dia = ? LIMIT 1)");
            t.bindAll(DiaNumero::deFecha(fecha(12, 14)));
            abreviatura = t.step() ? t.getText(0) : QString();
        }
        ASSERT_FALSE(abreviatura.isEmpty());
        hechos.clear();
        siguienteLibre = false;
        principalNormal = QRect();
        // Its current cell clicked: the planner starts there.
        const QImage img = programa->captura();
        const auto c = celdas(img).value(Vista::Horarios);
        ASSERT_FALSE(c.isEmpty());
        programa->clic(c.front().center());
        programa->asentar();
    }

    // The trace a failure prints: the seed and every step so far.
    std::string traza(std::optional<quint32> semilla) const {
        QString r = semilla ? QStringLiteral("seed %1, ").arg(*semilla) : QStringLiteral("fixed walk, ");
        r += QStringLiteral("%1 steps:\n  ").arg(hechos.size()) + hechos.join(QStringLiteral("\n  "));
        r += QStringLiteral("\nexpected active: ") +
             (modelo.activa() ? nombre(*modelo.activa()) : QStringLiteral("none"));
        for (auto it = modelo.marcos.cbegin(); it != modelo.marcos.cend(); ++it)
            r += QStringLiteral("; %1 at %2,%3 %4x%5")
                     .arg(nombre(it.key()))
                     .arg(it->left())
                     .arg(it->top())
                     .arg(it->width())
                     .arg(it->height());
        return r.toStdString();
    }

    // Every shift of those days, one "employee/day/type" each.
    QSet<QString> todos() {
        const QStringList l = turnosDe(desde(), hasta());
        return QSet<QString>(l.begin(), l.end());
    }
    // The days of the year a view shows (as the walk leaves them).
    static bool muestra(Vista v, const QDate& d) {
        switch (v) {
        case Vista::Semanal: return d >= fecha(12, 14) && d <= fecha(12, 20);
        case Vista::Horarios: return d >= fecha(12, 14); // a month from the grids' first day
        case Vista::Anual: return d.year() == kAnyo;
        }
        return false;
    }

    // The rule, after every step. A failure is a fatal one, with the trace.
    void comprobar(std::optional<quint32> semilla) {
        ++comprobaciones;
        std::string donde = traza(semilla);
        // The keyboard is in the program's main window.
        const bool principal = programa->esperarPrincipalActiva(8000);
        if (!principal) programa->guardarCaptura(QStringLiteral("paseo-sin-teclado"));
        ASSERT_TRUE(principal) << "the keyboard is in " << programa->tituloActiva().toStdString()
                               << ", not in the main window\n" << donde;

        // The grid with the keyboard: the one whose current cell a key moves.
        // Up and Down come last: a current cell a small window shows only a
        // sliver of scrolls into sight. A list's selection moved by them
        // (a department list under the keyboard) is a failure of its own.
        std::optional<Vista> esperada = modelo.activa();
        QSet<Vista> movidas;
        bool lista = false;
        QString flecha; // the arrow that moved it
        for (const char* f : {"Right", "Left", "Up", "Down"}) {
            flecha = QLatin1String(f);
            const QImage img = programa->captura();
            const auto antes = celdas(img);
            const auto listas = X11::Programa::areas(img, qRgb(0, 255, 255));
            programa->tecla(flecha);
            X11::esperar(
                [&] {
                    const QImage ahora = programa->captura();
                    const auto c = celdas(ahora);
                    for (Vista v : kVistas)
                        if (c.value(v) != antes.value(v)) movidas.insert(v);
                    lista = X11::Programa::areas(ahora, qRgb(0, 255, 255)) != listas;
                    return !movidas.isEmpty() || lista;
                },
                esperada || siguienteLibre ? 1500 : 800);
            if (lista) programa->guardarCaptura(QStringLiteral("paseo-lista"));
            ASSERT_FALSE(lista) << flecha.toStdString() << " moved a list's selection\n" << donde;
            if (!movidas.isEmpty()) break;
        }
        if (siguienteLibre && movidas.size() == 1) {
            const Vista v = *movidas.begin();
            const std::optional<Vista> antes = modelo.activa();
            const bool otra = !antes || v != *antes || modelo.creacion.size() < 2;
            if (!otra) programa->guardarCaptura(QStringLiteral("paseo-siguiente"));
            ASSERT_TRUE(otra) << "Ctrl+Tab left the keyboard in " << nombre(v).toStdString() << "\n" << donde;
            modelo.usar(v);
            esperada = v;
        }
        siguienteLibre = false;
        QStringList nombres;
        for (Vista v : movidas) nombres << nombre(v);
        const bool bien = esperada ? movidas == QSet<Vista>{*esperada} : movidas.isEmpty();
        if (!bien) programa->guardarCaptura(QStringLiteral("paseo-teclado"));
        ASSERT_TRUE(bien) << "a key moved the current cell of [" << nombres.join(QLatin1Char(',')).toStdString()
                          << "]\n" << traza(semilla);

        // Supr: exactly that view's current cell, or nothing with no view active.
        suprimir(esperada, flecha, donde);
    }

    // --- The current cell, as the walk knows it.

    // The cells the walk emptied ("employee/day"), and the shift type's
    // abbreviation it types into one of them.
    QSet<QString> vaciadas;
    QString abreviatura;
    static QString clave(int emp, const QDate& d) { return QStringLiteral("%1/%2").arg(emp).arg(DiaNumero::deFecha(d)); }
    static std::pair<int, QDate> deTurno(const QString& t) {
        return {t.section(QLatin1Char('/'), 0, 0).toInt(), DiaNumero::aFecha(t.section(QLatin1Char('/'), 1, 1).toInt())};
    }

    // Where an arrow key moved a view's current cell from the cell the walk
    // knows: the same employee and the next day, the next month's row...
    struct Prevision {
        bool conocida = false;
        std::optional<int> emp;     // that employee
        std::optional<int> otroEmp; // an employee other than this one
        QList<QDate> dias;          // the days it may be (none: a cell with no day)
        bool exacta = false;        // one cell, `celda`
        Celda celda;
    };
    Prevision prever(Vista v, const QString& flecha) const {
        Prevision p;
        if (!modelo.celda.contains(v) || flecha.isEmpty()) return p;
        const Celda c = modelo.celda.value(v);
        p.conocida = true;
        const int paso = flecha == QLatin1String("Right") || flecha == QLatin1String("Down") ? 1 : -1;
        const bool horizontal = flecha == QLatin1String("Right") || flecha == QLatin1String("Left");
        Celda n = c;
        switch (v) {
        case Vista::Horarios: // a day a column, an employee a row
            if (horizontal) {
                p.emp = c.emp;
                n.dia = c.dia.addDays(paso);
                p.dias = {n.dia};
                p.exacta = true;
            } else {
                p.otroEmp = c.emp;
                p.dias = {c.dia};
            }
            break;
        case Vista::Semanal: // four columns a day (from, to, hours, the gap)
            if (horizontal) {
                p.emp = c.emp;
                n.mover(paso);
                p.dias = n.posibles();
                p.exacta = p.dias.size() == 1;
            } else {
                p.otroEmp = c.emp;
                p.dias = c.posibles();
            }
            break;
        case Vista::Anual: // one employee: a month a row, a day of the month a column
            p.emp = c.emp;
            if (horizontal) n.columna += paso;
            else n.mes += paso;
            n.dia = QDate(kAnyo, n.mes, n.columna); // none past the month's end
            if (n.dia.isValid()) p.dias = {n.dia};
            p.exacta = true;
            break;
        }
        p.celda = n;
        return p;
    }
    // Whether Supr on any of these days of an employee has nothing to delete.
    bool vaciadasTodas(Vista v, int emp, const QList<QDate>& dias) const {
        return std::all_of(dias.begin(), dias.end(),
                           [&](const QDate& d) { return vaciadas.contains(clave(emp, d)) || !muestra(v, d); });
    }
    static bool encaja(const Prevision& p, int emp, const QDate& d) {
        if (!p.conocida) return true;
        if (p.emp && emp != *p.emp) return false;
        if (p.otroEmp && emp == *p.otroEmp) return false;
        return p.dias.contains(d);
    }
    // The view's current cell is now the one a key wrote.
    void escrita(Vista v, int emp, const QDate& d, const Prevision& p) {
        Celda c;
        c.emp = emp;
        c.dia = d;
        c.mes = d.month();
        c.columna = d.day();
        if (v == Vista::Semanal) {
            // Of the columns it may have been on, those of that day.
            if (p.conocida) c.desde = p.celda.desde, c.hasta = p.celda.hasta;
            else c.desde = 0, c.hasta = Celda::kColumnas - 1;
            c.enDia(d);
        }
        modelo.celda.insert(v, c);
    }

    // Reads the shifts once the screen stands still after a key: what went
    // and what came.
    std::pair<QSet<QString>, QSet<QString>> cambios(const QSet<QString>& antes, int ms) {
        QSet<QString> despues = antes;
        // The file is read once the write is drawn: a read while the program
        // commits holds it waiting.
        programa->asentar();
        X11::esperar([&] { return (despues = todos()) != antes; }, ms);
        programa->asentar();
        despues = todos();
        return {antes - despues, despues - antes};
    }
    static std::string textoCambios(const QSet<QString>& quitados, const QSet<QString>& puestos) {
        QStringList r;
        for (const QString& t : quitados) r << QStringLiteral("-") + t;
        for (const QString& t : puestos) r << QStringLiteral("+") + t;
        return r.join(QLatin1Char(',')).toStdString();
    }

    // Supr in the active view deletes its current cell's shift, and nothing
    // else: that employee on that day, where the arrow that moved it took
    // the cell the walk knew. Supr on a cell the walk emptied deletes
    // nothing; when the walk cannot name the cell, the shift type's
    // abbreviation typed with Enter writes it (or, in the weekly grid, the
    // next cells to the right are tried), and that cell must be one the walk
    // emptied. With no view active, nothing changes.
    void suprimir(std::optional<Vista> esperada, const QString& flecha, const std::string& donde) {
        const QSet<QString> antes = todos();
        programa->tecla(QStringLiteral("Delete"));
        auto [quitados, puestos] = cambios(antes, esperada ? 1500 : 1000);
        if (!esperada) {
            const bool nada = quitados.isEmpty() && puestos.isEmpty();
            if (!nada) programa->guardarCaptura(QStringLiteral("paseo-supr"));
            ASSERT_TRUE(nada) << "Supr changed [" << textoCambios(quitados, puestos) << "] with no view active\n" << donde;
            return;
        }
        const Vista v = *esperada;
        const Prevision p = prever(v, flecha);
        const std::string celda =
            p.conocida ? QStringLiteral("%1 knew employee %2 on %3, then %4")
                             .arg(nombre(v))
                             .arg(modelo.celda.value(v).emp)
                             .arg(modelo.celda.value(v).dia.toString(Qt::ISODate), flecha)
                             .toStdString()
                       : nombre(v).toStdString() + " at a cell the walk does not know yet";
        const bool uno = puestos.isEmpty() && quitados.size() <= 1;
        if (!uno) programa->guardarCaptura(QStringLiteral("paseo-supr"));
        ASSERT_TRUE(uno) << "Supr changed [" << textoCambios(quitados, puestos) << "]; " << celda << "\n" << donde;
        if (quitados.size() == 1) {
            const auto [emp, d] = deTurno(*quitados.begin());
            const bool suya = muestra(v, d) && encaja(p, emp, d);
            if (!suya) programa->guardarCaptura(QStringLiteral("paseo-supr"));
            ASSERT_TRUE(suya) << "Supr deleted [" << textoCambios(quitados, puestos) << "], not the current cell; " << celda
                              << "\n" << donde;
            vaciadas.insert(clave(emp, d));
            escrita(v, emp, d, p);
            ++borrados;
            return;
        }
        // Nothing went: a cell the walk emptied, or one with no day.
        const int empConocido = modelo.celda.value(v).emp;
        const bool vacia = p.conocida && p.emp &&
                           (p.dias.isEmpty() ? p.exacta : vaciadasTodas(v, empConocido, p.dias));
        if (vacia) {
            modelo.celda.insert(v, p.celda);
            ++vacias;
            return;
        }
        if (v == Vista::Semanal) {
            // The next cells to the right, until one has a shift, or every
            // day the cell may be on now was emptied.
            const bool sabida = p.conocida && p.emp.has_value();
            Celda n = p.celda;
            for (int i = 0; i < 8; ++i) {
                programa->tecla(QStringLiteral("Right"));
                programa->asentar();
                n.mover(1);
                const QList<QDate> dias = sabida ? n.posibles() : QList<QDate>{};
                const QSet<QString> ahora = todos();
                programa->tecla(QStringLiteral("Delete"));
                std::tie(quitados, puestos) = cambios(ahora, 1500);
                if (quitados.isEmpty() && puestos.isEmpty()) {
                    if (!dias.isEmpty() && vaciadasTodas(v, empConocido, dias)) {
                        modelo.celda.insert(v, n);
                        ++vacias;
                        return;
                    }
                    continue;
                }
                bool suya = puestos.isEmpty() && quitados.size() == 1;
                if (suya) {
                    const auto [emp, d] = deTurno(*quitados.begin());
                    suya = muestra(v, d) && (dias.isEmpty() || (emp == empConocido && dias.contains(d)));
                    if (suya) {
                        vaciadas.insert(clave(emp, d));
                        if (!sabida) n.desde = 0, n.hasta = Celda::kColumnas - 1;
                        n.emp = emp;
                        n.dia = d;
                        n.enDia(d);
                        modelo.celda.insert(v, n);
                        ++borrados;
                    }
                }
                if (!suya) programa->guardarCaptura(QStringLiteral("paseo-supr"));
                ASSERT_TRUE(suya) << "Supr after Right changed [" << textoCambios(quitados, puestos) << "]; " << celda
                                  << "\n" << donde;
                return;
            }
            programa->guardarCaptura(QStringLiteral("paseo-supr"));
            FAIL() << "Supr deleted nothing in eight cells of the weekly grid; " << celda << "\n" << donde;
        }
        // The shift typed into the cell: it must be a cell the walk emptied.
        programa->escribir(abreviatura.toLower());
        programa->tecla(QStringLiteral("Return"));
        std::tie(quitados, puestos) = cambios(antes, 2000);
        bool escrito = quitados.isEmpty() && puestos.size() == 1;
        if (escrito) {
            const auto [emp, d] = deTurno(*puestos.begin());
            escrito = muestra(v, d) && encaja(p, emp, d) && vaciadas.remove(clave(emp, d));
            if (escrito) escrita(v, emp, d, p);
        }
        if (!escrito) programa->guardarCaptura(QStringLiteral("paseo-escrito"));
        ASSERT_TRUE(escrito) << "Supr deleted nothing, and " << abreviatura.toStdString() << " + Enter changed ["
                             << textoCambios(quitados, puestos) << "], not a cell the walk emptied; " << celda << "\n"
                             << donde;
        ++escritos;
    }

    // Takes one step of the table on a view (or none) and checks the rule.
    void dar(const Paso& p, std::optional<Vista> v, std::optional<quint32> semilla) {
        hechos << (v ? QStringLiteral("%1 %2").arg(QLatin1String(p.nombre), nombre(*v)) : QLatin1String(p.nombre));
        p.hacer(*this, v);
        if (fallo()) {
            ADD_FAILURE() << "the step failed\n" << traza(semilla);
            return;
        }
        programa->asentar(600);
        comprobar(semilla);
    }

    // --- What the steps do.

    void abrir(Vista v, bool porMenu = false) {
        if (porMenu) { // Formularios › the view
            programa->tecla(QStringLiteral("alt+f"));
            programa->asentar();
            programa->tecla(QLatin1String(datos(v).letra));
        } else {
            programa->tecla(QLatin1String(datos(v).atajo));
        }
        modelo.usar(v);
        if (modelo.maximizadas) modelo.marcos.clear();
        // Its current cell shows, unless a small window shows only a sliver
        // of it: the check's keys bring it into sight.
        X11::esperar([&] { return !celdas().value(v).isEmpty(); }, 8000);
        programa->asentar(800);
    }
    void ventanaN(Vista v) {
        const int n = int(modelo.creacion.indexOf(v)) + 1;
        programa->tecla(QStringLiteral("alt+v"));
        programa->asentar();
        programa->tecla(QString::number(n));
        modelo.usar(v);
        programa->asentar(800);
    }
    void clicCelda(Vista v) {
        const QImage img = programa->captura();
        const auto c = celdas(img).value(v);
        ASSERT_FALSE(c.isEmpty());
        const auto p = puntoDe(img, c.front(), datos(v).color);
        ASSERT_TRUE(p.has_value());
        programa->clic(*p);
        modelo.usar(v);
    }
    void clicTitulo(Vista v) {
        clicBarra(v, -1);
        modelo.usar(v);
    }
    // A point of a view's title bar, clicked; the trace shows where.
    void clicBarra(Vista v, int desdeDerecha) {
        const QRect m = modelo.marcos.value(v);
        const QPoint p = desdeDerecha < 0 ? QPoint(m.left() + m.width() * 2 / 5, m.top() + kAltoTitulo / 2)
                                          : QPoint(m.right() - desdeDerecha, m.top() + kAltoTitulo / 2);
        hechos.last() += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
        // The pointer brought there first, as a hand brings it: the bar
        // lights the button under it before the press.
        programa->moverA(p + QPoint(-6, 3));
        programa->moverA(p);
        programa->asentar(300);
        programa->clic(p);
    }
    void cerrarBoton(Vista v) {
        clicBarra(v, kCerrarDesdeDerecha);
        modelo.cerrar(v);
        X11::esperar([&] { return celdas().value(v).isEmpty(); }, 8000);
    }
    void minimizarBoton(Vista v) {
        if (qEnvironmentVariableIsSet("KAVRELO_PASEO_MEDIR")) programa->guardarCaptura(QStringLiteral("paseo-minimizar"));
        clicBarra(v, kMinimizarDesdeDerecha);
        modelo.minimizar(v);
        X11::esperar([&] { return celdas().value(v).isEmpty(); }, 8000);
    }
    void maximizarBoton(Vista v) {
        clicBarra(v, kMaximizarDesdeDerecha);
        modelo.usar(v);
        modelo.maximizadas = true;
        modelo.marcos.clear();
    }
    // Ventana › Mosaico horizontal (Ctrl+F8): the views not minimised one
    // above the other, in rows of the area as wide as the area (a view taller
    // than its row goes on under the next one, its title bar in sight);
    // Mosaico vertical (Ctrl+F9): side by side, in columns as tall as the
    // area. Each row's or column's view is the one whose current cell shows
    // in it.
    void mosaico(bool horizontal = true) {
        programa->tecla(horizontal ? QStringLiteral("ctrl+F8") : QStringLiteral("ctrl+F9"));
        programa->asentar(1000);
        modelo.maximizadas = false;
        modelo.marcos.clear();
        if (qEnvironmentVariableIsSet("KAVRELO_PASEO_MEDIR")) programa->guardarCaptura(QStringLiteral("paseo-mosaico"));
        const QRect area = areaVistas();
        const int n = modelo.visibles();
        if (n <= 0 || !area.isValid()) return;
        const int paso = (horizontal ? area.height() : area.width()) / n;
        const auto c = celdas();
        const auto poner = [&](Vista v, int i) {
            const int largo = i == n - 1 ? (horizontal ? area.height() : area.width()) - i * paso : paso;
            modelo.marcos.insert(v, horizontal ? QRect(area.left(), area.top() + i * paso, area.width(), largo)
                                               : QRect(area.left() + i * paso, area.top(), largo, area.height()));
        };
        QSet<int> puestos;
        std::optional<Vista> sinCelda; // one view whose current cell is out of sight: the place left
        int sinCeldas = 0;
        for (Vista v : modelo.creacion) {
            if (modelo.minimizadas.contains(v)) continue;
            if (c.value(v).isEmpty()) {
                sinCelda = v;
                ++sinCeldas;
                continue;
            }
            const QPoint centro = c.value(v).front().center();
            const int i = std::clamp(horizontal ? (centro.y() - area.top()) / paso : (centro.x() - area.left()) / paso,
                                     0, n - 1);
            poner(v, i);
            puestos.insert(i);
        }
        if (sinCeldas == 1 && puestos.size() == n - 1)
            for (int i = 0; i < n; ++i)
                if (!puestos.contains(i)) poner(*sinCelda, i);
    }
    bool columnasAnchas() const {
        const int paso = areaVistas().width() / std::max(modelo.visibles(), 1);
        for (Vista v : modelo.creacion)
            if (!modelo.minimizadas.contains(v) && datos(v).anchoMinimo > paso) return false;
        return true;
    }
    void cascada() {
        programa->tecla(QStringLiteral("ctrl+F7"));
        modelo.maximizadas = false;
        modelo.marcos.clear();
        programa->asentar(1000);
    }
    // A refused code typed in the active view's current cell, then a click
    // on another view's current cell; the refusal's message answered.
    void rehusadoYClic(Vista otra) {
        programa->teclas({QStringLiteral("z"), QStringLiteral("z")});
        programa->asentar();
        clicCelda(otra);
        aceptarAviso();
    }
    void aceptarAviso() {
        QString caja;
        const bool hay = X11::esperar(
            [&] {
                for (const QString& w : programa->ventanas(QStringLiteral("^Kavrelo$")))
                    if (w != programa->principal()) caja = w;
                return !caja.isEmpty();
            },
            20000);
        if (!hay) programa->guardarCaptura(QStringLiteral("paseo-sin-aviso"));
        ASSERT_TRUE(hay) << "no message came up";
        if (pantalla.conGestor()) {
            pantalla.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), caja});
        } else {
            const bool suya = X11::esperar([&] { return programa->ventanaActiva() == caja; }, 8000);
            if (!suya) programa->guardarCaptura(QStringLiteral("paseo-aviso-sin-teclado"));
            ASSERT_TRUE(suya) << "the message does not have the keyboard";
        }
        programa->asentar();
        programa->tecla(QStringLiteral("Return"));
        const bool cerrado = programa->esperarPrincipalActiva();
        if (!cerrado) programa->guardarCaptura(QStringLiteral("paseo-aviso-abierto"));
        ASSERT_TRUE(cerrado) << "the message did not close";
    }
    void ayuda() {
        programa->tecla(QStringLiteral("F1"));
        const bool abierta =
            X11::esperar([&] { return programa->tituloActiva() == QStringLiteral("Ayuda de Kavrelo"); }, 20000);
        if (!abierta) programa->guardarCaptura(QStringLiteral("paseo-sin-ayuda"));
        ASSERT_TRUE(abierta) << "F1 opened no help";
        programa->asentar();
        programa->tecla(QStringLiteral("alt+c"));
    }
    // Whether the views are maximised, read from the main window's title,
    // which names the maximised view in brackets.
    bool maximizadaArriba() const {
        return programa->titulo(programa->principal()).contains(QStringLiteral(" - ["));
    }
    // The buttons of a maximised view, at the right end of the menu bar just
    // above the window area: close, restore, minimise.
    void botonMenu(int desdeDerecha) {
        const QRect area = areaVistas();
        ASSERT_TRUE(area.isValid());
        const QPoint p(area.right() - desdeDerecha, area.top() - 11);
        hechos.last() += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
        programa->moverA(p + QPoint(-6, 3));
        programa->moverA(p);
        programa->asentar(300);
        programa->clic(p);
        programa->asentar(800);
    }
    // The maximised view closed by its button in the menu bar: the view used
    // before it comes forward, maximised.
    void cerrarMaximizada() {
        const Vista a = *modelo.activa();
        botonMenu(12);
        modelo.cerrar(a);
        modelo.marcos.clear();
        X11::esperar([&] { return celdas().value(a).isEmpty(); }, 8000);
    }
    // Minimised by its button in the menu bar: the view used before it
    // comes back at its normal size.
    void minimizarMaximizada() {
        const Vista a = *modelo.activa();
        botonMenu(50);
        modelo.minimizar(a);
        modelo.maximizadas = false;
        modelo.marcos.clear();
        X11::esperar([&] { return celdas().value(a).isEmpty(); }, 8000);
    }
    // Restored by its button in the menu bar: the same view stays active.
    void restaurarMaximizada() {
        botonMenu(31);
        modelo.maximizadas = false;
        modelo.marcos.clear();
        const bool restaurada = X11::esperar([&] { return !maximizadaArriba(); }, 8000);
        if (!restaurada) programa->guardarCaptura(QStringLiteral("paseo-sin-restaurar"));
        ASSERT_TRUE(restaurada) << "the maximised view was not restored";
    }

    // The main window maximised or back to its size: by a double click on
    // the window manager's title bar, or, with no window manager, given the
    // screen's size and then its own size back, as a tool of the desktop
    // would.
    QRect principalNormal;
    void maximizarPrincipal() {
        const QRect g = geometriaPrincipal();
        ASSERT_TRUE(g.isValid());
        if (pantalla.conGestor()) {
            programa->dobleClic(QPoint(g.center().x(), g.top() - 8));
        } else {
            const QString w = programa->principal();
            const QRect pantallaEntera(QPoint(0, 0), programa->captura().size());
            const QRect destino = principalNormal.isValid() ? principalNormal : pantallaEntera;
            principalNormal = principalNormal.isValid() ? QRect() : g;
            pantalla.xdotool({QStringLiteral("windowmove"), w, QString::number(destino.x()), QString::number(destino.y())});
            pantalla.xdotool({QStringLiteral("windowsize"), w, QString::number(destino.width()),
                              QString::number(destino.height())});
        }
        X11::esperar([&] { return geometriaPrincipal() != g; }, 8000);
        programa->asentar(1000);
        modelo.marcos.clear();
    }

    // A window of the program's own opened and closed again (Esc, or the
    // keys given): the screen changes as it opens and again as it goes.
    void abrirYCerrar(const QStringList& abrir, const QStringList& cerrar, const char* que) {
        const QImage antes = programa->captura();
        for (const QString& t : abrir) {
            programa->tecla(t);
            programa->asentar();
        }
        const bool abierta = esperarCambioGrande(antes, 30000);
        if (!abierta) programa->guardarCaptura(QStringLiteral("paseo-sin-abrir"));
        ASSERT_TRUE(abierta) << que << " did not open";
        programa->asentar(1000);
        const QImage abiertaImg = programa->captura();
        for (const QString& t : cerrar) {
            programa->tecla(t);
            programa->asentar();
        }
        const bool cerrada = esperarCambioGrande(abiertaImg, 8000);
        if (!cerrada) programa->guardarCaptura(QStringLiteral("paseo-sin-cerrar"));
        ASSERT_TRUE(cerrada) << que << " did not close";
    }
    // Abacorvinex, started with F4, takes the keyboard; Archivo › Salir
    // closes it.
    void calculadora() {
        programa->tecla(QStringLiteral("F4"));
        QString suya;
        const bool activa = X11::esperar(
            [&] {
                suya = programa->ventanaActiva();
                return !suya.isEmpty() && suya != programa->principal() &&
                       !programa->titulo(suya).startsWith(QStringLiteral("Kavrelo"));
            },
            20000);
        if (!activa) programa->guardarCaptura(QStringLiteral("paseo-calculadora"));
        ASSERT_TRUE(activa) << "the calculator does not have the keyboard: " << programa->tituloActiva().toStdString();
        programa->asentar(800);
        programa->tecla(QStringLiteral("alt+a"));
        programa->asentar();
        programa->tecla(QStringLiteral("s"));
        X11::esperar([&] { return programa->ventanaActiva() != suya; }, 8000);
    }
    // A day view opened from the active view (its day), then closed by Ctrl+F4.
    void vistaDia() {
        const auto barras = [&] { return programa->areas(qRgb(0x99, 0xB4, 0xD1)).size(); };
        programa->tecla(QStringLiteral("ctrl+d"));
        const bool abierta = X11::esperar([&] { return barras() > 0; }, 20000);
        if (!abierta) programa->guardarCaptura(QStringLiteral("paseo-sin-dia"));
        ASSERT_TRUE(abierta) << "the day view did not open";
        programa->asentar(800);
        programa->tecla(QStringLiteral("ctrl+F4"));
        const bool cerrada = X11::esperar([&] { return barras() == 0; }, 8000);
        if (!cerrada) programa->guardarCaptura(QStringLiteral("paseo-dia-abierto"));
        ASSERT_TRUE(cerrada) << "the day view did not close";
    }
    // The statistics of the active view's period (F6, the dialog accepted),
    // then closed by their Cerrar.
    void estadisticas() {
        const qsizetype cajas = programa->desplegables().size();
        programa->tecla(QStringLiteral("F6"));
        const bool dialogo = programa->esperarOtraActiva().has_value();
        if (!dialogo) programa->guardarCaptura(QStringLiteral("paseo-sin-periodo"));
        ASSERT_TRUE(dialogo) << "F6 showed no dialog";
        programa->asentar();
        programa->teclas({QStringLiteral("alt+n"), QStringLiteral("alt+e"), QStringLiteral("Return")});
        const bool abiertas = X11::esperar([&] { return programa->desplegables().size() > cajas; }, 60000);
        if (!abiertas) programa->guardarCaptura(QStringLiteral("paseo-sin-estadisticas"));
        ASSERT_TRUE(abiertas) << "the statistics did not open";
        programa->asentar(1000);
        programa->tecla(QStringLiteral("alt+c"));
        const bool cerradas = X11::esperar([&] { return programa->desplegables().size() == cajas; }, 8000);
        if (!cerradas) programa->guardarCaptura(QStringLiteral("paseo-estadisticas-abiertas"));
        ASSERT_TRUE(cerradas) << "the statistics did not close";
    }

    // The icons of the minimised views along the bottom of the window area,
    // left to right in the order the views were opened, as the area lines
    // them up (all of one width); none when something covers them.
    std::optional<QList<QRect>> iconos() const {
        const int n = int(modelo.minimizadas.size());
        const QRect area = areaVistas();
        if (n == 0 || !area.isValid()) return std::nullopt;
        const QImage img = programa->captura();
        const auto fondo = [&](int x, int y) {
            return (img.pixel(x, y) & 0xFFFFFF) == (X11::Programa::kColorAreaVistas & 0xFFFFFF);
        };
        const int y = area.bottom() - 6;
        if (fondo(area.left() + 2, y)) return std::nullopt;
        int fin = area.left();
        while (fin <= area.right() && !fondo(fin, y)) ++fin;
        // Nothing above the row of icons, nothing after it.
        const int arriba = area.bottom() - 60;
        if (fin > area.right() || fin - area.left() < 40 * n) return std::nullopt;
        for (int x = area.left(); x < std::min(fin + 40, area.right()); x += 4)
            if (!fondo(x, arriba)) return std::nullopt;
        for (int x = fin; x < std::min(fin + 40, area.right()); x += 2)
            if (!fondo(x, y)) return std::nullopt;
        const int ancho = (fin - area.left()) / n;
        QList<QRect> r;
        for (int i = 0; i < n; ++i) r << QRect(area.left() + i * ancho, y - 8, ancho, 12);
        return r;
    }
    // A minimised view restored by a double click on its icon's title.
    void restaurarIcono(Vista v) {
        const auto i = iconos();
        ASSERT_TRUE(i.has_value()) << "the icons do not show";
        QList<Vista> minimizadas;
        for (Vista m : modelo.creacion)
            if (modelo.minimizadas.contains(m)) minimizadas << m;
        const QRect r = i->at(int(minimizadas.indexOf(v)));
        const QPoint p(r.left() + r.width() * 2 / 5, r.center().y());
        hechos.last() += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
        programa->moverA(p);
        programa->asentar(300);
        programa->dobleClic(p);
        modelo.usar(v);
        X11::esperar([&] { return !celdas().value(v).isEmpty(); }, 8000);
        programa->asentar(800);
    }

    // --- The table.

    // Whether a view's current cell shows on the screen now.
    bool seVe(Vista v) const { return modelo.abierta(v) && !celdas().value(v).isEmpty(); }
    bool enMosaico(Vista v) const { return modelo.marcos.contains(v) && !modelo.minimizadas.contains(v); }

    static const QList<Paso>& pasos() {
        using V = std::optional<Vista>;
        static const QList<Paso> t = {
            {"abrir", true, [](PaseoX11&, V) { return true; }, [](PaseoX11& p, V v) { p.abrir(*v); }},
            // The active view's own menu leaves its own entry disabled.
            {"formularios", true, [](PaseoX11& p, V v) { return p.modelo.activa() != v; },
             [](PaseoX11& p, V v) { p.abrir(*v, true); }},
            {"dia", false, [](PaseoX11& p, V) { return p.modelo.activa().has_value(); },
             [](PaseoX11& p, V) { p.vistaDia(); }},
            {"icono", true,
             [](PaseoX11& p, V v) { return p.modelo.minimizadas.contains(*v) && p.iconos().has_value(); },
             [](PaseoX11& p, V v) { p.restaurarIcono(*v); }},
            {"ventana", true, [](PaseoX11& p, V v) { return p.modelo.abierta(*v); },
             [](PaseoX11& p, V v) { p.ventanaN(*v); }},
            {"celda", true, [](PaseoX11& p, V v) { return p.seVe(*v); }, [](PaseoX11& p, V v) { p.clicCelda(*v); }},
            {"titulo", true, [](PaseoX11& p, V v) { return p.enMosaico(*v); },
             [](PaseoX11& p, V v) { p.clicTitulo(*v); }},
            {"cerrar", true, [](PaseoX11& p, V v) { return p.enMosaico(*v); },
             [](PaseoX11& p, V v) { p.cerrarBoton(*v); }},
            {"minimizar", true, [](PaseoX11& p, V v) { return p.enMosaico(*v); },
             [](PaseoX11& p, V v) { p.minimizarBoton(*v); }},
            {"maximizar", true, [](PaseoX11& p, V v) { return p.enMosaico(*v); },
             [](PaseoX11& p, V v) { p.maximizarBoton(*v); }},
            {"ctrl+tab", false, [](PaseoX11& p, V) { return p.modelo.activa().has_value(); },
             [](PaseoX11& p, V) {
                 p.programa->tecla(QStringLiteral("ctrl+Tab"));
                 p.siguienteLibre = true;
             }},
            {"ctrl+f4", false, [](PaseoX11& p, V) { return p.modelo.activa().has_value(); },
             [](PaseoX11& p, V) {
                 const Vista a = *p.modelo.activa();
                 p.programa->tecla(QStringLiteral("ctrl+F4"));
                 p.modelo.cerrar(a);
                 X11::esperar([&] { return p.celdas().value(a).isEmpty(); }, 8000);
             }},
            {"cascada", false, [](PaseoX11& p, V) { return p.modelo.visibles() > 0; },
             [](PaseoX11& p, V) { p.cascada(); }},
            {"mosaico", false, [](PaseoX11& p, V) { return p.modelo.visibles() > 0; },
             [](PaseoX11& p, V) { p.mosaico(); }},
            // Only with columns as wide as the views' frames get: a
            // narrower one leaves a frame over the next column or past the
            // area's edge, its current cell out of sight.
            {"mosaico-v", false, [](PaseoX11& p, V) { return p.modelo.visibles() > 0 && p.columnasAnchas(); },
             [](PaseoX11& p, V) { p.mosaico(false); }},
            {"rehusado", true,
             // Typed in the monthly or the annual grid, whose every cell
             // takes a shift type's code (the weekly grid has hours too).
             [](PaseoX11& p, V v) {
                 const auto a = p.modelo.activa();
                 return a && *a != Vista::Semanal && *a != *v && p.seVe(*a) && p.seVe(*v);
             },
             [](PaseoX11& p, V v) { p.rehusadoYClic(*v); }},
            // The buttons of a maximised view in the menu bar.
            {"cerrar-max", false, [](PaseoX11& p, V) { return p.modelo.activa() && p.maximizadaArriba(); },
             [](PaseoX11& p, V) { p.cerrarMaximizada(); }},
            {"minimizar-max", false, [](PaseoX11& p, V) { return p.modelo.activa() && p.maximizadaArriba(); },
             [](PaseoX11& p, V) { p.minimizarMaximizada(); }},
            {"restaurar-max", false, [](PaseoX11& p, V) { return p.modelo.activa() && p.maximizadaArriba(); },
             [](PaseoX11& p, V) { p.restaurarMaximizada(); }},
            // Windows of the program's own, opened and closed.
            {"ayuda", false, [](PaseoX11&, V) { return true; }, [](PaseoX11& p, V) { p.ayuda(); }},
            {"propiedades", false, [](PaseoX11&, V) { return true; },
             [](PaseoX11& p, V) { p.abrirYCerrar({QStringLiteral("F3")}, {QStringLiteral("Escape")}, "Propiedades"); }},
            {"festivos", false, [](PaseoX11&, V) { return true; },
             [](PaseoX11& p, V) {
                 p.abrirYCerrar({QStringLiteral("alt+h"), QStringLiteral("f")}, {QStringLiteral("Escape")}, "Festivos");
             }},
            {"ficha", false, [](PaseoX11&, V) { return true; },
             [](PaseoX11& p, V) {
                 p.abrirYCerrar({QStringLiteral("ctrl+e")}, {QStringLiteral("ctrl+F4")}, "the employee card");
             }},
            {"calculadora", false, [](PaseoX11&, V) { return true; }, [](PaseoX11& p, V) { p.calculadora(); }},
            {"estadisticas", false, [](PaseoX11& p, V) { return p.modelo.activa().has_value(); },
             [](PaseoX11& p, V) { p.estadisticas(); }},
            {"principal", false, [](PaseoX11&, V) { return true; }, [](PaseoX11& p, V) { p.maximizarPrincipal(); }},
        };
        return t;
    }

    // A walk of `n` steps drawn from a seed.
    void pasear(quint32 semilla, int n) {
        partesInicio = partes();
        arrancarPaseo();
        if (fallo()) return;
        QRandomGenerator azar(semilla);
        // Steps left out of the walk (their names, separated by commas):
        // one whose fault is known, while the walk looks for others.
        const QStringList sin = qEnvironmentVariable("KAVRELO_PASEO_SIN").split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < n; ++i) {
            // The steps that can be taken now, each on each view it may act on.
            QList<std::pair<const Paso*, std::optional<Vista>>> posibles;
            for (const Paso& p : pasos()) {
                if (sin.contains(QLatin1String(p.nombre))) continue;
                if (!p.conVista) {
                    if (p.posible(*this, std::nullopt)) posibles.append({&p, std::nullopt});
                    continue;
                }
                for (Vista v : kVistas)
                    if (p.posible(*this, v)) posibles.append({&p, v});
            }
            ASSERT_FALSE(posibles.isEmpty());
            const auto& [p, v] = posibles[int(azar.bounded(quint32(posibles.size())))];
            dar(*p, v, semilla);
            if (fallo()) return;
        }
    }
    // A fixed list of steps, each "name" or "name View".
    void recorrer(const QStringList& lista) {
        partesInicio = partes();
        arrancarPaseo();
        if (fallo()) return;
        for (const QString& paso : lista) {
            const QString n = paso.section(QLatin1Char(' '), 0, 0);
            const auto v = vistaLlamada(paso.section(QLatin1Char(' '), 1, 1));
            const auto it = std::find_if(pasos().begin(), pasos().end(),
                                         [&](const Paso& p) { return QLatin1String(p.nombre) == n; });
            ASSERT_NE(it, pasos().end()) << paso.toStdString();
            ASSERT_EQ(it->conVista, v.has_value()) << paso.toStdString();
            ASSERT_TRUE(it->posible(*this, v)) << "the step cannot be taken: " << paso.toStdString() << "\n"
                                               << traza(std::nullopt);
            dar(*it, v, std::nullopt);
            if (fallo()) return;
        }
    }
};

int entorno(const char* nombre, int porDefecto) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(nombre, &ok);
    return ok && n > 0 ? n : porDefecto;
}

class PaseoGestor : public PaseoX11, public ::testing::WithParamInterface<X11::Pantalla::Gestor> {
protected:
    PaseoGestor() : PaseoX11(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Pantallas, PaseoGestor,
                         ::testing::Values(X11::Pantalla::Gestor::Openbox, X11::Pantalla::Gestor::Ninguno),
                         [](const ::testing::TestParamInfo<X11::Pantalla::Gestor>& i) {
                             return i.param == X11::Pantalla::Gestor::Openbox ? "Openbox" : "SinGestor";
                         });

// A few short walks from fixed seeds (more and longer ones by the
// environment); the figures go to the test's output.
TEST_P(PaseoGestor, ARandomWalkKeepsOneActiveViewWithTheKeyboard) {
    if (qEnvironmentVariableIsSet("KAVRELO_PASEO_RECORRER")) {
        // A failing walk's steps, as its trace prints them, walked again.
        recorrer(qEnvironmentVariable("KAVRELO_PASEO_RECORRER").split(QLatin1Char(','), Qt::SkipEmptyParts));
        return;
    }
    const int semillas = entorno("KAVRELO_PASEO_SEMILLAS", 2);
    const int pasosCada = entorno("KAVRELO_PASEO_PASOS", 10);
    const quint32 primera = quint32(entorno("KAVRELO_PASEO_SEMILLA", 1));
    int dados = 0, fallidas = 0;
    for (int i = 0; i < semillas; ++i) {
        const quint32 semilla = primera + quint32(i);
        pasear(semilla, pasosCada);
        dados += int(hechos.size());
        std::printf("PASEO seed=%u: %s\n", semilla, hechos.join(QStringLiteral(", ")).toUtf8().constData());
        // A failing walk counted; the next seed walks on a program started anew.
        if (fallo()) ++fallidas;
    }
    std::printf("PASEO walks=%d steps=%d checks=%d deleted=%d emptied-cells=%d typed=%d failed-walks=%d\n", semillas,
                dados, comprobaciones, borrados, vacias, escritos, fallidas);
}


// Walks found failing once, kept as they were (on the program before the
// activation followed the window used last, closed a view by Ctrl+F4, gave
// a maximised view's grid the keyboard and kept the active view's control
// through Cascada, Mosaico and a maximised view restored).
class PaseoFijo : public PaseoGestor {};
INSTANTIATE_TEST_SUITE_P(Pantallas, PaseoFijo,
                         ::testing::Values(X11::Pantalla::Gestor::Openbox, X11::Pantalla::Gestor::Ninguno),
                         [](const ::testing::TestParamInfo<X11::Pantalla::Gestor>& i) {
                             return i.param == X11::Pantalla::Gestor::Openbox ? "Openbox" : "SinGestor";
                         });

// The close box of a view behind the active one: the active one stays
// active, with the keyboard.
TEST_P(PaseoFijo, ClosingAViewBehindTheActiveOne) {
    recorrer({QStringLiteral("abrir Semanal"), QStringLiteral("abrir Anual"), QStringLiteral("mosaico"),
              QStringLiteral("cerrar Semanal")});
}

// The monthly grid maximised, the weekly one opened over it, then Ctrl+Tab
// back to the monthly grid: its grid has the keyboard, not its department
// list.
TEST_P(PaseoFijo, CtrlTabBetweenMaximisedViews) {
    recorrer({QStringLiteral("mosaico"), QStringLiteral("maximizar Horarios"), QStringLiteral("abrir Semanal"),
              QStringLiteral("ctrl+tab")});
}

// The buttons a maximised view shows in the menu bar: the annual grid
// closed there, the weekly one restored, then maximised again and the annual
// grid minimised there; each time the view used before has the keyboard.
TEST_P(PaseoFijo, TheMaximisedViewsButtonsInTheMenuBar) {
    recorrer({QStringLiteral("mosaico"), QStringLiteral("maximizar Horarios"), QStringLiteral("abrir Semanal"),
              QStringLiteral("abrir Anual"), QStringLiteral("cerrar-max"), QStringLiteral("restaurar-max"),
              QStringLiteral("mosaico"), QStringLiteral("maximizar Semanal"), QStringLiteral("abrir Anual"),
              QStringLiteral("minimizar-max")});
}

// Cascada over maximised views brings them back to their size: the active
// weekly grid stays on top with its grid under the keyboard, not its
// department list (seed 1002 of the long walk with a window manager).
TEST_P(PaseoFijo, CascadeOverMaximisedViewsKeepsTheGridWithTheKeyboard) {
    recorrer({QStringLiteral("mosaico"), QStringLiteral("maximizar Horarios"), QStringLiteral("abrir Semanal"),
              QStringLiteral("cascada")});
}

// The maximised monthly grid brought back to its size by the restore button
// in the menu bar: its grid keeps the keyboard, not its department list
// (seed 1005 of the long walk with a window manager).
TEST_P(PaseoFijo, RestoringTheMaximisedViewKeepsTheGridWithTheKeyboard) {
    recorrer({QStringLiteral("mosaico"), QStringLiteral("maximizar Horarios"), QStringLiteral("abrir Anual"),
              QStringLiteral("ventana Horarios"), QStringLiteral("restaurar-max")});
}

// Ctrl+F4 on the one view open: it closes, and no view is left to take
// the keys (seed 2 of the walk with a window manager).
TEST_P(PaseoFijo, CtrlF4ClosesTheOneView) { recorrer({QStringLiteral("ctrl+f4")}); }

// Ctrl+F4 after the annual grid was opened and laid out: the annual grid
// closes and the monthly one has the keyboard (seed 1).
TEST_P(PaseoFijo, CtrlF4ClosesTheActiveViewAfterCascade) {
    recorrer({QStringLiteral("abrir Anual"), QStringLiteral("ctrl+tab"), QStringLiteral("cascada"),
              QStringLiteral("cascada"), QStringLiteral("ctrl+f4")});
}

} // namespace
