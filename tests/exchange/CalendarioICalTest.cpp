// The calendar file as the planner makes it: from the monthly grid of the
// sample company in the real main window, and from a small company whose
// names and times try the corners of the format; every file is read back by
// python3-icalendar.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "core/Varios.h"
#include "exchange/RegistroIntercambio.h"
#include "exchange/TextoICal.h"
#include "core/VersionPrograma.h"
#include "exchange/frmExportICal.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "platform/Statement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTimer>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

namespace {

using Ajuste = std::function<void(frmExportICal&)>;

// The dialog the command opens, set as `ajuste` says and accepted.
void aceptarDialogo(Ajuste ajuste) {
    QTimer::singleShot(0, [ajuste] {
        auto* d = qobject_cast<frmExportICal*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        if (ajuste) ajuste(*d);
        d->btnOK_Click();
    });
}

QJsonArray eventos(const QString& ruta) {
    const QString salida = LectoresExternos::eventosICal(ruta);
    const QJsonDocument doc = QJsonDocument::fromJson(salida.toUtf8());
    EXPECT_TRUE(doc.isArray()) << salida.toStdString();
    return doc.array();
}

QByteArray bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Minutes between the ISO start and end python3-icalendar gives.
qint64 minutos(const QJsonObject& e) {
    const QDateTime a = QDateTime::fromString(e["inicio"].toString(), Qt::ISODate);
    const QDateTime b = QDateTime::fromString(e["fin"].toString(), Qt::ISODate);
    return a.secsTo(b) / 60;
}

// A floating local time as the reader gives it: no offset, no zone.
QString local(int dia, int minutos) {
    return QDateTime(DiaNumero::aFecha(dia), QTime(0, 0)).addSecs(qint64(minutos) * 60).toString(Qt::ISODate);
}

// --- The sample company's month, from the monthly grid of the main window.

class CalendarioEjemplo : public ::testing::Test {
protected:
    void SetUp() override {
        if (LectoresExternos::eventosICal(QStringLiteral("/dev/null")).isEmpty())
            GTEST_SKIP() << "python3-icalendar is not installed";
        Respuestas::instancia().limpiar();
        registrarArchivosEmpresa();
        registrarCuadranteMensual();
        registrarIntercambio();
        glbLineaComandos.clear();
        glbOpciones = TipoOpciones{};
        principal = std::make_unique<Principal>();
        const QString carpeta = EntornoPrueba::carpetaPrueba();
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"),
                                        EmpresaPrueba::crearEjemplo(carpeta));
        ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
        QCoreApplication::processEvents();
        ruta = carpeta + QStringLiteral("/mes.ics");
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        DespachoExportacion::ponerDialogoCalendario({});
        if (!principal) return;
        Utilidades::CerrarFormularios();
        QCoreApplication::processEvents();
        principal->PrincipalVacio();
        principal.reset();
    }
    std::unique_ptr<Principal> principal;
    QString ruta;
};

TEST_F(CalendarioEjemplo, TheMonthOfTheGridReadsBackEventByEvent) {
    IVista* vista = RegistroVistas::instancia().activa();
    ASSERT_NE(vista, nullptr);
    ASSERT_EQ(vista->nombreClase(), QStringLiteral("Horarios"));
    const DatosCalendario datos = *vista->datosCalendario();
    aceptarDialogo([](frmExportICal& d) {
        d.chkLibres()->setChecked(true);
        d.chkAvisar()->setChecked(true);
        d.cmbAvisar()->setCurrentIndex(1); // 1 hora antes
        d.cmdAdd_Click();                  // Apodo
    });
    principal->ejecutarComando(QStringLiteral("mnuExpICal"));
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();

    // What the company holds, counted on its own.
    QString ids;
    for (int id : datos.empleados) ids += (ids.isEmpty() ? "" : ",") + QString::number(id);
    QMap<QString, int> esperados; // "nickname start end" of every timed event, and absence days
    int ausencias = 0;
    Statement s = glbConexion.prepare(
        QStringLiteral("SELECT e.Apodo, t.Dia, r.Desde, r.Hasta, t.IdTipoDia FROM Turnos t JOIN Empleados e "
                       "USING (IdEmpleado) LEFT JOIN Tramos r ON r.IdTipoDia = t.IdTipoDia "
                       "WHERE t.IdEmpleado IN (%1) AND t.Dia BETWEEN ? AND ?")
            .arg(ids));
    s.bindAll(datos.desde, datos.hasta);
    int sobreMedianoche = 0;
    while (s.step()) {
        if (s.isNull(2)) {
            ausencias += s.getInt(4) <= 4;
            continue;
        }
        const int dia = s.getInt(1), desde = s.getInt(2), hasta = s.getInt(3);
        sobreMedianoche += desde >= hasta;
        ++esperados[TextoICal::sinAcentos(s.getText(0)) + ' ' + local(dia, desde) + ' ' + local(desde < hasta ? dia : dia + 1, hasta)];
    }
    ASSERT_GT(esperados.size(), 100);
    ASSERT_GT(ausencias, 0);
    ASSERT_GT(sobreMedianoche, 0);

    QMap<QString, int> leidos;
    int diasEnteros = 0;
    QSet<QString> uids;
    const QJsonArray evs = eventos(ruta);
    for (const QJsonValue& v : evs) {
        const QJsonObject e = v.toObject();
        uids.insert(e["uid"].toString());
        if (e["diaEntero"].toBool()) {
            ++diasEnteros;
            EXPECT_EQ(minutos(e), 24 * 60);
            EXPECT_TRUE(e["avisos"].toArray().isEmpty());
            continue;
        }
        ++leidos[e["summary"].toString() + ' ' + e["inicio"].toString() + ' ' + e["fin"].toString()];
        EXPECT_EQ(e["avisos"].toArray(), QJsonArray{-3600.0});
        EXPECT_TRUE(e["description"].toString().startsWith(QStringLiteral("Apodo: ") + e["summary"].toString()));
        EXPECT_EQ(e["categories"].toArray(), QJsonArray{QStringLiteral("Ejemplo")});
    }
    EXPECT_EQ(leidos, esperados);
    EXPECT_EQ(diasEnteros, ausencias);
    EXPECT_EQ(uids.size(), evs.size());
}

// --- The corners of the format, on a small company.

class VistaCalendario : public IVista {
public:
    QString nombreClase() const override { return QStringLiteral("Horarios"); }
    QWidget* widget() override { return nullptr; }
    std::optional<DatosCalendario> datosCalendario() const override { return datos; }
    DatosCalendario datos;
};

constexpr int kDia = 45356; // Tuesday 5 March 2024

class CalendarioCasos : public ::testing::Test {
protected:
    void SetUp() override {
        if (LectoresExternos::eventosICal(QStringLiteral("/dev/null")).isEmpty())
            GTEST_SKIP() << "python3-icalendar is not installed";
        Respuestas::instancia().limpiar();
        registrarIntercambio();
        empresa.emplace();
        empresa->abrirComoConexion();
        glbNombreEmpresa = QStringLiteral("Bar, Peña; Nº 2");
        munoz = empresa->empleado(QStringLiteral("MUÑOZ"), QStringLiteral("Sala"));
        pena = empresa->empleado(QStringLiteral("Peña, Ana; \\x"));
        noche = empresa->tipoTurno(QStringLiteral("N"), {{22 * 60, 6 * 60}}, QStringLiteral("Noche"));
        tarde = empresa->tipoTurno(QStringLiteral("T"), {{15 * 60, 0}}, QStringLiteral("Tarde"));
        entero = empresa->tipoTurno(QStringLiteral("D"), {{8 * 60, 8 * 60}}, QStringLiteral("Día"));
        partido = empresa->tipoTurno(QStringLiteral("M"), {{8 * 60, 14 * 60}, {17 * 60, 20 * 60}},
                                     QStringLiteral("Mañana"));
        empresa->turno(munoz, kDia, noche);
        empresa->turno(munoz, kDia + 1, tarde);
        empresa->turno(munoz, kDia + 2, entero);
        empresa->turno(pena, kDia, partido);
        empresa->turno(pena, kDia + 1, 1); // Vacaciones
        vista.datos.empleados = {munoz, pena};
        vista.datos.desde = kDia;
        vista.datos.hasta = kDia + 6;
        reg.ponerProveedorActiva({});
        reg.registrar(&vista);
        reg.ponerActiva(&vista);
        carpeta = EntornoPrueba::carpetaPrueba();
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) {
            return ruta.isEmpty() ? Dialogos::Respuesta::cancelada() : Dialogos::Respuesta::conRuta(ruta);
        });
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        DespachoExportacion::ponerDialogoCalendario({});
        empresa.reset();
    }
    // Exports to `nombre` (nothing chosen when empty) and returns the path.
    QString exportar(const QString& nombre, Ajuste ajuste = {}) {
        ruta = nombre.isEmpty() ? QString() : carpeta + '/' + nombre;
        aceptarDialogo(std::move(ajuste));
        DespachoExportacion::mnuExpICal_Click(reg);
        return ruta;
    }
    std::optional<EmpresaPrueba> empresa;
    RegistroVistas reg;
    VistaCalendario vista;
    QString carpeta, ruta;
    int munoz = 0, pena = 0, noche = 0, tarde = 0, entero = 0, partido = 0;
};

TEST_F(CalendarioCasos, TimesNamesAndAbsencesAsCalendarProgramsReadThem) {
    const QString a = exportar(QStringLiteral("a.ics"), [](frmExportICal& d) {
        d.cmbUbicacion()->setCurrentIndex(2); // the company's name
        d.chkLibres()->setChecked(true);
        d.chkAvisar()->setChecked(true);      // 1 día antes
        d.cmdAdd_Click();                     // Apodo
        d.cmdAdd_Click();                     // Nombre y apellidos
        d.cmdAdd_Click();                     // Dpto. trabajado (none here: no line)
        d.cmdAdd_Click();                     // Tipo de turno (abreviatura)
        d.cmdAdd_Click();                     // Tipo de turno (nombre)
    });
    const QByteArray crudo = bytes(a);
    ASSERT_FALSE(crudo.isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();
    // Every line ends in CR LF and holds at most 75 octets.
    ASSERT_TRUE(crudo.endsWith("END:VCALENDAR\r\n"));
    for (const QByteArray& l : crudo.split('\n')) {
        EXPECT_LE(l.size(), 76) << l.toStdString();
        if (!l.isEmpty()) {
            EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();
        }
    }
    // The head is the four lines of the format and nothing else; the times
    // are floating local times, without zone or TZID.
    EXPECT_TRUE(crudo.startsWith("BEGIN:VCALENDAR\r\nPRODID:Kavrelo " + VersionPrograma::texto().toLatin1() +
                                 "\r\nVERSION:2.0\r\nMETHOD:PUBLISH\r\nBEGIN:VEVENT\r\n"))
        << crudo.left(200).toStdString();
    EXPECT_TRUE(crudo.contains("\r\nDTSTART:20240305T220000\r\nDTEND:20240306T060000\r\n"));
    EXPECT_FALSE(crudo.contains("TZID"));
    EXPECT_FALSE(QString::fromUtf8(crudo).contains(QRegularExpression(QStringLiteral("\n(DTSTART|DTEND|DTSTAMP)[^\r]*Z\r"))));
    EXPECT_TRUE(crudo.contains("\r\nTRIGGER;VALUE=DURATION:-PT24H\r\n"));
    // Two events are parted by exactly one empty line, and that is the
    // only empty line; the last event is followed by the end at once.
    EXPECT_EQ(crudo.count("\r\nEND:VEVENT\r\n\r\nBEGIN:VEVENT\r\n"), crudo.count("BEGIN:VEVENT\r\n") - 1);
    EXPECT_EQ(crudo.count("\r\n\r\n"), crudo.count("BEGIN:VEVENT\r\n") - 1);
    EXPECT_TRUE(crudo.endsWith("\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));

    struct Caso {
        QString summary, inicio, fin;
        bool diaEntero;
    };
    const QString d5 = QStringLiteral("2024-03-05"), d6 = QStringLiteral("2024-03-06");
    const QList<Caso> casos = {
        {QStringLiteral("MUNYOZ"), local(kDia, 22 * 60), local(kDia + 1, 6 * 60), false},   // over midnight
        {QStringLiteral("Penya, Ana; \\x"), local(kDia, 8 * 60), local(kDia, 14 * 60), false},  // split shift
        {QStringLiteral("Penya, Ana; \\x"), local(kDia, 17 * 60), local(kDia, 20 * 60), false},
        {QStringLiteral("MUNYOZ"), local(kDia + 1, 15 * 60), local(kDia + 2, 0), false},     // ends at 00:00
        {QStringLiteral("Penya, Ana; \\x"), d6, QStringLiteral("2024-03-07"), true},    // Vacaciones
        {QStringLiteral("MUNYOZ"), local(kDia + 2, 8 * 60), local(kDia + 3, 8 * 60), false}, // a whole day
    };
    const QJsonArray evs = eventos(a);
    ASSERT_EQ(evs.size(), casos.size());
    for (int i = 0; i < casos.size(); ++i) {
        const QJsonObject e = evs[i].toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(e["summary"].toString(), casos[i].summary);
        EXPECT_EQ(e["inicio"].toString(), casos[i].inicio);
        EXPECT_EQ(e["fin"].toString(), casos[i].fin);
        EXPECT_EQ(e["diaEntero"].toBool(), casos[i].diaEntero);
        EXPECT_EQ(e["location"].toString(), QStringLiteral("Bar, Penya; N 2"));
        EXPECT_EQ(e["avisos"].toArray().size(), casos[i].diaEntero ? 0 : 1);
    }
    const QString version = QStringLiteral("\n\nGenerado por Kavrelo v ");
    EXPECT_TRUE(evs[0].toObject()["description"].toString().startsWith(
        QStringLiteral("Apodo: MUNYOZ\nNombre y apellidos: MUNYOZ\nTipo de turno (abreviatura): N\n"
                       "Tipo de turno (nombre): noche") + version));
    EXPECT_TRUE(evs[4].toObject()["description"].toString().startsWith(
        QStringLiteral("VACACIONES\nApodo: Penya, Ana; \\x\nNombre y apellidos: Penya, Ana; \\x") + version));
    EXPECT_EQ(evs[0].toObject()["avisos"].toArray(), QJsonArray{-86400.0});

    // A second export gives the same events the same UIDs; the accented
    // letters are always written as plain ASCII, the type's name too.
    const QString b = exportar(QStringLiteral("b.ics"), [](frmExportICal& d) {
        d.chkLibres()->setChecked(true);
        d.cmbAsunto()->setCurrentIndex(4); // the type's name
    });
    const QJsonArray evsB = eventos(b);
    ASSERT_EQ(evsB.size(), evs.size());
    for (int i = 0; i < evs.size(); ++i)
        EXPECT_EQ(evsB[i].toObject()["uid"], evs[i].toObject()["uid"]);
    EXPECT_EQ(evsB[0].toObject()["summary"].toString(), QStringLiteral("noche"));
    EXPECT_EQ(evsB[1].toObject()["summary"].toString(), QStringLiteral("manyana"));
    EXPECT_EQ(evsB[5].toObject()["summary"].toString(), QStringLiteral("dia"));
    for (char c : bytes(b)) EXPECT_GE(int(c), 0);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();
}

// Nothing chosen: nothing written. A period without shifts: told, no file.
// Absence days are left out unless asked for. An existing file is replaced whole.
TEST_F(CalendarioCasos, EmptyResultsAndCancelWriteNothing) {
    exportar({});
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());

    vista.datos.desde = vista.datos.hasta = kDia + 20;
    const QString vacio = exportar(QStringLiteral("vacio.ics"));
    EXPECT_FALSE(QFileInfo::exists(vacio));
    EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QStringLiteral("No hay registros para guardar")});

    vista.datos.desde = kDia;
    vista.datos.hasta = kDia + 1;
    vista.datos.empleados = {pena};
    const QString solo = exportar(QStringLiteral("solo.ics"));
    {
        QFile f(solo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
    }
    Respuestas::instancia().encolar(Msg::Yes); // replace it
    exportar(QStringLiteral("solo.ics"));
    EXPECT_FALSE(bytes(solo).contains("xxx"));
    EXPECT_EQ(eventos(solo).size(), 2); // the split shift; the holiday is not asked for
}

// Location and category chosen as nothing: every event still carries both
// lines, empty after the colon, the location before the summary and the
// categories after the description; the timed and the all-day event alike.
TEST_F(CalendarioCasos, EmptyLocationAndCategoriesAreWrittenEmpty) {
    vista.datos.empleados = {pena};
    vista.datos.hasta = kDia + 1;
    const QString a = exportar(QStringLiteral("vacios.ics"), [](frmExportICal& d) {
        d.cmbUbicacion()->setCurrentIndex(0);
        d.cmbCategoria()->setCurrentIndex(0);
        d.chkLibres()->setChecked(true);
    });
    const QByteArray crudo = bytes(a);
    ASSERT_FALSE(crudo.isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();
    EXPECT_EQ(crudo.count("\r\nLOCATION:\r\n"), 3);
    EXPECT_EQ(crudo.count("\r\nCATEGORIES:\r\n"), 3);
    const QJsonArray evs = eventos(a);
    ASSERT_EQ(evs.size(), 3); // the split shift's two ranges and the holiday
    for (const QJsonValue& v : evs) {
        const QJsonObject e = v.toObject();
        SCOPED_TRACE(e["summary"].toString().toStdString() + ' ' + e["inicio"].toString().toStdString());
        QStringList orden;
        for (const QJsonValue& p : e["propiedades"].toArray())
            if (QStringList{"DTSTART", "DTEND", "LOCATION", "SUMMARY", "DESCRIPTION", "CATEGORIES"}.contains(p.toString()))
                orden << p.toString();
        EXPECT_EQ(orden, (QStringList{"DTSTART", "DTEND", "LOCATION", "SUMMARY", "DESCRIPTION", "CATEGORIES"}));
        EXPECT_EQ(e["location"].toString(), QString());
        EXPECT_EQ(e["categories"].toArray(), QJsonArray{QString()});
    }
}

// The dialog's lists: items move in order, a seventh move sounds and changes
// nothing, and the defaults put every item back.
TEST_F(CalendarioCasos, DescriptionItemsMoveAndComeBack) {
    frmExportICal d(QStringLiteral("1"), kDia, kDia);
    for (int i = 0; i < 7; ++i) d.cmdAdd_Click();
    ASSERT_EQ(d.lstDescripcion2()->count(), 6);
    EXPECT_EQ(d.opciones().descripcion, (QList<int>{0, 1, 2, 3, 4, 5}));
    d.cmdDel_Click();
    EXPECT_EQ(d.lstDescripcion1()->item(0)->text(), QStringLiteral("Apodo"));
    d.chkAvisar()->setChecked(true);
    d.cmbAvisar()->setCurrentIndex(3);
    d.Label3_Click();
    EXPECT_EQ(d.lstDescripcion1()->count(), 6);
    EXPECT_EQ(d.lstDescripcion2()->count(), 0);
    EXPECT_EQ(d.opciones().categoria, 6);
    EXPECT_FALSE(d.chkAvisar()->isChecked());
    EXPECT_EQ(d.opciones().horasAviso, 12);
}

// The dialog offers no choice about accents (they always go), and its
// header runs from white at the left to grey at the right.
TEST_F(CalendarioCasos, DialogHasTwoBoxesAndAHeaderGreyAtTheRight) {
    frmExportICal d(QStringLiteral("1"), kDia, kDia);
    QStringList cajas;
    for (const QCheckBox* c : d.findChildren<QCheckBox*>()) cajas << c->text();
    EXPECT_EQ(cajas, (QStringList{QStringLiteral("I&ncluir Tipos de Turno Vacíos (vacaciones, etc)"),
                                  QStringLiteral("A&visar")}));
    d.adjustSize();
    auto* cabecera = d.findChild<QWidget*>(QStringLiteral("Picture2"));
    ASSERT_NE(cabecera, nullptr);
    const QImage img = cabecera->grab().toImage();
    ASSERT_GT(img.width(), 20);
    const QColor izquierda = img.pixelColor(0, img.height() / 2);
    const QColor derecha = img.pixelColor(img.width() - 1, img.height() / 2);
    EXPECT_GE(izquierda.red(), 250);
    EXPECT_GE(izquierda.blue(), 250);
    EXPECT_NEAR(derecha.red(), 209, 3);
    EXPECT_NEAR(derecha.green(), 216, 3);
    EXPECT_NEAR(derecha.blue(), 220, 3);
}

} // namespace

namespace {

// The dialog opens at 5685 x 7410 twips (15 twips to the pixel) unless a text
// needs more; the header is 975 twips high with its picture; the link sinks
// 10 twips right and down while pressed; the arrow buttons are triangles.
TEST_F(CalendarioCasos, DialogSizeHeaderPictureLinkAndArrows) {
    frmExportICal d(QStringLiteral("1"), kDia, kDia);
    EXPECT_GE(d.width(), 5685 / 15);
    EXPECT_GE(d.height(), 7410 / 15);
    EXPECT_TRUE(d.width() == 5685 / 15 || d.width() == d.sizeHint().width());
    EXPECT_TRUE(d.height() == 7410 / 15 || d.height() == d.sizeHint().height());
    EXPECT_EQ(d.findChild<QWidget*>(QStringLiteral("Picture2"))->height(), 975 / 15);
    auto* imagen = d.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(imagen, nullptr);
    EXPECT_FALSE(imagen->pixmap().isNull());
    EXPECT_EQ(d.findChild<QToolButton*>(QStringLiteral("cmdAdd"))->text(), QStringLiteral("\u25B6"));
    EXPECT_EQ(d.findChild<QToolButton*>(QStringLiteral("cmdDel"))->text(), QStringLiteral("\u25C0"));
    auto* enlace = d.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(enlace, nullptr);
    d.show();
    const QRect suelto = enlace->contentsRect();
    QTest::mousePress(enlace, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(enlace->contentsRect().topLeft(), suelto.topLeft() + QPoint(1, 1));
    QTest::mouseRelease(enlace, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(enlace->contentsRect(), suelto);
    d.hide();
}

} // namespace

namespace {

// Enter in a list presses no button of the dialog. A double click anywhere
// in a list, below its rows too, moves as the arrow button does; on an empty
// list it plays sound 0 and changes nothing.
TEST_F(CalendarioCasos, EnterInAListAndDoubleClicksOnTheLists) {
    QStringList oidos;
    Varios::ponerReproductor([&oidos](const QString& r) { oidos << r; });
    frmExportICal d(QStringLiteral("1"), kDia, kDia);
    d.show();
    QApplication::processEvents();
    QListWidget* l1 = d.lstDescripcion1();
    QListWidget* l2 = d.lstDescripcion2();
    l1->setFocus();
    QTest::keyClick(l1, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);

    const auto abajo = [](QListWidget* l) { return QPoint(5, l->viewport()->height() - 3); };
    ASSERT_LT(l1->visualItemRect(l1->item(5)).bottom(), abajo(l1).y());
    QTest::mouseDClick(l2->viewport(), Qt::LeftButton, {}, abajo(l2));
    EXPECT_EQ(oidos.size(), 1);
    EXPECT_EQ(l1->count(), 6);
    EXPECT_EQ(l2->count(), 0);
    QTest::mouseDClick(l1->viewport(), Qt::LeftButton, {}, abajo(l1));
    ASSERT_EQ(l2->count(), 1);
    EXPECT_EQ(l2->item(0)->text(), QStringLiteral("Apodo"));
    QTest::mouseDClick(l2->viewport(), Qt::LeftButton, {}, abajo(l2));
    EXPECT_EQ(l1->count(), 6);
    EXPECT_EQ(l1->item(5)->text(), QStringLiteral("Apodo"));
    for (int i = 0; i < 6; ++i) d.cmdAdd_Click();
    QTest::mouseDClick(l1->viewport(), Qt::LeftButton, {}, abajo(l1));
    EXPECT_EQ(oidos.size(), 2);
    EXPECT_EQ(l2->count(), 6);
    d.hide();
    Varios::ponerReproductor({});
}

} // namespace
