#include "core/InfoSistemaInforme.h"

#include "core/Globales.h"
#include "core/InfoSistema.h"
#include "core/UtilidadesCarpetas.h"
#include "core/UtilidadesColecciones.h"
#include "core/VentanaPrincipal.h"
#include "core/VersionPrograma.h"
#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/TecladoX11.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QInputDevice>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPointingDevice>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <cmath>
#include <langinfo.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>

namespace {

const QString FinLineaInforme = QStringLiteral("\r\n");
const QString Titulo = QStringLiteral("Kavrelo");

// A fact the system cannot give takes its fallback, without a log entry.
template <typename T, typename F> T seguro(F&& f, T porFallo = T()) {
    return intentar(f, std::move(porFallo), SiFalla::Callar);
}

// Builds the report line by line; every line ends with CR LF.
class Texto {
public:
    void linea(const QString& s = QString()) { t_ += s + FinLineaInforme; }
    void seccion(const QString& titulo, int subrayado) {
        linea();
        linea(titulo);
        linea(QString(subrayado, QLatin1Char('=')));
    }
    QString& texto() { return t_; }

private:
    QString t_;
};

QString entero(qint64 n) {
    return QString::number(n);
}

// A single-precision value with at most 7 significant digits.
QString decimal(double valor, const QLocale& loc) {
    QString s = QString::number(double(float(valor)), 'g', 7);
    s.replace(QLatin1Char('.'), loc.decimalPoint());
    return s;
}

QString siNo(bool b) {
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The lines of a file of /proc. Those files report a size of 0, so they are
// read whole rather than up to an end the size would place.
QList<QByteArray> lineasProc(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().split('\n');
}

// A line of /proc/meminfo in bytes, or -1.
qint64 memInfo(const char* campo) {
    const QByteArray prefijo = QByteArray(campo) + ':';
    for (const QByteArray& l : lineasProc(QStringLiteral("/proc/meminfo"))) {
        if (!l.startsWith(prefijo)) continue;
        const QList<QByteArray> partes = l.mid(prefijo.size()).simplified().split(' ');
        bool ok = false;
        const qint64 kb = partes.value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}

// The size of the address space a process may use: its limit when one is
// set, else the user part of the address space, from the highest mapping of
// this process rounded up to a power of two (the stack lies at its top).
quint64 espacioDirecciones() {
    struct rlimit limite {};
    if (getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) return limite.rlim_cur;
    quint64 alto = 0;
    for (const QByteArray& l : lineasProc(QStringLiteral("/proc/self/maps"))) {
        if (l.contains("[vsyscall]")) continue; // a fixed page above the user space
        bool ok = false;
        const quint64 fin = l.mid(l.indexOf('-') + 1).split(' ').value(0).toULongLong(&ok, 16);
        if (ok && fin > alto) alto = fin;
    }
    if (alto == 0) return quint64(1) << (sizeof(void*) * 8 - 1);
    quint64 espacio = 1;
    while (espacio < alto && espacio < (quint64(1) << 63)) espacio <<= 1;
    return espacio;
}

// The address space this process has reserved (VmSize), in bytes.
quint64 tamanoVirtualProceso() {
    for (const QByteArray& l : lineasProc(QStringLiteral("/proc/self/status"))) {
        if (!l.startsWith("VmSize:")) continue;
        return l.mid(7).simplified().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

int tipoDeSistemaArchivos(const QByteArray& fs) {
    static const QList<QByteArray> red = {"nfs",   "nfs4",       "cifs", "smb3", "smbfs",
                                          "sshfs", "fuse.sshfs", "9p",   "afs"};
    static const QList<QByteArray> optico = {"iso9660", "udf"};
    static const QList<QByteArray> memoria = {"tmpfs", "ramfs", "devtmpfs"};
    if (red.contains(fs)) return 4;
    if (optico.contains(fs)) return 5;
    if (memoria.contains(fs)) return 6;
    return 3;
}

std::vector<InfoSistema::Unidad> unidadesMontadas() {
    std::vector<InfoSistema::Unidad> r;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid()) continue;
        InfoSistema::Unidad u;
        u.raiz = v.rootPath();
        u.tipo = tipoDeSistemaArchivos(v.fileSystemType());
        u.bytesLibres = v.isReady() ? v.bytesAvailable() : -1;
        r.push_back(u);
    }
    return r;
}

std::optional<InfoSistema::DatosImpresora> impresoraPorDefecto() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    InfoSistema::DatosImpresora d;
    d.deviceName = info.printerName();
    d.driverName = info.makeAndModel();
    const QPageLayout pagina = printer.pageLayout();
    d.paperSize = pagina.pageSize().windowsId();
    d.orientation = pagina.orientation() == QPageLayout::Landscape ? 2 : 1;
    d.colorMode = printer.colorMode() == QPrinter::Color ? 2 : 1;
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto:
        d.duplex = 2;
        break;
    case QPrinter::DuplexShortSide:
        d.duplex = 3;
        break;
    default:
        d.duplex = 1;
    }
    const QFont fuente = QApplication::font();
    d.fontName = fuente.family();
    d.fontSize = fuente.pointSizeF();
    constexpr double TwipsPorPunto = 20.0;
    const QRectF completa = pagina.fullRect(QPageLayout::Point);
    const QRectF util = pagina.paintRect(QPageLayout::Point);
    d.height = qRound(completa.height() * TwipsPorPunto);
    d.width = qRound(completa.width() * TwipsPorPunto);
    d.scaleHeight = util.height() * TwipsPorPunto;
    d.scaleWidth = util.width() * TwipsPorPunto;
    const QFontMetricsF medidas(fuente, &printer);
    const double twipsPorPixel = 1440.0 / std::max(1, printer.resolution());
    d.textWidthHola = medidas.horizontalAdvance(QStringLiteral("Hola")) * twipsPorPixel;
    d.textHeightX = medidas.height() * twipsPorPixel;
    return d;
}

QString nombreVentana(const QWidget* w) {
    // A view inside the main window is named by the view, not by its frame.
    if (const auto* marco = qobject_cast<const QMdiSubWindow*>(w); marco && marco->widget())
        w = marco->widget();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// A window of the program, not one the toolkit makes for itself (the
// buttons and icon of a maximized view, a menu, a message box): its class is
// the program's, or the program named it.
bool ventanaDelPrograma(const QWidget* w) {
    if (qobject_cast<const QMdiSubWindow*>(w)) return true;
    if (!QByteArray(w->metaObject()->className()).startsWith('Q')) return true;
    const QString nombre = w->objectName();
    return !nombre.isEmpty() && !nombre.startsWith(QLatin1String("qt_"));
}

// Notes the program's windows and views as they first show, so that the
// report lists them in the order they were loaded.
class OrdenCarga : public QObject {
public:
    using QObject::QObject;
    static OrdenCarga* instancia() {
        static QPointer<OrdenCarga> unica;
        if (!unica && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            unica = new OrdenCarga(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(unica);
        }
        return unica;
    }
    QList<QWidget*> vistas() {
        QList<QWidget*> r;
        for (const QPointer<QWidget>& w : std::as_const(orden_))
            if (w) r << w;
        return r;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if ((w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) && ventanaDelPrograma(w) &&
                !orden_.contains(w))
                orden_ << w;
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> orden_;
};

// The program's windows loaded now, in the order they were loaded: the main
// window, then its views and the other windows as they first showed; any not
// seen showing (loaded hidden) after them.
QStringList ventanasCargadas() {
    QList<QWidget*> cargadas;
    QList<QWidget*> vistas;
    QWidget* principal = nullptr;
    if (IVentanaPrincipal* p = VentanaPrincipal()) {
        principal = p->ventana();
        vistas = p->formularios();
    }
    QList<QWidget*> otras;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == principal || !ventanaDelPrograma(w)) continue;
            const Qt::WindowType tipo = w->windowType();
            if (tipo == Qt::Window || tipo == Qt::Dialog) otras << w;
        }
    if (principal) cargadas << principal;
    if (OrdenCarga* orden = OrdenCarga::instancia())
        for (QWidget* w : orden->vistas())
            if (vistas.contains(w) || otras.contains(w)) cargadas << w;
    for (QWidget* v : std::as_const(vistas))
        if (!cargadas.contains(v)) cargadas << v;
    QStringList sinVer;
    for (QWidget* w : std::as_const(otras))
        if (!cargadas.contains(w)) sinVer << nombreVentana(w);
    sinVer.sort(Qt::CaseInsensitive);
    QStringList r;
    for (const QWidget* w : std::as_const(cargadas))
        r << nombreVentana(w);
    return r + sinVer;
}

std::optional<QString> descripcionConexion() {
    if (!glbConexion.abierta()) return std::nullopt;
    return InfoSistema::QuitarClave(QStringLiteral("Provider=SQLCipher;Data Source=") +
                                    glbConexion.ruta());
}

void versionesMotor(InfoSistema::DatosInforme& d) {
    try {
        Database memoria(QStringLiteral(":memory:"), Database::Crear);
        d.versionSQLite = memoria.valor("SELECT sqlite_version()").toString();
        d.versionSQLCipher = memoria.valor("PRAGMA cipher_version").toString();
    } catch (...) {
    }
    d.versionQt = QString::fromLatin1(qVersion());
}

// Restores the pointer however the report ends.
class CursorOcupado {
public:
    CursorOcupado() {
        activo_ = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        if (activo_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorOcupado() {
        if (activo_) QApplication::restoreOverrideCursor();
    }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;

private:
    bool activo_ = false;
};

} // namespace

namespace InfoSistema {

void SeguirVentanasCargadas() {
    OrdenCarga::instancia();
}

QString NombreOrdenador() {
    return seguro<QString>([] { return QSysInfo::machineHostName(); });
}

QString TipoCPU() {
    return seguro<QString>([] {
        for (const QByteArray& linea : lineasProc(QStringLiteral("/proc/cpuinfo"))) {
            const QString l = QString::fromUtf8(linea);
            if (l.startsWith(QLatin1String("model name"))) return l.section(QLatin1Char(':'), 1).trimmed();
        }
        return QSysInfo::currentCpuArchitecture();
    });
}

QString NumeroCPUs() {
    return seguro<QString>([] { return entero(QThread::idealThreadCount()); });
}

QString VersionWindows() {
    return seguro<QString>([] {
        return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
               QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(" Build: ") +
               QSysInfo::buildAbi() + QLatin1Char(')');
    });
}

std::array<QString, 4> InfoMemoria() {
    return seguro<std::array<QString, 4>>([] {
        struct sysinfo si {};
        if (sysinfo(&si) != 0) return std::array<QString, 4>{};
        const quint64 unidad = si.mem_unit ? si.mem_unit : 1;
        const qint64 disponible = memInfo("MemAvailable");
        // The virtual memory is the process's address space: what it may
        // reserve, and what of that it has not reserved yet.
        const quint64 espacio = espacioDirecciones();
        const quint64 usado = tamanoVirtualProceso();
        return TextosMemoria(quint64(si.totalram) * unidad,
                             disponible >= 0 ? quint64(disponible) : quint64(si.freeram) * unidad,
                             espacio, espacio > usado ? espacio - usado : 0);
    });
}

QString ColoresPantalla() {
    return seguro<QString>([] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? TextoColores(s->depth()) : QString();
    });
}

QString ResolucionPantalla() {
    return seguro<QString>([] {
        const QScreen* s = QGuiApplication::primaryScreen();
        if (!s) return QString();
        const QSize t = s->size();
        return entero(t.width()) + QStringLiteral(" x ") + entero(t.height());
    });
}

QString NumeroMonitores() {
    return seguro<QString>([] {
        const qsizetype n = QGuiApplication::screens().size();
        return n <= 0 ? QStringLiteral("1") : entero(n);
    });
}

namespace {
const QPointingDevice* raton() {
    for (const QInputDevice* d : QInputDevice::devices())
        if (d->type() == QInputDevice::DeviceType::Mouse)
            return qobject_cast<const QPointingDevice*>(d);
    return nullptr;
}
} // namespace

QString BotonesRaton() {
    return seguro<QString>([] {
        // The display's pointer map counts the buttons there are; the
        // toolkit's device gives only the most it can tell apart.
        if (const std::optional<int> n = TecladoX11::BotonesRaton()) return entero(*n);
        const QPointingDevice* r = raton();
        return entero(r ? r->buttonCount() : 0);
    });
}

QString HayRueda() {
    return seguro<QString>([] {
        const QPointingDevice* r = raton();
        return siNo(r && r->capabilities().testFlag(QInputDevice::Capability::Scroll));
    });
}

// Right-to-left scripts are laid out by the toolkit on every system.
QString HayMidEast() {
    return siNo(true);
}

QString HayDBCS() {
    return seguro<QString>([] {
        const QByteArray juego = QByteArray(nl_langinfo(CODESET)).toUpper();
        return siNo(juego == "UTF-8" || juego == "UTF8");
    });
}

void InfoUnidades(QString& texto) {
    try {
        texto += LineasUnidades(unidadesMontadas());
    } catch (...) {
    }
}

std::array<QString, 4> TextosMemoria(quint64 fisicaTotal, quint64 fisicaDisponible,
                                     quint64 virtualTotal, quint64 virtualDisponible,
                                     const QLocale& locale) {
    const QString k = QStringLiteral("K");
    std::array<QString, 4> r;
    r[0] = NumeroAgrupado(double(fisicaTotal / 1024), locale) + k;
    const double disponibleK = std::nearbyint(double(fisicaDisponible) / 1024.0); // ties to even
    r[1] = disponibleK == 0 ? QStringLiteral("Ninguna") : NumeroAgrupado(disponibleK, locale) + k;
    r[2] = NumeroAgrupado(double(virtualTotal / 1024), locale) + k;
    r[3] = NumeroAgrupado(double(virtualDisponible / 1024), locale) + k;
    return r;
}

QString LineasUnidades(const std::vector<Unidad>& unidades, const QLocale& locale) {
    Texto t;
    int extraibles = 0;
    for (const Unidad& u : unidades)
        if (u.tipo == 2) ++extraibles;
    t.linea(QStringLiteral("   Floppies............") + entero(extraibles));
    t.linea(QStringLiteral("   Disks...............") +
            entero(qint64(unidades.size()) - extraibles));
    for (const Unidad& u : unidades) {
        QString tipo;
        switch (u.tipo) {
        case 0:
            tipo = QStringLiteral("...........Unknown   ");
            break;
        case 2:
            tipo = QStringLiteral("...........Floppy    ");
            break;
        case 3:
            tipo = QStringLiteral("...........Fixed     ");
            if (u.bytesLibres >= 0)
                tipo += NumeroAgrupado(double(u.bytesLibres / 1000), locale) +
                        QStringLiteral(" KB Free");
            break;
        case 4:
            tipo = QStringLiteral("...........Network   ");
            break;
        case 5:
            tipo = QStringLiteral("...........CD        ");
            break;
        default:
            continue;
        }
        t.linea(QStringLiteral("   Drive ") + u.raiz + QLatin1Char(':') + tipo);
    }
    return t.texto();
}

QString TextoColores(int bitsPorPixel) {
    if (bitsPorPixel == 24) return QStringLiteral("True Color");
    if (bitsPorPixel < 0 || bitsPorPixel > 62) return QString();
    return entero(qint64(1) << bitsPorPixel);
}

QString NumeroAgrupado(double valor, const QLocale& locale) {
    if (!std::isfinite(valor)) return QString();
    const double redondeado = std::round(valor);
    if (redondeado == 0) return QString();
    QString digitos = QString::number(std::fabs(redondeado), 'f', 0);
    const QString separador = locale.groupSeparator();
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, separador);
    return redondeado < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString NumeroAgrupado(const QString& texto, const QLocale& locale) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? NumeroAgrupado(v, locale) : texto;
}

QString TextoFechaHora(const QDateTime& momento, const QLocale& locale) {
    const QString fecha = locale.toString(momento.date(), QLocale::ShortFormat);
    if (momento.time() == QTime(0, 0)) return fecha;
    return fecha + QLatin1Char(' ') + locale.toString(momento.time(), QLocale::LongFormat);
}

QString QuitarClave(const QString& cadenaConexion) {
    static const QRegularExpression clave(QStringLiteral("(password|pwd|key|clave)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList quedan;
    for (const QString& item : cadenaConexion.split(QLatin1Char(';'))) {
        const QString nombre = item.section(QLatin1Char('='), 0, 0);
        if (!nombre.contains(clave)) quedan << item;
    }
    return quedan.join(QLatin1Char(';'));
}

DatosInforme RecogerDatosInforme() {
    DatosInforme d;
    d.ahora = QDateTime::currentDateTime();
    d.nombreOrdenador = NombreOrdenador();
    d.tituloApp = Titulo;
    d.version = VersionPrograma::texto();
    if (QCoreApplication::instance()) {
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        d.rutaApp = QCoreApplication::applicationDirPath();
        d.nombreExe = exe.completeBaseName();
        // A second copy of the program ends before it opens any window.
        d.instanciasPrevias = false;
        if (exe.exists()) {
            d.exeModificado = exe.lastModified();
            d.tamanoExe = exe.size();
        }
    }
    d.versionSistema = VersionWindows();
    d.carpetaWindows = CarpetaWindows();
    d.carpetaSystem = CarpetaSystem();
    d.carpetaProgramFiles = CarpetaProgramFiles();
    d.carpetaCommonFiles = CarpetaCommonFiles();
    d.carpetaMyDocuments = CarpetaMyDocuments();
    d.carpetaAllUsersDocuments = CarpetaAllUsersDocuments();
    d.carpetaCommonAppData = CarpetaCommonAppData();
    d.carpetaAppData = CarpetaAppData();
    d.carpetaLocalAppData = CarpetaLocalAppData();
    d.carpetaActual = QDir::currentPath();
    versionesMotor(d);
    d.lenguaje = LenguajeUsuario();
    d.pais = PaisUsuario();
    d.separadorFecha = SeparadorFecha();
    d.separadorTiempo = SeparadorTiempo();
    d.formatoFechaLarga = FormatoFechaLarga();
    d.formatoFechaCorta = FormatoFechaCorta();
    d.formatoHora = FormatoHora();
    d.separadorDecimal = SeparadorDecimal();
    d.midEast = HayMidEast();
    d.dbcs = HayDBCS();
    d.memoria = InfoMemoria();
    d.cpu = TipoCPU();
    d.numeroCPUs = NumeroCPUs();
    d.unidades = seguro<std::vector<Unidad>>([] { return unidadesMontadas(); });
    d.impresora =
        seguro<std::optional<DatosImpresora>>([] { return impresoraPorDefecto(); }, std::nullopt);
    d.colores = ColoresPantalla();
    d.resolucion = ResolucionPantalla();
    d.monitores = NumeroMonitores();
    d.hayRaton = seguro<bool>([] { return raton() != nullptr; }, false);
    d.botonesRaton = BotonesRaton();
    d.hayRueda = HayRueda();
    d.conexion = seguro<std::optional<QString>>([] { return descripcionConexion(); }, std::nullopt);
    d.redondeoMin = glbRedondeoMin;
    d.empleados = glbColEmpl.Count();
    d.formularios = seguro<QStringList>([] { return ventanasCargadas(); });
    return d;
}

QString ComponerInforme(const DatosInforme& d, const QLocale& loc) {
    Texto t;
    const QString raya = QStringLiteral(" ") + QString(36, QLatin1Char('='));
    t.linea();
    t.linea(raya);
    t.linea(QStringLiteral("      Kavrelo Version: ") + d.version);
    t.linea(QStringLiteral("      Informe Sistema   ") + TextoFechaHora(d.ahora, loc));
    t.linea(raya);

    t.seccion(QStringLiteral("General"), 7);
    t.linea(QStringLiteral("   Nombre del Ordenador........") + d.nombreOrdenador);
    t.linea(QStringLiteral("   App.Title...................") + d.tituloApp);
    if (d.rutaApp) t.linea(QStringLiteral("   App.Path....................") + *d.rutaApp);
    t.linea(QStringLiteral("   App.Version.................") + d.version);
    if (d.instanciasPrevias)
        t.linea(QStringLiteral("   Instancias Previas..........") +
                (*d.instanciasPrevias ? QStringLiteral("True") : QStringLiteral("False")));
    if (d.nombreExe) t.linea(QStringLiteral("   EXEName...................") + *d.nombreExe);
    if (d.exeModificado)
        t.linea(QStringLiteral("   EXE modificado el ............") +
                TextoFechaHora(*d.exeModificado, loc));
    if (d.tamanoExe) {
        t.linea(QStringLiteral("   Tamaño EXE................") +
                NumeroAgrupado(double(*d.tamanoExe), loc) + QStringLiteral(" bytes"));
        t.linea();
    }

    t.seccion(QStringLiteral("Sistema Operativo "), 17);
    // This system's own facts: the folders a Windows report names have no
    // counterpart here and are left out.
    t.linea(QStringLiteral("   Sistema operativo.....") + d.versionSistema);
    t.linea(QStringLiteral("   Carpeta de documentos ...") + d.carpetaMyDocuments);
    t.linea(QStringLiteral("   Carpeta de configuración ...") + d.carpetaAppData);
    t.linea(QStringLiteral("   Carpeta de datos del programa ...") + d.carpetaLocalAppData);
    t.linea(QStringLiteral("   Carpeta de datos compartidos ...") + d.carpetaCommonAppData);
    if (d.carpetaActual) t.linea(QStringLiteral("   CurDir........") + *d.carpetaActual);

    t.seccion(QStringLiteral("Acceso a Datos "), 17);
    t.linea(QStringLiteral("   Version SQLite.....") + d.versionSQLite);
    t.linea(QStringLiteral("   Version SQLCipher.....") + d.versionSQLCipher);
    t.linea(QStringLiteral("   Version Qt.....") + d.versionQt);

    t.seccion(QStringLiteral("Configuraciones locales"), 23);
    t.linea(QStringLiteral("   Lenguaje..............     ") + d.lenguaje);
    t.linea(QStringLiteral("   Pais......................     ") + d.pais);
    t.linea(QStringLiteral("   Separador de fecha   ") + d.separadorFecha);
    t.linea(QStringLiteral("   Separador de tiempo      ") + d.separadorTiempo);
    t.linea(QStringLiteral("   Formato LongDate   ") + d.formatoFechaLarga);
    t.linea(QStringLiteral("   Formato ShortDate   ") + d.formatoFechaCorta);
    t.linea(QStringLiteral("   Formato tiempo        ") + d.formatoHora);
    t.linea(QStringLiteral("   Separador decimal   ") + d.separadorDecimal);
    t.linea(QStringLiteral("   MidEast.............") + d.midEast);
    t.linea(QStringLiteral("   DCBS................") + d.dbcs);

    t.seccion(QStringLiteral("Memoria"), 7);
    t.linea(QStringLiteral("   Memoria fisica total..........") + d.memoria[0]);
    t.linea(QStringLiteral("   Memoria fisica disponible.....") + d.memoria[1]);
    t.linea(QStringLiteral("   Memoria virtual...............") + d.memoria[2]);
    t.linea(QStringLiteral("   Memoria virtual disponible....") + d.memoria[3]);

    t.seccion(QStringLiteral("Procesador"), 10);
    t.linea(QStringLiteral("   CPU.................") + d.cpu);
    t.linea(QStringLiteral("   Número de CPUs......") + d.numeroCPUs);

    t.seccion(QStringLiteral("Drives"), 6);
    t.texto() += LineasUnidades(d.unidades, loc);

    t.seccion(QStringLiteral("Impresora por defecto"), 21);
    if (const auto& p = d.impresora) {
        t.linea(QStringLiteral("   DeviceName...........") + p->deviceName);
        t.linea(QStringLiteral("   DriverName...........") + p->driverName);
        t.linea(QStringLiteral("   PaperSize................") + entero(p->paperSize));
        t.linea(QStringLiteral("   Orientation...........") + entero(p->orientation));
        t.linea(QStringLiteral("   ColorMode............") + entero(p->colorMode));
        t.linea(QStringLiteral("   DrawMode............") + entero(p->drawMode));
        t.linea(QStringLiteral("   Duplex...............") + entero(p->duplex));
        t.linea(QStringLiteral("   Zoom...................") + entero(p->zoom));
        t.linea(QStringLiteral("   FontName.............") + p->fontName);
        t.linea(QStringLiteral("   FontSize.............") + decimal(p->fontSize, loc));
        t.linea(QStringLiteral("   Height...............") + entero(p->height));
        t.linea(QStringLiteral("   ScaleHeight...........") + decimal(p->scaleHeight, loc));
        t.linea(QStringLiteral("   Width................") + entero(p->width));
        t.linea(QStringLiteral("   ScaleWidth...........") + decimal(p->scaleWidth, loc));
        t.linea(QStringLiteral("   Scalemode.............") + entero(p->scaleMode));
        t.linea(QStringLiteral("   TextWidth('Hola')....") + decimal(p->textWidthHola, loc));
        t.linea(QStringLiteral("   TextHeight('X')....") + decimal(p->textHeightX, loc));
    }

    t.seccion(QStringLiteral("Información Video"), 17);
    t.linea(QStringLiteral("   Colores.......................") + NumeroAgrupado(d.colores, loc));
    t.linea(QStringLiteral("   Resolucion pantalla...........") + d.resolucion);
    t.linea(QStringLiteral("   Numero de monitores...........") + d.monitores);

    t.seccion(QStringLiteral("Ratón"), 5);
    t.linea(QStringLiteral("   Hay raton.......") + siNo(d.hayRaton));
    t.linea(QStringLiteral("   Nº botones raton.......") + d.botonesRaton);
    t.linea(QStringLiteral("   Rueda en el raton.......") + d.hayRueda);

    t.seccion(QStringLiteral("Variables"), 9);
    if (d.conexion) t.linea(QStringLiteral("glbConexion: ") + QuitarClave(*d.conexion));
    t.linea(QStringLiteral("glbRedondeoMin: ") + entero(d.redondeoMin));
    t.linea(QStringLiteral("glbColEmpl.Count: ") + entero(d.empleados));

    t.seccion(QStringLiteral("Formularios cargados"), 20);
    for (const QString& f : d.formularios)
        t.linea(f);
    return t.texto();
}

QString InformeSistema() {
    CursorOcupado ocupado;
    try {
        return ComponerInforme(RecogerDatosInforme());
    } catch (...) {
        return QString();
    }
}

void GuardarInformeSistema() {
    ErrorScope scope("InfoSistema \\ GuardarInformeSistema");
    try {
        QFile f(Utilidades::DirLocalData() + QStringLiteral("/IS.log"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw KvError(75, QStringLiteral("InfoSistema"), f.errorString());
        const QString texto = Titulo + FinLineaInforme + FinLineaInforme + InformeSistema() + FinLineaInforme;
        if (f.write(texto.toUtf8()) < 0)
            throw KvError(75, QStringLiteral("InfoSistema"), f.errorString());
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace InfoSistema
