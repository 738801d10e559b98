#include "exchange/ExportarHTML.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusSettings.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/ContextosAyuda.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "companyfiles/ExportarTexto.h"
#include "exchange/ArchivoWeb.h"
#include "exchange/PaginasHTML.h"
#include "exchange/ScriptsHTML.h"
#include "options/clsProps.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/Disco.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kSaltoExportar = QStringLiteral("\r\n");
constexpr int Ayuda = ContextosAyuda::ExportarHTML;

// Copies a delivered file of the program folder, whole or not at all.
bool copiar(const QString& nombre, const QString& carpeta) {
    QFile origen(Utilidades::TrayectoriaApp() + QLatin1Char('/') + nombre);
    if (!origen.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = origen.readAll();
    const QString destino = carpeta + QLatin1Char('/') + nombre;
    if (QFileInfo(destino).isSymLink()) QFile::remove(destino);
    return Disco::escribir(destino, b);
}

[[noreturn]] void noSePuede(const QString& carpeta) {
    throw KvError(75, QStringLiteral("HTML"), QStringLiteral("No se puede escribir en la carpeta: ") + carpeta);
}

// The output folder inside the base folder: made when missing, refused when
// it is a link or cannot be written.
QString carpetaSalida(const QString& base) {
    const QString nombre = ExportarHTML::nombreCarpeta(glbNombreEmpresa);
    const QString ruta = base + QLatin1Char('/') + nombre;
    const QFileInfo info(ruta);
    if (info.isSymLink() || (info.exists() && !info.isDir())) noSePuede(ruta);
    if (!info.exists() && !Disco::crearCarpeta(ruta)) noSePuede(base);
    if (!QFileInfo(ruta).isWritable()) noSePuede(ruta);
    return ruta;
}

QList<PaginasHTML::Empleado> empleadosPagina(const QList<FilaEmpleado>& filas) {
    QList<PaginasHTML::Empleado> r;
    for (const FilaEmpleado& f : filas) r.push_back({f[kvIdEmpleado].toInt(), f[kvApodo]});
    return r;
}

} // namespace

namespace ExportarHTML {

QString nombreCarpeta(const QString& empresa) {
    QString n = empresa;
    n.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    n.remove(QChar(0));
    if (n.isEmpty() || n.count(QLatin1Char('.')) == n.size()) n = QStringLiteral("Empresa") + n;
    return n;
}

void HTMLGlobal() {
    ErrorScope pila("HTML \\ HTMLGlobal");
    try {
        const int paginas = glbOpciones.PagsHTML & 7;
        if (paginas == 0) {
            MsgBox(QStringLiteral("En los ajustes no figura ninguna página para exportar.") + kSaltoExportar + kSaltoExportar +
                       QStringLiteral("Puede cambiar las opciones de exportación HTML desde el formulario <Opciones>"),
                   Msg::Information);
            return;
        }
        if (glbOpciones.GuardarHTML.endsWith(QLatin1Char('\\')) || glbOpciones.GuardarHTML.endsWith(QLatin1Char('/')))
            glbOpciones.GuardarHTML.chop(1);
        const QString base = glbOpciones.GuardarHTML;
        // The program's own folder is made on first use; a folder the planner
        // named must exist.
        if (QDir::cleanPath(base) == QDir::cleanPath(Menus::CarpetaHTMLPorDefecto())) Disco::crearCarpeta(base);
        if (base.isEmpty() || !ManejoFicheros::ExisteCarpeta(base)) {
            MsgBox(QStringLiteral("No se encuentra la carpeta:") + kSaltoExportar + kSaltoExportar + base, Msg::Information);
            return;
        }
        EnlacesPrincipal::RelojArena reloj;
        const QString carpeta = carpetaSalida(base);
        const QString pie = PaginasHTML::Pie(Exportar::FechaCorta(DiaNumero::hoy()));
        QList<FilaEmpleado> filas;
        for (const auto& [clave, fila] : glbColEmpl) filas.push_back(fila);
        const QList<PaginasHTML::Empleado> empleados = empleadosPagina(filas);
        auto ruta = [&](const char* nombre) { return carpeta + QLatin1Char('/') + QLatin1String(nombre); };

        bool copiado = copiar(QStringLiteral("KV.css"), carpeta);
        QString ultima;
        if (paginas & PaginasHTML::PagIndex) {
            const clsProps p;
            ArchivoWeb::escribir(ruta("index.htm"), PaginasHTML::Cabecera(false, paginas, glbNombreEmpresa) +
                                                        PaginasHTML::ContIndex(p, glbNombreEmpresa) + pie);
            ultima = ruta("index.htm");
        }
        if (paginas & PaginasHTML::PagEmpleados) {
            copiado = copiar(QStringLiteral("detEmples.htm"), carpeta) && copiado;
            QString bloques;
            for (const FilaEmpleado& f : filas) bloques += ScriptsHTML::JSEmple(f);
            ArchivoWeb::escribir(ruta("detemples.js"), ScriptsHTML::detemples(bloques, glbNombreEmpresa));
            ArchivoWeb::escribir(ruta("empleados.htm"), PaginasHTML::Cabecera(false, paginas, glbNombreEmpresa) +
                                                            PaginasHTML::ContEmples(empleados) + pie);
            ultima = ruta("empleados.htm");
        }
        if (paginas & PaginasHTML::PagTurnos) {
            copiado = copiar(QStringLiteral("utils.js"), carpeta) && copiado;
            const QString cuerpo = PaginasHTML::contTurnos(empleados);
            {
                ScriptsHTML::Festivos f{glbFestivos, glbFestivosGlb, glbOpciones.Festivo1, glbOpciones.Festivo2};
                BarraProgresoPrincipal barra;
                ArchivoWeb datos(ruta("datos.js"));
                ScriptsHTML::datos(glbConexion, datos, filas, f, [&barra](int p) { barra.poner(p); });
                datos.terminar();
            }
            ArchivoWeb::escribir(ruta("turnos.htm"),
                                 PaginasHTML::Cabecera(true, paginas, glbNombreEmpresa) + cuerpo + pie);
            ultima = ruta("turnos.htm");
        }
        if (!copiado) {
            MsgBox(QStringLiteral("Hubo un error al copiar los archivos necesarios a la carpeta:") + kSaltoExportar + kSaltoExportar +
                       carpeta,
                   Msg::Information);
            return;
        }
        if (MsgBox(QStringLiteral("Los datos han sido exportados a la carpeta:") + kSaltoExportar + kSaltoExportar + carpeta + kSaltoExportar +
                       kSaltoExportar + QStringLiteral("¿Quiere abrir la página generada?"),
                   Msg::YesNo | Msg::Question | Msg::HelpButton, {}, Ayuda) == Msg::Yes)
            QDesktopServices::openUrl(QUrl::fromLocalFile(ultima));
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Sucedió una excepción al exportar en formato HTML") + kSaltoExportar + kSaltoExportar +
                   glbErrores.ErrorDescription(),
               Msg::Exclamation | Msg::HelpButton, {}, Ayuda);
    }
}

} // namespace ExportarHTML
