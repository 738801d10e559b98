#include "mainwindow/SecuenciaApertura.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/ImportarEmpleados.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusEstados.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/RegistroDestinos.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Fechas.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesRegistro.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/ConexionEmpresa.h"
#include "mainwindow/ConsistenciaDB.h"
#include "mainwindow/DlgNueva.h"
#include "mainwindow/EstadoSinEmpresa.h"
#include "mainwindow/FrmEspera.h"
#include "mainwindow/IMarcoPrincipal.h"
#include "mainwindow/InstanciaUnica.h"
#include "mainwindow/PuestosDiarios.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/DbError.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/VolcadoFondo.h"
#include "platform/Disco.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {

// An engine failure after the connection is made leaves no company; other
// errors are logged and the sequence goes on.
struct FalloMotor {};

// The steps that failed in this open: after a failure the file is checked
// for damage.
int& pasosFallidos() {
    static int n = 0;
    return n;
}

template <typename F> void paso(F&& f) {
    bool motor = false;
    if (!intentar([&] {
            try {
                f();
            } catch (const DbError&) {
                motor = true;
                throw;
            }
        }))
        ++pasosFallidos();
    if (motor) throw FalloMotor{};
}

} // namespace

SecuenciaApertura::Enlaces SecuenciaApertura::enlacesPorDefecto() {
    Enlaces e;
    e.instanciaUnica = [] { return instanciaPrograma().comprobar(); };
    e.festivosAMatriz = [] { Fechas::FestivosAMatriz(); };
    e.dlgNueva = [] { DlgNueva::Mostrar(); };
    e.importarEmpleados = [] { Menus::ImportarEmpleados(); };
    e.abrirFichaEmpleados = [] { Ventanas::AbrirVista(QStringLiteral("frmDetallesEmpleados")); };
    e.abreFrmInicio = [] { Ventanas::AbreFrmInicio(); };
    e.hayImpresora = [] { return Menus::hayImpresora(); };
    return e;
}

SecuenciaApertura::SecuenciaApertura(IMarcoPrincipal& marco, Enlaces enlaces)
    : marco_(marco), enlaces_(std::move(enlaces)) {}

std::optional<QString> SecuenciaApertura::rutaDeLineaComandos(const QString& linea) {
    QString ruta = linea.trimmed();
    if (ruta.size() >= 2 && ruta.startsWith(QLatin1Char('"')) && ruta.endsWith(QLatin1Char('"')))
        ruta = ruta.mid(1, ruta.size() - 2);
    if (!ruta.right(3).endsWith(QStringLiteral("kvn"), Qt::CaseInsensitive)) return std::nullopt;
    return ruta;
}

std::optional<int> SecuenciaApertura::primerDiaDeTexto(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const int dia = t.toInt(&ok);
    if (ok) return dia;
    const QDate fecha = QDate::fromString(t, Qt::ISODate);
    if (fecha.isValid()) return DiaNumero::deFecha(fecha);
    return std::nullopt;
}

void SecuenciaApertura::leerOpciones() {
    glbPuestosDiarios.clear();
    Statement st = glbConexion.prepare("SELECT idOpcion, Valor FROM Opciones");
    while (st.step()) {
        intentar(
            [&] {
                const int id = st.getInt(0);
                const bool nulo = st.isNull(1);
                const QString valor = st.getText(1);
                bool ok = false;
                switch (id) {
                case 1:
                    if (const auto dia = nulo ? std::nullopt : primerDiaDeTexto(valor))
                        glbPrimerDia = *dia;
                    else
                        glbPrimerDia = Fechas::AnteriorLunes(DiaNumero::hoy());
                    break;
                case 2: {
                    // Only the steps the program offers; anything else keeps the earlier one.
                    const int v = valor.trimmed().toInt(&ok);
                    if (ok && (v == 5 || v == 10 || v == 15 || v == 30)) glbRedondeoMin = v;
                    break;
                }
                case 3: {
                    const int v = valor.trimmed().toShort(&ok);
                    glbNocheInicio = ok ? v : 1260;
                    break;
                }
                case 4: {
                    const int v = valor.trimmed().toShort(&ok);
                    glbNocheFin = ok ? (v == 0 ? 1440 : v) : 360;
                    break;
                }
                case 6:
                    if (!nulo && !valor.isEmpty())
                        glbPuestosDiarios = PuestosDiarios::CargaPuestosDiarios(glbConexion, valor);
                    break;
                default:
                    break;
                }
            },
            SiFalla::Callar);
    }
}

namespace {

// The wait window over the copies of a large company (a small one copies in
// an instant and would only flash it).
class EsperaCopias {
public:
    explicit EsperaCopias(const QString& rutaEmpresa) {
        constexpr qint64 TamanoVisible = 32 * 1024 * 1024;
        if (QFileInfo(rutaEmpresa).size() < TamanoVisible) return;
        FrmEspera* w = FrmEspera::Cargar();
        w->LblEspere()->setText(QStringLiteral("Por favor, espere mientras se copia la empresa ..."));
        w->ProgressBar1()->setRange(0, 0);
        w->Mostrar();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        visible_ = true;
    }
    ~EsperaCopias() {
        if (!visible_) return;
        QApplication::restoreOverrideCursor();
        FrmEspera::Descargar();
    }
    EsperaCopias(const EsperaCopias&) = delete;
    EsperaCopias& operator=(const EsperaCopias&) = delete;

private:
    bool visible_ = false;
};

} // namespace

bool SecuenciaApertura::copiasDeSeguridad() {
    const QString carpeta = ManejoFicheros::CarpetaBackUp();
    if (!QDir(carpeta).exists()) Disco::crearCarpeta(carpeta);
    EsperaCopias espera(glbRutaEmpresa);
    // A failed automatic copy is not reported.
    if (glbOpciones.AutoBackUp)
        intentar([] { ManejoFicheros::CopiaAutomatica(); }, SiFalla::Callar);
    bool copiada = false;
    paso([&] { copiada = ManejoFicheros::CopiarVersionGuardadaAlAbrir(); });
    if (!copiada) {
        const QString texto =
            QStringLiteral("No ha podido copiarse el respaldo de la base de datos.");
        MsgBox(texto, Msg::Exclamation);
        EstadoSinEmpresa::PrincipalVacio(marco_);
        marco_.textoEstado(texto);
        return false;
    }
    paso([] { Utilidades::EscribirEmpresa(); });
    glbModificado = false;
    glbCompactar = false;
    return true;
}

std::optional<SecuenciaApertura::Resultado> SecuenciaApertura::empleados() {
    bool hay = false;
    paso([&] { hay = glbConexion.valor("SELECT EXISTS (SELECT 1 FROM Empleados)").toInt() != 0; });
    paso([&] {
        if (enlaces_.festivosAMatriz) enlaces_.festivosAMatriz();
    });
    paso([] { Utilidades::NuevaColIncid(); });
    if (!hay) {
        glbColEmpl.Clear();
        glbColApodos.Clear();
        // Without employees only the ways to get them are offered, whatever
        // the prompt or the card then do.
        paso([] { Menus::MenuSoloEmpleados(); });
        paso([&] {
            if (enlaces_.dlgNueva) enlaces_.dlgNueva();
        });
        paso([&] {
            if (glbImportarEmpleados) {
                if (enlaces_.importarEmpleados) enlaces_.importarEmpleados();
            } else if (enlaces_.abrirFichaEmpleados) {
                enlaces_.abrirFichaEmpleados();
            }
        });
        return Resultado::SinEmpleados;
    }
    paso([] { Utilidades::NuevaColEmpl(); });
    paso([] { Menus::HabilitaMenus(); });
    paso([] { ConsistenciaDB::ConsistenciaDB(glbConexion); });
    // A step that failed may have met a damaged file: the repair is offered
    // before the views open on it.
    if (pasosFallidos() > 0 && reparada()) return std::nullopt;
    paso([&] { marco_.maximizar(); });
    paso([&] {
        if (enlaces_.abreFrmInicio) enlaces_.abreFrmInicio();
    });
    return Resultado::Completa;
}

SecuenciaApertura::Resultado SecuenciaApertura::MDIForm_Load() {
    ErrorScope scope("Principal \\ MDIForm_Load");
    // 1. One copy of the program at a time.
    if (enlaces_.instanciaUnica && !enlaces_.instanciaUnica()) {
        MsgBox(InstanciaUnica::mensajeRechazo(), Msg::Exclamation);
        marco_.terminar();
        return Resultado::Terminar;
    }
    QString ruta;
    try {
        // 3. The recent files, the five opened before the open one.
        paso([&] { marco_.ponerRecientes(Menus::ItemsRecientes()); });
        // A Save as killed once its new file was in place goes on in that file.
        paso([&] { ManejoFicheros::RematarGuardarComo(); });
        // 4-5. Which company: the command line of the first open, else the last one.
        const QString linea = std::exchange(glbLineaComandos, QString());
        if (!linea.isEmpty()) {
            const auto r = rutaDeLineaComandos(linea);
            if (!r) {
                MsgBox(QStringLiteral("Tipo de archivo desconocido"), Msg::Exclamation);
                EstadoSinEmpresa::PrincipalVacio(marco_);
                return Resultado::SinEmpresa;
            }
            ruta = *r;
        } else {
            ruta =
                Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"));
        }
        if (ruta.isEmpty()) {
            EstadoSinEmpresa::PrincipalVacio(marco_);
            return Resultado::SinEmpresa;
        }
        // Absolute from here on: the start-up changes the working folder once
        // the company is open, and the path goes to the recent files, the
        // saved version and every later copy.
        ruta = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
        // 6-7. It must exist and be writable.
        if (!ManejoFicheros::ExisteArchivo(ruta)) {
            EstadoSinEmpresa::PrincipalVacio(marco_);
            marco_.textoEstado(QStringLiteral("No se ha encontrado el archivo ") + ruta);
            return Resultado::SinEmpresa;
        }
        const QFileInfo info(ruta);
        // Read-only: no write permission for us, or none for its owner (as
        // the read-only attribute, it holds for every user).
        if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)) {
            MsgBox(QStringLiteral("El archivo ") + ruta +
                       QStringLiteral("  es de \"sólo lectura\".\nCambie dicha propiedad antes de "
                                      "abrir la empresa."),
                   Msg::Exclamation);
            EstadoSinEmpresa::PrincipalVacio(marco_);
            marco_.textoEstado(QStringLiteral("El archivo ") + ruta +
                               QStringLiteral(" es de \"sólo lectura\""));
            return Resultado::SinEmpresa;
        }
    } catch (const FalloMotor&) {
        EstadoSinEmpresa::PrincipalVacio(marco_);
        return Resultado::SinEmpresa;
    } catch (...) {
        glbErrores.ManejoError();
        EstadoSinEmpresa::PrincipalVacio(marco_);
        return Resultado::SinEmpresa;
    }
    return abrirEmpresa(ruta);
}

SecuenciaApertura::Resultado SecuenciaApertura::abrirEmpresa(const QString& ruta) {
    try {
        if (const std::optional<Resultado> r = pasosEmpresa(ruta)) return *r;
    } catch (const FalloMotor&) {
        if (!reparada()) {
            EstadoSinEmpresa::PrincipalVacio(marco_);
            return Resultado::SinEmpresa;
        }
    } catch (...) {
        glbErrores.ManejoError();
        EstadoSinEmpresa::PrincipalVacio(marco_);
        return Resultado::SinEmpresa;
    }
    // Repaired: the sequence goes again from the connection.
    return abrirEmpresa(ruta);
}

std::optional<SecuenciaApertura::Resultado>
SecuenciaApertura::pasosEmpresa(const QString& ruta) {
    pasosFallidos() = 0;
    // 8-10.
    glbRutaEmpresa = ruta;
    glbNombreEmpresa = ManejoFicheros::NombreSinExtension(ruta);
    paso([] {
        glbUltimoDpto =
            Utilidades::LeerStrRegistro(QStringLiteral("UltimoDpto"), glbNombreEmpresa);
        glbUltimoPie =
            Utilidades::LeerStrRegistro(QStringLiteral("UltimoPie"), glbNombreEmpresa);
        glbUltimoFiltroDpto =
            Utilidades::LeerStrRegistro(QStringLiteral("UltimoFiltroDpto"), glbNombreEmpresa);
    });
    paso([&] { marco_.habilitarMenu(QStringLiteral("mnuRevisaYa"), false); });
    // 11. The connection (it tells the user why it failed).
    if (!ConexionEmpresa::AbrirConexionEmpresa(marco_)) return Resultado::SinEmpresa;
    // 12. A company file of the current format.
    bool valida = false;
    intentar([&] { valida = BaseDatos::ComprobarVersionEmpresa(glbConexion, ruta); },
             SiFalla::Callar);
    if (!valida) {
        EstadoSinEmpresa::PrincipalVacio(marco_);
        return Resultado::SinEmpresa;
    }
    // 13. The probe.
    try {
        glbConexion.valor("SELECT COUNT(IdEmpleado) AS Cuenta FROM Empleados");
    } catch (const KvError& e) {
        if (reparada()) return std::nullopt;
        MsgBox(QStringLiteral("Error ") + QString::number(e.numero()) +
                   QStringLiteral("\n\nNo es posible abrir ") + ruta,
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
        EstadoSinEmpresa::PrincipalVacio(marco_);
        return Resultado::SinEmpresa;
    }
    marco_.ponerTitulo(QStringLiteral("Kavrelo"));
    intentar([] { BaseDatos::ActualizaVacios(); }, SiFalla::Callar);
    // 14. The company options.
    intentar([&] { leerOpciones(); }, SiFalla::Callar);
    // 17. The copies of the day.
    if (!glbRecuperando && !copiasDeSeguridad()) return Resultado::SinEmpresa;
    // Pages of the file another program left unwritten go to the disk now,
    // beside the planner's work, not at the flush of the first edit.
    paso([] { VolcadoFondo::iniciar(glbRutaEmpresa); });
    // 18. (The company's lock, taken with the connection, keeps other
    // programs out while it is open.)
    paso([&] { marco_.textoEstado(QString()); });
    // 20-21.
    const std::optional<Resultado> r = empleados();
    if (!r) return std::nullopt;
    // 22-23.
    paso([&] {
        marco_.ponerTitulo(marco_.titulo() + QStringLiteral(" (") + glbNombreEmpresa +
                           QLatin1Char(')'));
    });
    paso([&] {
        if (enlaces_.hayImpresora && !enlaces_.hayImpresora())
            marco_.habilitarMenu(QStringLiteral("mnuImprimir"), false);
    });
    // The departments in use, read beside the planner's first steps: the first
    // department list does not wait for every worked range to be read.
    if (*r == Resultado::Completa) paso([] { Varios::LeerDepartamentosAlAbrir(); });
    return r;
}

bool SecuenciaApertura::reparada() {
    if (reparacionOfrecida_ || !glbConexion.abierta()) return false;
    reparacionOfrecida_ = true;
    if (!BaseDatos::RepararSiDanada(glbConexion, glbPwdEmpresa)) return false;
    // The repaired file is opened anew, from the connection on.
    ManejoFicheros::DesconectarEmpresa();
    return true;
}
