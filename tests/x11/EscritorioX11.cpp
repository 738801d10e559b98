/*
 * Runs the real program on a virtual X server of its own and works it as a user would, with keys
 * and mouse sent through xdotool and the screen read back as an image. Pantalla starts Xvfb and,
 * if asked, openbox; Programa then lays out a throwaway home folder, company copy, settings and
 * colour-coding style sheet, and arrancar() launches the program on them and records its main
 * window. After that, input goes out through xdotool, asentar() waits for the drawing to stop, and
 * areas() finds controls in the capture by the colours the style sheet gave them. What was stored
 * is checked apart from the screen, through a read-only connection to the company file.
 */
#include "EscritorioX11.h"

#include "EntornoPrueba.h"
#include "platform/DbError.h"
#include "platform/DiaNumero.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>

namespace X11 {

namespace {

// What a program run on the display may take at most.
constexpr int kOrdenMs = 20000;

// The selection colours on the test's screens: the program is started with
// a style sheet that gives every table and every list its own colour, found
// nowhere else on its windows.
const QRgb kColorSeleccion = qRgb(255, 0, 255);
const QRgb kColorSeleccionLista = qRgb(0, 255, 255);
// And the controls that drop something down: the day calendars' buttons and
// the statistics' department box.
const QRgb kColorDesplegar = qRgb(0, 255, 0);
// And the shift entry's first absence box.
const QRgb kColorAusencia = qRgb(255, 128, 0);
// And the "Cancelar" buttons of the dialogs.
const QRgb kColorCancelar = qRgb(128, 0, 255);

// The program built beside the tests, or another build of it named by
// KAVRELO_PROGRAMA (a scenario run against an earlier program).
QString rutaPrograma() { return qEnvironmentVariable("KAVRELO_PROGRAMA", QStringLiteral(KAVRELO_PROGRAMA)); }

} // namespace

// The condition is tested before the deadline, so it runs at least once even with `ms` at 0, and
// once more after the sleep in which the time ran out. The deadline does not interrupt a condition
// that is itself slow: the wait can overrun by as long as one call takes.
bool esperar(const std::function<bool()>& condicion, int ms) {
    QDeadlineTimer fin(ms);
    for (;;) {
        if (condicion()) return true;
        if (fin.hasExpired()) return false;
        QThread::msleep(40);
    }
}

// ---------------------------------------------------------------- display

Pantalla::Pantalla(Gestor gestor) : gestor_(gestor) {
    // The server writes the display number it chose on the descriptor given.
    servidor_.setProgram(QStringLiteral("Xvfb"));
    // Descriptor 1 is standard output, which is where the number is read below. -fbdir makes the
    // server keep its screen in a file inside marco_, the one captura() reads, and -noreset stops
    // it from resetting when its last client leaves, as short-lived xdotool runs do.
    servidor_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-fbdir"),
                            marco_.path(), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            QStringLiteral("-noreset")});
    // Only the display number may reach the output that is parsed, so the server's messages are
    // kept out of it.
    servidor_.setProcessChannelMode(QProcess::SeparateChannels);
    servidor_.setStandardErrorFile(QProcess::nullDevice());
    servidor_.start();
    if (!servidor_.waitForStarted(kOrdenMs)) {
        error_ = QStringLiteral("Xvfb no arranca");
        return;
    }
    QByteArray salida;
    // The number may arrive in pieces, so it counts as complete only at its newline: "1" followed
    // by "2\n" is display 12, not 1. A server that dies also ends the wait, and whatever it wrote
    // is then judged by the conversion below.
    if (!esperar([&] {
            servidor_.waitForReadyRead(50);
            salida += servidor_.readAllStandardOutput();
            return salida.contains('\n') || servidor_.state() != QProcess::Running;
        })) {
        error_ = QStringLiteral("Xvfb no dice su pantalla");
        return;
    }
    bool ok = false;
    const int numero = salida.trimmed().toInt(&ok);
    if (!ok) {
        error_ = QStringLiteral("Xvfb: ") + QString::fromUtf8(salida);
        return;
    }
    display_ = QStringLiteral(":%1").arg(numero);

    // With no window manager the server alone is enough, and ventanaConTeclado() asks for the
    // input focus instead of the active window.
    if (gestor_ == Gestor::Ninguno) {
        lista_ = true;
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    openbox_.setProcessEnvironment(env);
    openbox_.setProgram(QStringLiteral("openbox"));
    openbox_.setArguments({QStringLiteral("--sm-disable")});
    openbox_.setStandardOutputFile(QProcess::nullDevice());
    openbox_.setStandardErrorFile(QProcess::nullDevice());
    openbox_.start();
    if (!openbox_.waitForStarted(kOrdenMs)) {
        error_ = QStringLiteral("openbox no arranca");
        return;
    }
    // The window manager is up once it keeps the current desktop on the root window.
    if (!esperar([&] {
            // Before the manager has set that property xdotool fails, so its exit result is the
            // test and the desktop number itself is not used.
            bool bien = false;
            xdotool({QStringLiteral("get_desktop")}, &bien);
            return bien;
        })) {
        error_ = QStringLiteral("openbox no gestiona la pantalla");
        return;
    }
    // Reached only when both the server and the manager answer; each earlier failure returns with
    // error_ set instead.
    lista_ = true;
}

// The window manager goes first because it is a client of the server. Each process gets 5 seconds
// to end by itself before it is killed, so a stuck one holds up the end of a test by about 10
// seconds at most.
Pantalla::~Pantalla() {
    for (QProcess* p : {&openbox_, &servidor_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

QString Pantalla::ventanaConTeclado() const {
    bool ok = false;
    const QString w = QString::fromUtf8(conGestor() ? xdotool({QStringLiteral("getactivewindow")}, &ok)
                                                    : xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}, &ok))
                          .trimmed();
    // With no window manager the focus may be the root window or none at all.
    if (!ok || w.isEmpty() || w == QLatin1String("0") || w == QLatin1String("1")) return {};
    return w;
}

// Reads the screen straight from the server's frame buffer file, with no X request. A file that
// cannot be opened or does not hold what its header announces gives a null image, in which areas()
// finds nothing.
QImage Pantalla::captura() const {
    // An XWD file: a header of big-endian 32-bit words, the colour map, then
    // the pixels; 24-bit screens keep 32 bits a pixel, in the server's order.
    QFile f(marco_.filePath(QStringLiteral("Xvfb_screen0")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray datos = f.readAll();
    // A word beyond the end of the data reads as 0, so a file cut short inside its header fails
    // the checks below instead of being read out of bounds.
    const auto palabra = [&](int i) -> quint32 {
        if (datos.size() < 4 * (i + 1)) return 0;
        const auto* b = reinterpret_cast<const uchar*>(datos.constData()) + 4 * i;
        return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
    };
    const quint32 cabecera = palabra(0), ancho = palabra(4), alto = palabra(5), orden = palabra(7),
                  bits = palabra(11), linea = palabra(12), colores = palabra(19);
    // The pixels follow the header and a colour map of 12 bytes an entry: with 256 entries they
    // begin 3072 bytes after the header.
    const qint64 pixeles = qint64(cabecera) + qint64(colores) * 12;
    // The sizes are multiplied in 64 bits so that a wrong header cannot wrap round and pass. A
    // 1280x1024 screen at 5120 bytes a line needs 5,242,880 bytes after the colour map.
    if (bits != 32 || ancho == 0 || alto == 0 || pixeles + qint64(linea) * alto > datos.size()) return {};
    QImage r(int(ancho), int(alto), QImage::Format_RGB32);
    const auto* origen = reinterpret_cast<const uchar*>(datos.constData()) + pixeles;
    for (quint32 y = 0; y < alto; ++y) {
        // Rows are found by the header's bytes per line, not by width times 4, since a row may
        // carry padding.
        const uchar* o = origen + qint64(linea) * y;
        auto* d = reinterpret_cast<QRgb*>(r.scanLine(int(y)));
        // Byte order 0 means least significant byte first, so the bytes of a pixel come as blue,
        // green, red, unused; otherwise they come as unused, red, green, blue.
        for (quint32 x = 0; x < ancho; ++x, o += 4)
            d[x] = orden == 0 ? qRgb(o[2], o[1], o[0]) : qRgb(o[1], o[2], o[3]);
    }
    return r;
}

// Blocks until the command ends, with separate limits of 20 seconds for starting and for
// finishing. `ok` may be null; when given, it is true only for a normal exit with code 0. Output
// is returned even after a failure, so a caller that must tell the two apart has to look at `ok`.
QByteArray Pantalla::ejecutar(const QString& programa, const QStringList& argumentos, bool* ok) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programa, argumentos);
    const bool terminado = p.waitForStarted(kOrdenMs) && p.waitForFinished(kOrdenMs);
    if (!terminado) p.kill();
    if (ok) *ok = terminado && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAllStandardOutput();
}

// Every folder the program could take from the user's session is pointed inside `home`, so a test
// neither reads nor changes the real settings. The platform is forced to xcb whatever the test
// process itself runs on, and an inherited scale factor is dropped because it would change the
// size of the windows on a screen of fixed size.
QProcessEnvironment entornoPrograma(const Pantalla& pantalla, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), pantalla.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Documentos"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    return env;
}

// ---------------------------------------------------------------- another program

OtraVentana::OtraVentana(const Pantalla& pantalla, const QPoint& donde) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), pantalla.display());
    proceso_.setProcessEnvironment(env);
    proceso_.setStandardOutputFile(QProcess::nullDevice());
    proceso_.setStandardErrorFile(QProcess::nullDevice());
    // xev: a plain window that takes the keyboard, nothing in it to press.
    proceso_.start(QStringLiteral("xev"), {QStringLiteral("-geometry"),
                                           QStringLiteral("200x80+%1+%2").arg(donde.x()).arg(donde.y())});
    proceso_.waitForStarted(kOrdenMs);
}

OtraVentana::~OtraVentana() {
    if (proceso_.state() == QProcess::NotRunning) return;
    proceso_.kill();
    proceso_.waitForFinished(5000);
}

// ---------------------------------------------------------------- program

Programa::Programa(Pantalla& pantalla, const Ajustes& ajustes, const std::function<void(Database&)>& preparar)
    : pantalla_(pantalla), carpeta_(EntornoPrueba::carpetaPrueba()) {
    // All the files are made here, before the program exists; arrancar() only launches it. Changes
    // to the settings or the company that must be seen at start-up therefore belong between the
    // two.
    const QDir raiz(carpeta_);
    for (const char* d : {"home/.config/Kavrelo", "home/.local/share", "home/.cache", "home/Documentos",
                          "home/runtime"})
        raiz.mkpath(QLatin1String(d));
    // The runtime folder must belong to the user alone, as the XDG rules ask and Qt checks.
    QFile::setPermissions(raiz.filePath(QStringLiteral("home/runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The sample company delivered beside the program.
    empresa_ = raiz.filePath(QStringLiteral("Ejemplo.kvn"));
    // The copy takes over the permissions of its source, which may be read-only once installed, so
    // write access is given explicitly afterwards.
    QFile::copy(QFileInfo(rutaPrograma()).absolutePath() + QStringLiteral("/Ejemplo.kvn"), empresa_);
    QFile::setPermissions(empresa_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // The block closes this writing connection before the program can open the same file.
        // `preparar` runs last, so it sees the first day already set and may replace it.
        Database db(empresa_);
        if (!ajustes.primerDia.isEmpty()) {
            Statement s = db.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 1");
            s.bindAll(ajustes.primerDia).exec();
        }
        if (preparar) preparar(db);
    }

    // A user who has run the program before, whose last company is that copy.
    QSettings s(raiz.filePath(QStringLiteral("home/.config/Kavrelo/Kavrelo.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("contExe"), 1);
    s.setValue(QStringLiteral("General/Empresa"), empresa_);
    s.setValue(QStringLiteral("Opciones/FrmInicio"), ajustes.vistaInicio);
    s.setValue(QStringLiteral("Opciones/MostrarTips"), 0);
    // Another process reads this file, so it has to be on disk before arrancar().
    s.sync();

    // Each test colour is tied to a control by its object name or class, and the tests find the
    // control by that colour. A renamed control, or a colour used for something else on the same
    // window, breaks the search without any error here. The two templates number their
    // placeholders separately, each from %1.
    QFile estilo(raiz.filePath(QStringLiteral("seleccion.qss")));
    if (estilo.open(QIODevice::WriteOnly))
        estilo.write(QStringLiteral("QTableView { selection-background-color: %1; }\n"
                                    "QListView, #frmTiposFiltrados QTreeView { selection-background-color: %2; }\n"
                                    "QToolButton#Command1, CajaFecha QToolButton, CampoFecha QToolButton { background-color: %3; }\n"
                                    "QPushButton#cmdCancel { background-color: %5; border: 1px solid black; }\n"
                                    "QComboBox#CmbDptos, QComboBox#cmbIncidencias { background-color: %3; border: 1px solid black; }\n"
                                    "#IntroducirHorarios QCheckBox#Check1_0 { background-color: %4; }\n"
                                    "QMdiArea { qproperty-background: %6; }\n"
                                    "QToolButton#qt_toolbar_ext_button { background-color: %7; }\n"
                                    "QToolButton#RevisarPuestos { background-color: %8; }")
                         .arg(QColor(kColorSeleccion).name(), QColor(kColorSeleccionLista).name(),
                              QColor(kColorDesplegar).name(), QColor(kColorAusencia).name(),
                              QColor(kColorCancelar).name(), QColor(kColorAreaVistas).name(),
                              QColor(kColorMasBotones).name(), QColor(kColorPuestos).name())
                         .toUtf8());
    // The boxes some scenarios type in, each in a colour of its own.
    if (estilo.isOpen())
        estilo.write(QStringLiteral("\n#IntroducirHorarios QComboBox, #IntroducirHorarios QComboBox QLineEdit"
                                    " { background-color: %1; }\n"
                                    "#frmTiposFiltrados QComboBox { background-color: %2; border: 1px solid black; }\n"
                                    "#frmDetallesEmpleados QLineEdit#Nombre { background-color: %3; }\n"
                                    "#frmDetallesEmpleados QLineEdit#Apodo { background-color: %4; }\n"
                                    "QToolButton#CmdDesde, QToolButton#CmdHasta { background-color: %5; }\n"
                                    "#frmDetallesEmpleados QToolButton#Ordenar { background-color: %6; }\n"
                                    "#frmDetallesEmpleados QToolButton#Primero { background-color: %7; border: 1px solid black; }\n"
                                    "#frmDetallesEmpleados QTableView { background-color: %8; }")
                         .arg(QColor(kColorDptoTurno).name(), QColor(kColorDesplegar).name(),
                              QColor(kColorNombreFicha).name(), QColor(kColorApodoFicha).name(),
                              QColor(kColorFlechaPeriodo).name(), QColor(kColorOrdenarFicha).name(),
                              QColor(kColorPrimeroFicha).name(), QColor(kColorCursosFicha).name())
                         .toUtf8());
    // The scenario's own rules go last so that they win over the ones above of equal specificity.
    if (estilo.isOpen() && !ajustes.estilo.isEmpty()) estilo.write("\n" + ajustes.estilo.toUtf8());
}

// The reading connection is closed before the program is killed. The program gets no chance to
// save or ask anything here; a test that cares about a normal exit has to bring it about first and
// wait with esperarFin().
Programa::~Programa() {
    lectura_.reset();
    if (proceso_.state() != QProcess::NotRunning) {
        proceso_.kill();
        proceso_.waitForFinished(5000);
    }
}

// Starts the program and returns once one of its windows has the keyboard and the screen is still.
// Its output goes to files in the test's folder, where it can be read after a failure.
bool Programa::arrancar() {
    proceso_.setProcessEnvironment(entornoPrograma(pantalla_, carpeta_ + QStringLiteral("/home")));
    proceso_.setWorkingDirectory(carpeta_);
    proceso_.setStandardOutputFile(carpeta_ + QStringLiteral("/salida.txt"));
    proceso_.setStandardErrorFile(carpeta_ + QStringLiteral("/errores.txt"));
    proceso_.start(rutaPrograma(),
                   {QStringLiteral("-stylesheet"), carpeta_ + QStringLiteral("/seleccion.qss")});
    if (!proceso_.waitForStarted(kOrdenMs)) {
        error_ = QStringLiteral("el programa no arranca");
        return false;
    }
    const QString pid = QString::number(proceso_.processId());
    // Having the keyboard is not enough: the window must carry this process's id, since another
    // client, such as an OtraVentana, may hold it. The first window that passes is kept as
    // principal_, the one esperarOtraActiva() then leaves out.
    const bool activa = esperar([&] {
        if (proceso_.state() != QProcess::Running) return false;
        const QString w = pantalla_.ventanaConTeclado();
        if (w.isEmpty()) return false;
        const QString suyo =
            QString::fromUtf8(pantalla_.xdotool({QStringLiteral("getwindowpid"), w})).trimmed();
        if (suyo != pid) return false;
        principal_ = w;
        return true;
    });
    if (!activa) {
        error_ = QStringLiteral("la ventana principal no llega a estar activa");
        return false;
    }
    asentar();
    return true;
}

bool Programa::esperarFin(int ms) {
    // waitForFinished() returns false for a process that has already ended, so that case is
    // answered first.
    if (proceso_.state() == QProcess::NotRunning) return true;
    return proceso_.waitForFinished(ms);
}

// All the keys go in one xdotool run, in order and 40 ms apart, without waiting for the program to
// react in between. Keys meant for a window that an earlier key opens need a wait before them.
void Programa::teclas(const QStringList& nombres) {
    pantalla_.xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + nombres);
}

// At 40 ms a character, a path of 100 characters takes about 4 seconds, and the call does not
// return before that.
void Programa::escribir(const QString& texto) {
    pantalla_.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), texto});
}

void Programa::moverA(const QPoint& p) {
    pantalla_.xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

void Programa::pulsar(int boton) {
    pantalla_.xdotool({QStringLiteral("mousedown"), QString::number(boton)});
}

void Programa::soltar(int boton) {
    pantalla_.xdotool({QStringLiteral("mouseup"), QString::number(boton)});
}

// The pointer travels in six steps because a drag is recognised from movement with the button
// held, not from a jump. From (100,100) to (160,130) the third step is at (130,115). Multiplying
// before dividing puts the sixth exactly on `hasta`. The wait before the release lets the program
// react to the pointer being over the target.
void Programa::arrastrar(const QPoint& desde, const QPoint& hasta) {
    moverA(desde);
    pulsar(1);
    for (int paso = 1; paso <= 6; ++paso) {
        moverA(desde + (hasta - desde) * paso / 6);
        QThread::msleep(40);
    }
    asentar();
    soltar(1);
    asentar();
}

void Programa::clic(const QPoint& p, int boton) {
    moverA(p);
    pantalla_.xdotool({QStringLiteral("click"), QString::number(boton)});
}

void Programa::dobleClic(const QPoint& p) {
    moverA(p);
    // Both clicks come from one xdotool run, 80 ms apart; two separate runs would add the start-up
    // time of a process between them and might be taken as two single clicks.
    pantalla_.xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

QString Programa::ventanaActiva() const {
    return pantalla_.ventanaConTeclado();
}

QString Programa::tituloActiva() const {
    const QString w = ventanaActiva();
    if (w.isEmpty()) return {};
    return QString::fromUtf8(pantalla_.xdotool({QStringLiteral("getwindowname"), w})).trimmed();
}

// Waits for a window of the program other than the main one to take the keyboard, and gives its
// title. An empty title is still a window found; only nullopt means that none came. It needs
// principal_, so arrancar() must have succeeded.
std::optional<QString> Programa::esperarOtraActiva(int ms) {
    const QString pid = QString::number(proceso_.processId());
    QString titulo;
    const bool hay = esperar(
        [&] {
            const QString w = ventanaActiva();
            if (w.isEmpty() || w == principal_) return false;
            if (QString::fromUtf8(pantalla_.xdotool({QStringLiteral("getwindowpid"), w})).trimmed() != pid)
                return false;
            titulo = QString::fromUtf8(pantalla_.xdotool({QStringLiteral("getwindowname"), w})).trimmed();
            return true;
        },
        ms);
    if (!hay) return std::nullopt;
    asentar();
    return titulo;
}

bool Programa::esperarPrincipalActiva(int ms) {
    if (!esperar([&] { return principalActiva(); }, ms)) return false;
    asentar();
    return true;
}

// xdotool reads `titulo` as a regular expression, so the parentheses in "Kavrelo (caso)" would
// have to be escaped to match themselves. The ids come back in decimal, one a line, and no match
// gives an empty list.
QStringList Programa::ventanas(const QString& titulo) const {
    const QString salida = QString::fromUtf8(pantalla_.xdotool(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
         QString::number(proceso_.processId()), QStringLiteral("--name"), titulo}));
    return salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The window manager keeps this list from the bottom window to the top one, so the last id is the
// window in front. xprop writes hexadecimal and xdotool decimal, hence the conversion: 0x1a00007
// becomes 27262983, which can be compared with the ids from ventanas(). With no manager the
// property is missing and the list is empty.
QStringList Programa::apilamiento() const {
    const QString salida = QString::fromUtf8(
        pantalla_.ejecutar(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
    QStringList r;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(salida); it.hasNext();) {
        bool ok = false;
        const qulonglong id = it.next().captured().toULongLong(&ok, 16);
        if (ok) r << QString::number(id);
    }
    return r;
}

QString Programa::titulo(const QString& ventana) const {
    return QString::fromUtf8(pantalla_.xdotool({QStringLiteral("getwindowname"), ventana})).trimmed();
}

namespace {

// How long the screen must stand still before the program counts as having
// drawn what it was sent: longer on a machine busier than its cores, where
// the program may not have had its turn yet.
int quietaMs() {
    constexpr int kBaseMs = 400, kMaximoMs = 1200;
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return kBaseMs;
    const double carga = f.readLine().split(' ').value(0).toDouble();
    const double nucleos = std::max(1, QThread::idealThreadCount());
    // On 8 cores, a load of 4 gives 200 and is raised to 400 ms, a load of 12 gives 600 ms, and a
    // load of 40 gives 2000 and is cut to 1200 ms.
    return std::clamp(int(kBaseMs * carga / nucleos), kBaseMs, kMaximoMs);
}

} // namespace

void Programa::asentar(int ms) {
    // The screen standing still for a while: the program has drawn what it
    // was sent. At most `ms`, and never less than that while.
    const int kQuietaMs = quietaMs();
    // The limit is kept at least 50 ms above the quiet time, or a small `ms` would end the wait
    // before stillness could be seen: with `ms` at 0 and a quiet time of 400 the limit is 450.
    QDeadlineTimer fin(std::max(ms, kQuietaMs + 50));
    QImage antes = captura();
    QElapsedTimer quieta;
    quieta.start();
    for (;;) {
        QThread::msleep(50);
        QImage ahora = captura();
        // One changed pixel anywhere on the screen, not just in the program's windows, starts the
        // quiet time again.
        if (ahora != antes) {
            antes = std::move(ahora);
            quieta.restart();
        } else if (quieta.elapsed() >= kQuietaMs) {
            return;
        }
        // A screen that never stops changing ends the wait here without an error, so a caller
        // cannot take the return as proof of stillness.
        if (fin.hasExpired()) return;
    }
}

QImage Programa::captura() const { return pantalla_.captura(); }

QString Programa::guardarCaptura(const QString& nombre) const {
    // KAVRELO_CAPTURAS names a folder for the pictures; without it they go into the test's own
    // folder.
    const QString ruta = (qEnvironmentVariableIsSet("KAVRELO_CAPTURAS") ? qEnvironmentVariable("KAVRELO_CAPTURAS") : carpeta_) +
                         QLatin1Char('/') + nombre + QStringLiteral(".png");
    captura().save(ruta);
    return ruta;
}

QList<QRect> Programa::selecciones(bool listas) const {
    return areas(listas ? kColorSeleccionLista : kColorSeleccion);
}

QList<QRect> Programa::desplegables() const { return areas(kColorDesplegar); }

QList<QRect> Programa::casillasAusencia() const { return areas(kColorAusencia); }

QList<QRect> Programa::botonesCancelar() const { return areas(kColorCancelar); }

// Finds the connected patches of one exact colour and gives the bounding box of each. They come in
// the order in which their first pixel is met, row by row from the top, so front() is the one that
// starts highest on the screen.
QList<QRect> Programa::areas(const QImage& img, QRgb color) {
    const int w = img.width(), h = img.height();
    std::vector<char> visto(std::size_t(w) * std::size_t(h), 0);
    const auto marcado = [&](int x, int y) {
        // The top byte of a pixel carries no colour and is masked off on both sides, so it cannot
        // spoil the comparison.
        return (reinterpret_cast<const QRgb*>(img.constScanLine(y))[x] & 0xFFFFFF) == (color & 0xFFFFFF);
    };
    QList<QRect> areas;
    std::vector<QPoint> pila;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (visto[std::size_t(y) * w + x] || !marcado(x, y)) continue;
            // One area: the pixels of that colour joined to this one.
            QRect r(x, y, 1, 1);
            pila.assign(1, QPoint(x, y));
            // A pixel is marked when it is pushed, not when it is popped, so it enters the stack
            // once. The stack is explicit because an area can cover much of the 1,310,720 pixels
            // of the screen, too deep for recursion.
            visto[std::size_t(y) * w + x] = 1;
            while (!pila.empty()) {
                const QPoint p = pila.back();
                pila.pop_back();
                r |= QRect(p, QSize(1, 1));
                // Only the four sides join pixels: two cells that touch at a corner, or that have
                // a grid line one pixel wide between them, stay separate areas.
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
                    char& v = visto[std::size_t(q.y()) * w + q.x()];
                    if (v || !marcado(q.x(), q.y())) continue;
                    v = 1;
                    pila.push_back(q);
                }
            }
            // Text drawn over the colour leaves holes, never a separate area
            // of a few pixels; specks are not cells.
            if (r.width() > 4 && r.height() > 4) areas << r;
        }
    return areas;
}

std::optional<QRect> Programa::esperarSeleccionNueva(const QList<QRect>& antes, int ms) {
    // A new selection counts once the screen has stood still with it where
    // it was seen: a window still being placed shows it on its way.
    const auto buscar = [&]() -> std::optional<QRect> {
        // Rectangles are compared exactly, so a selection that moved or changed size since `antes`
        // counts as new.
        for (const QRect& r : selecciones())
            if (!antes.contains(r)) return r;
        return std::nullopt;
    };
    std::optional<QRect> nueva;
    esperar(
        [&] {
            // The selection is looked up again after the screen settles and accepted only at the
            // same place. If it is seen at x=100 and found at x=120 afterwards, the round fails
            // and the next one starts from the new position.
            const auto vista = buscar();
            if (!vista) return false;
            asentar();
            nueva = buscar();
            return nueva == vista;
        },
        ms);
    return nueva;
}

// Opens the connection on first use and keeps it for later queries. It is read-only, so a check
// cannot alter the file that the program is working on.
Database& Programa::empresa() {
    if (!lectura_) {
        // The program may be writing, even while the connection takes its
        // first look at the file: wait for it rather than fail.
        QDeadlineTimer plazo(30000);
        for (;;) {
            try {
                lectura_ = std::make_unique<Database>(empresa_, Database::SoloLectura);
                break;
            } catch (const DbError& e) {
                // The low byte is the primary SQLite code, so the extended forms of busy are
                // retried too: 261 & 0xff is 5, SQLITE_BUSY. Other errors, or a file still busy
                // after 30 seconds, go to the caller.
                if ((e.codigoSqlite() & 0xff) != SQLITE_BUSY || plazo.hasExpired()) throw;
                QThread::msleep(50);
            }
        }
        // From here on SQLite itself waits for a lock, so the queries need no retry loop of their
        // own.
        lectura_->exec("PRAGMA busy_timeout = 30000");
    }
    return *lectura_;
}

// The name of the employee's shift type on that day, or an empty string when there is no such row.
// Only the first row found is read.
QString Programa::turno(const QString& apodo, const QDate& fecha) {
    Statement s = empresa().prepare(
        "SELECT TipoDia FROM Turnos JOIN TiposDia USING (IdTipoDia) JOIN Empleados USING (IdEmpleado)"
        " WHERE Apodo = ? AND Dia = ?");
    s.bindAll(apodo, DiaNumero::deFecha(fecha));
    return s.step() ? s.getText(0) : QString();
}

int Programa::turnos(const QString& apodo, const QDate& desde, const QDate& hasta) {
    Statement s = empresa().prepare(
        "SELECT count(*) FROM Turnos JOIN Empleados USING (IdEmpleado) WHERE Apodo = ? AND Dia BETWEEN ? AND ?");
    // BETWEEN includes both ends: 14 to 20 December covers seven days. An unknown employee gives
    // 0, since count(*) yields a row even when nothing matches.
    s.bindAll(apodo, DiaNumero::deFecha(desde), DiaNumero::deFecha(hasta));
    return s.step() ? s.getInt(0) : -1;
}

} // namespace X11
