// The HTML site of the sample company, exported through the main window's
// menu command and opened in headless Chromium from the disk: the employee
// list, an employee's card and the shift calendar show what the company
// holds, read from the generated scripts, and the values that try to break
// out of their text (quotes, markup, backslashes) stay text.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "exchange/RegistroIntercambio.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "companyfiles/MenusSettings.h"
#include "mainwindow/Principal.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Loads the pages in frames and writes what they show as JSON into the
// harness's own document, for --dump-dom to print.
const char* const kArnes = R"(<html><body><pre id="salida"></pre><script>
var paginas = %1, r = {}, n = 0;
function leer(nombre, d) {
  var o = {html: d.documentElement.outerHTML, titulo: d.title};
  var ids = ['titmes', 'empresa', 'apodo', 'nombrecompleto', 'ciudad', 'antig'];
  for (var i = 0; i < ids.length; i++) { var e = d.getElementById(ids[i]); if (e) o[ids[i]] = e.textContent; }
  o.celdas = []; o.enlaces = [];
  for (var k = 0; k < 42; k++) { var td = d.getElementById('td' + k); if (td) o.celdas.push(td.textContent); }
  var a = d.getElementsByTagName('a');
  for (var k = 0; k < a.length; k++) o.enlaces.push(a[k].textContent);
  o.imagenes = d.getElementsByTagName('img').length;
  r[nombre] = o;
}
paginas.forEach(function (p) {
  var f = document.createElement('iframe');
  f.src = p;
  f.onload = function () {
    try { leer(p, f.contentDocument); } catch (e) { r[p] = {error: String(e)}; }
    if (++n == paginas.length) document.getElementById('salida').textContent = JSON.stringify(r);
  };
  document.body.appendChild(f);
});
</script></body></html>)";

QJsonObject abrirEnChromium(const QString& carpeta, const QStringList& paginas) {
    const QString arnes = carpeta + QStringLiteral("/arnes.htm");
    QFile f(arnes);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString::fromUtf8(kArnes).arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(paginas)).toJson(QJsonDocument::Compact))).toUtf8());
    f.close();
    const QString dom = LectoresExternos::domChromium(arnes);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<pre id=\"salida\">(.*)</pre>"),
                                                         QRegularExpression::DotMatchesEverythingOption)
                                          .match(dom);
    QString json = m.captured(1);
    json.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    json.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

class SitioHTML : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarArchivosEmpresa();
        registrarCuadranteMensual();
        registrarIntercambio();
        glbLineaComandos.clear();
        glbOpciones = TipoOpciones{};
        principal = std::make_unique<Principal>();
        carpeta = EntornoPrueba::carpetaPrueba();
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"),
                                        EmpresaPrueba::crearEjemplo(carpeta));
        ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (!principal) return;
        Utilidades::CerrarFormularios();
        QCoreApplication::processEvents();
        principal->PrincipalVacio();
        principal.reset();
    }
    std::unique_ptr<Principal> principal;
    QString carpeta;
};

TEST_F(SitioHTML, TheSampleCompanyReadsBackInChromium) {
    // An employee and a shift type whose texts try to leave their place.
    const QString apodo = QStringLiteral("<img src=x onerror=\"parent.roto=1\">'\\");
    glbConexion.prepare("INSERT INTO Empleados (Apodo, Nombre, Apellidos, Ciudad) VALUES (?, ?, ?, ?)")
        .bindAll(apodo, QStringLiteral("Ana'); alert('x"), QStringLiteral("</script><b>Gil</b>"),
                 QStringLiteral("Línea 1\nLínea 2"))
        .exec();
    const int idRaro = int(glbConexion.lastInsertId());
    glbConexion.prepare("INSERT INTO TiposDia (TipoDia, Nombre) VALUES (?, ?)").bindAll(QStringLiteral("<'M>"), QStringLiteral("x")).exec();
    const int tipoRaro = int(glbConexion.lastInsertId());
    glbConexion.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, 480, 0)").bindAll(tipoRaro).exec();
    Utilidades::NuevaColEmpl();

    // The month and the employee with most shifts; the raw employee works its 3rd.
    Statement s = glbConexion.prepare(
        "SELECT IdEmpleado, Dia FROM Turnos WHERE IdEmpleado = (SELECT IdEmpleado FROM Turnos GROUP BY IdEmpleado "
        "ORDER BY count(*) DESC LIMIT 1) ORDER BY Dia LIMIT 1");
    ASSERT_TRUE(s.step());
    const int id = s.getInt(0);
    const QDate dia1 = DiaNumero::aFecha(s.getInt(1));
    const QDate primero(dia1.year(), dia1.month(), 1);
    const int desde = DiaNumero::deFecha(primero), hasta = DiaNumero::deFecha(primero.addMonths(1)) - 1;
    glbConexion.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)").bindAll(idRaro, desde + 2, tipoRaro).exec();
    // What the calendar must show for that employee, day by day, counted here.
    QMap<int, QString> esperado;
    Statement t = glbConexion.prepare("SELECT t.Dia, d.TipoDia FROM Turnos t JOIN TiposDia d USING (IdTipoDia) "
                                      "WHERE t.IdEmpleado = ? AND t.Dia BETWEEN ? AND ?");
    t.bindAll(id, desde, hasta);
    while (t.step()) esperado.insert(t.getInt(0) - desde + 1, t.getText(1));
    ASSERT_GT(esperado.size(), 5);
    QString apodoId, nombreId;
    Statement e = glbConexion.prepare("SELECT Apodo, coalesce(Nombre, '') || ' ' || coalesce(Apellidos, '') FROM Empleados WHERE IdEmpleado = ?");
    e.bindAll(id);
    ASSERT_TRUE(e.step());
    apodoId = e.getText(0);

    glbOpciones.GuardarHTML = carpeta + QLatin1Char('/');
    glbOpciones.PagsHTML = 7;
    Respuestas::instancia().encolar(Msg::No); // do not open the page
    principal->ejecutarComando(QStringLiteral("mnuHTML"));
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << Respuestas::instancia().textos().join('|').toStdString();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Los datos han sido exportados a la carpeta:")));
    const QString sitio = carpeta + QStringLiteral("/Ejemplo");
    EXPECT_EQ(QDir(sitio).entryList(QDir::Files, QDir::Name),
              (QStringList{"KV.css", "datos.js", "detEmples.htm", "detemples.js", "empleados.htm", "index.htm",
                           "turnos.htm", "utils.js"}));
    // Nothing but the site's folder in the chosen one (the company file and
    // its lock were there before).
    EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Ejemplo", "Ejemplo.kvn", "Ejemplo.kvn.lock"}));
    QFile datos(sitio + QStringLiteral("/datos.js"));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datos.read(2) == QByteArray("\xFF\xFE", 2));
    // Every page is UTF-16LE after its mark and says so on its fifth line.
    for (const QString& pagina : {QStringLiteral("index.htm"), QStringLiteral("empleados.htm"),
                                  QStringLiteral("turnos.htm")}) {
        QFile f(sitio + QLatin1Char('/') + pagina);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        ASSERT_TRUE(b.startsWith(QByteArray("\xFF\xFE", 2))) << pagina.toStdString();
        const QString texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2),
                                                 (b.size() - 2) / 2);
        EXPECT_EQ(texto.split(QStringLiteral("\r\n")).value(4),
                  QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=unicode' />"))
            << pagina.toStdString();
    }

    const QString mes = QStringLiteral("%1%2").arg(primero.year()).arg(primero.month(), 2, 10, QLatin1Char('0'));
    const QStringList paginas{QStringLiteral("Ejemplo/empleados.htm"),
                              QStringLiteral("Ejemplo/detEmples.htm?%1").arg(id),
                              QStringLiteral("Ejemplo/detEmples.htm?%1").arg(idRaro),
                              QStringLiteral("Ejemplo/turnos.htm?%1-%2").arg(mes).arg(id),
                              QStringLiteral("Ejemplo/turnos.htm?%1-%2").arg(mes).arg(idRaro),
                              QStringLiteral("Ejemplo/index.htm")};
    const QJsonObject r = abrirEnChromium(carpeta, paginas);
    ASSERT_EQ(r.size(), paginas.size()) << "chromium gave nothing: run scripts/install-deps.sh";

    const QJsonObject lista = r[paginas[0]].toObject();
    QStringList enlaces;
    for (const QJsonValue& v : lista["enlaces"].toArray()) enlaces << v.toString();
    EXPECT_EQ(enlaces.size(), glbColEmpl.Count() + 3); // three links of the navigation
    EXPECT_TRUE(enlaces.contains(apodoId));
    EXPECT_TRUE(enlaces.contains(apodo));

    const QJsonObject ficha = r[paginas[1]].toObject();
    EXPECT_EQ(ficha["apodo"].toString(), apodoId);
    EXPECT_EQ(ficha["empresa"].toString(), QStringLiteral("Ejemplo"));

    const QJsonObject raro = r[paginas[2]].toObject();
    EXPECT_EQ(raro["apodo"].toString(), apodo);
    EXPECT_EQ(raro["nombrecompleto"].toString(), QStringLiteral("Ana'); alert('x </script><b>Gil</b>"));
    EXPECT_EQ(raro["ciudad"].toString(), QStringLiteral("Línea 1\nLínea 2"));
    EXPECT_EQ(raro["imagenes"].toInt(), 0);

    const QJsonObject cal = r[paginas[3]].toObject();
    EXPECT_FALSE(cal["titmes"].toString().isEmpty());
    EXPECT_NE(cal["titmes"].toString(), QStringLiteral("Mes-Año"));
    const QJsonArray celdas = cal["celdas"].toArray();
    ASSERT_EQ(celdas.size(), 42);
    // The month's days stand in order in the cells; each shows its shift.
    const int primera = (primero.dayOfWeek() - 1);
    for (int d = 1; d <= primero.daysInMonth(); ++d)
        EXPECT_EQ(celdas[primera + d - 1].toString(), esperado.value(d)) << d;

    const QJsonObject calRaro = r[paginas[4]].toObject();
    EXPECT_EQ(calRaro["celdas"].toArray()[primera + 2].toString(), QStringLiteral("<'M>"));
    EXPECT_EQ(calRaro["imagenes"].toInt(), 0);

    const QJsonObject indice = r[paginas[5]].toObject();
    EXPECT_EQ(indice["titulo"].toString(), QStringLiteral("Kavrelo - Ejemplo"));
    EXPECT_TRUE(indice["html"].toString().contains(QStringLiteral("Propiedades generales")));
    EXPECT_TRUE(indice["html"].toString().contains(QStringLiteral("Última modificación")));
}

// A folder that cannot be written, a link out of the chosen folder, no page
// chosen, a folder that does not exist: told, and nothing written outside.
TEST_F(SitioHTML, NothingIsWrittenOutsideTheChosenFolder) {
    // Not even the system's administrator makes a folder in /proc.
    glbOpciones.GuardarHTML = QStringLiteral("/proc");
    glbOpciones.PagsHTML = 7;
    principal->ejecutarComando(QStringLiteral("mnuHTML"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Sucedió una excepción al exportar en formato HTML")));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se puede escribir en la carpeta")));

    // A company folder or a page that leads elsewhere through a link: the
    // site is not written through it.
    Respuestas::instancia().limpiar();
    const QString fuera = carpeta + QStringLiteral("/fuera");
    const QString base = carpeta + QStringLiteral("/base");
    ASSERT_TRUE(QDir().mkpath(fuera) && QDir().mkpath(base));
    ASSERT_TRUE(QFile::link(fuera, base + QStringLiteral("/Ejemplo")));
    glbOpciones.GuardarHTML = base;
    principal->ejecutarComando(QStringLiteral("mnuHTML"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se puede escribir en la carpeta")));
    EXPECT_TRUE(QDir(fuera).isEmpty());
    ASSERT_TRUE(QFile::remove(base + QStringLiteral("/Ejemplo")));
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("Ejemplo")));
    {
        QFile f(fuera + QStringLiteral("/mio.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mio");
    }
    ASSERT_TRUE(QFile::link(fuera + QStringLiteral("/mio.txt"), base + QStringLiteral("/Ejemplo/index.htm")));
    Respuestas::instancia().encolar(Msg::No);
    principal->ejecutarComando(QStringLiteral("mnuHTML"));
    QFile mio(fuera + QStringLiteral("/mio.txt"));
    ASSERT_TRUE(mio.open(QIODevice::ReadOnly));
    EXPECT_EQ(mio.readAll(), QByteArray("mio"));
    EXPECT_FALSE(QFileInfo(base + QStringLiteral("/Ejemplo/index.htm")).isSymLink());
    EXPECT_EQ(QDir(fuera).entryList(QDir::Files), QStringList{QStringLiteral("mio.txt")});

    // No page chosen, and a folder that does not exist.
    Respuestas::instancia().limpiar();
    glbOpciones.PagsHTML = 0;
    principal->ejecutarComando(QStringLiteral("mnuHTML"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("En los ajustes no figura ninguna página para exportar.")));
    glbOpciones.PagsHTML = 2;
    glbOpciones.GuardarHTML = carpeta + QStringLiteral("/no/existe");
    principal->ejecutarComando(QStringLiteral("mnuHTML"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se encuentra la carpeta:")));
    EXPECT_FALSE(QFileInfo::exists(carpeta + QStringLiteral("/no")));
}

// On a first start the settings name the program's own folder, which does
// not exist yet: the export makes it and writes the site there.
TEST_F(SitioHTML, TheDefaultFolderIsMadeOnFirstUse) {
    Menus::CargarOpciones();
    const QString propia = glbOpciones.GuardarHTML;
    ASSERT_EQ(propia, Menus::CarpetaHTMLPorDefecto());
    QDir(propia).removeRecursively();
    glbOpciones.PagsHTML = 1;
    principal->ejecutarComando(QStringLiteral("mnuHTML"));
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("No se encuentra la carpeta")))
        << Respuestas::instancia().textos().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(propia + QStringLiteral("/Ejemplo/index.htm")));
    QDir(propia).removeRecursively();
}

} // namespace
