// Where windows land on a real display with a window manager: the grid the
// program opens with the company is centred in the main window's area once
// the window manager has maximized the main window, and the dialogs open
// centred on the main window.

#include "FixtureX11.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace {

class ColocacionX11 : public FixtureX11 {
protected:
    // The area of the main window's child windows, from the colour its
    // background takes on the test's screens, and the child window shown in it.
    struct Area {
        QRect area;
        QRect vista;
    };
    std::optional<Area> areaYVista() const {
        const QImage img = programa->captura();
        QRect area;
        for (const QRect& r : programa->areas(X11::Programa::kColorAreaVistas))
            if (r.width() * r.height() > area.width() * area.height()) area = r;
        if (area.isEmpty()) return std::nullopt;
        QRect vista;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* fila = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x)
                if ((fila[x] & 0xFFFFFF) != (X11::Programa::kColorAreaVistas & 0xFFFFFF))
                    vista |= QRect(x, y, 1, 1);
        }
        if (vista.isEmpty()) return std::nullopt;
        return Area{area, vista};
    }
    // An X window's outer rectangle (its frame included) on the screen.
    QRect exterior(const QString& ventana) const {
        const QString info = QString::fromUtf8(pantalla.ejecutar(
            QStringLiteral("xwininfo"), {QStringLiteral("-frame"), QStringLiteral("-id"), ventana}));
        const auto valor = [&](const char* campo) {
            const QRegularExpression re(QLatin1String(campo) + QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        return {valor("Absolute upper-left X"), valor("Absolute upper-left Y"), valor("Width"), valor("Height")};
    }
    // A window with the frame the window manager drew around it, from the
    // window's place and size and the frame's widths it announces.
    QRect conMarco(const QString& ventana) const {
        const QString info = QString::fromUtf8(
            pantalla.ejecutar(QStringLiteral("xwininfo"), {QStringLiteral("-id"), ventana}));
        const auto valor = [&](const char* campo) {
            const QRegularExpression re(QLatin1String(campo) + QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        const QRect dentro(valor("Absolute upper-left X"), valor("Absolute upper-left Y"), valor("Width"),
                           valor("Height"));
        const QString extension = QString::fromUtf8(pantalla.ejecutar(
            QStringLiteral("xprop"), {QStringLiteral("-id"), ventana, QStringLiteral("_NET_FRAME_EXTENTS")}));
        const QRegularExpression anchos(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
        const auto m = anchos.match(extension);
        if (!m.hasMatch()) return dentro;
        return dentro.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                               m.captured(4).toInt());
    }
    // The frame of a window once the window manager and the program are done
    // placing and sizing it (two looks a moment apart agree).
    QRect exteriorQuieto(const QString& ventana) const {
        QRect antes = exterior(ventana);
        for (int i = 0; i < 20; ++i) {
            QThread::msleep(150);
            const QRect ahora = exterior(ventana);
            if (ahora == antes) return ahora;
            antes = ahora;
        }
        return antes;
    }
};

// The grid opened with the company ends centred in the maximized main
// window's area, the monthly one and the weekly one alike.
TEST_F(ColocacionX11, TheStartGridIsCentredInTheMaximizedArea) {
    for (const char* vista : {"Horarios", "Semanal"}) {
        SCOPED_TRACE(vista);
        arrancar(QLatin1String(vista));
        if (HasFatalFailure()) return;
        std::optional<Area> a;
        const bool centrada = X11::esperar(
            [&] {
                a = areaYVista();
                if (!a) return false;
                const int izquierda = a->vista.left() - a->area.left();
                const int derecha = a->area.right() - a->vista.right();
                const int arriba = a->vista.top() - a->area.top();
                const int abajo = a->area.bottom() - a->vista.bottom();
                return std::abs(izquierda - derecha) <= 2 && std::abs(arriba - abajo) <= 2;
            },
            8000);
        if (!centrada) programa->guardarCaptura(QStringLiteral("no-centrada-") + QLatin1String(vista));
        ASSERT_TRUE(a.has_value()) << "no area found";
        EXPECT_TRUE(centrada) << "area " << a->area.x() << "," << a->area.y() << " " << a->area.width() << "x"
                              << a->area.height() << ", window " << a->vista.x() << "," << a->vista.y() << " "
                              << a->vista.width() << "x" << a->vista.height();
        // The area is the maximized window's: wider than the window's first size.
        EXPECT_GT(a->area.width(), 1100);
    }
}

// Options, the print dialog, the comment search, the statistics chooser, the
// backups, the about box and a message box open centred on the main window, frames
// included; so does the system information over the about box, its owner.
TEST_F(ColocacionX11, TheDialogsOpenCentredOnTheMainWindow) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QRect principal = exterior(programa->principal());
    struct Caso {
        const char* nombre;
        QStringList teclas;
        QStringList cerrar;
    };
    const QStringList esc{QStringLiteral("Escape")};
    const Caso casos[] = {
        {"Opciones", {QStringLiteral("ctrl+o")}, esc},
        {"Imprimir", {QStringLiteral("ctrl+p")}, esc},
        {"Buscar comentarios", {QStringLiteral("alt+h"), QStringLiteral("b")}, esc},
        {"Tipo de estadística", {QStringLiteral("F6")}, esc},
        {"Copias de Seguridad", {QStringLiteral("alt+a"), QStringLiteral("c")}, esc},
        // Esc does not close the about box; Enter presses its Aceptar.
        {"Acerca de", {QStringLiteral("alt+u"), QStringLiteral("a")}, {QStringLiteral("Return")}},
        // An unknown code raises a box; once it is answered, Esc leaves the cell.
        {"Mensaje", {QStringLiteral("z"), QStringLiteral("z"), QStringLiteral("Return")},
         {QStringLiteral("Escape"), QStringLiteral("Escape")}},
    };
    constexpr int kTolerancia = 12;
    const auto comprobar = [&](const char* nombre, const QRect& sobre) {
        const auto titulo = programa->esperarOtraActiva();
        EXPECT_TRUE(titulo.has_value()) << nombre << " did not open";
        if (!titulo) return false;
        const QRect dialogo = exteriorQuieto(programa->ventanaActiva());
        const QPoint desvio = dialogo.center() - sobre.center();
        if (std::abs(desvio.x()) > kTolerancia || std::abs(desvio.y()) > kTolerancia)
            programa->guardarCaptura(QStringLiteral("dialogo-") + QLatin1String(nombre));
        EXPECT_LE(std::abs(desvio.x()), kTolerancia) << titulo->toStdString() << " at " << dialogo.x() << "," << dialogo.y();
        EXPECT_LE(std::abs(desvio.y()), kTolerancia) << titulo->toStdString() << " at " << dialogo.x() << "," << dialogo.y();
        return true;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        programa->teclas(c.teclas);
        ASSERT_TRUE(comprobar(c.nombre, principal));
        programa->teclas(c.cerrar);
        ASSERT_TRUE(programa->esperarPrincipalActiva()) << "could not close " << c.nombre;
    }
    // The system information opens over the about box, centred on it.
    programa->teclas({QStringLiteral("alt+u"), QStringLiteral("a")});
    ASSERT_TRUE(programa->esperarOtraActiva().has_value());
    const QString acerca = programa->ventanaActiva();
    const QRect caja = exteriorQuieto(acerca);
    programa->tecla(QStringLiteral("alt+i"));
    ASSERT_TRUE(X11::esperar([&] { return programa->ventanaActiva() != acerca; }, 8000)) << "no system information";
    {
        SCOPED_TRACE("Info. del sistema");
        const QRect info = exteriorQuieto(programa->ventanaActiva());
        const QPoint desvio = info.center() - caja.center();
        EXPECT_LE(std::abs(desvio.x()), kTolerancia) << "at " << info.x() << "," << info.y();
        EXPECT_LE(std::abs(desvio.y()), kTolerancia) << "at " << info.x() << "," << info.y();
    }
    programa->tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(X11::esperar([&] { return programa->ventanaActiva() == acerca; }, 8000));
    programa->tecla(QStringLiteral("Return"));
    ASSERT_TRUE(programa->esperarPrincipalActiva());
}

// A dialog opened again and again at a user's pace (the key, a quarter of a
// second, Esc) stands centred on the main window every time, and where it
// first shows is where it stays: it is placed once, before it shows, on its
// final size, whatever frame the window manager gave the one before. Then the
// grid has the keyboard again: Supr empties Álex's 14-dic.
class ColocacionRepetidaX11 : public ColocacionX11,
                              public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(ColocacionRepetidaX11, ADialogOpenedAgainAndAgainShowsCentredWhereItStays) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QRect principal = exterior(programa->principal());
    constexpr int kVeces = 60;
    constexpr int kTolerancia = 12;
    int mal = 0;
    for (int i = 0; i < kVeces; ++i) {
        SCOPED_TRACE(i);
        // No waiting for the screen to settle: the next key comes at once.
        programa->tecla(QLatin1String(GetParam().second));
        QString ventana;
        ASSERT_TRUE(X11::esperar(
            [&] {
                ventana = programa->ventanaActiva();
                return !ventana.isEmpty() && ventana != programa->principal();
            },
            8000))
            << "the dialog did not open";
        const QRect primero = exterior(ventana);
        QThread::msleep(250);
        const QRect despues = exterior(ventana);
        const QPoint desvio = despues.center() - principal.center();
        const bool bien = primero.topLeft() == despues.topLeft() && std::abs(desvio.x()) <= kTolerancia &&
                          std::abs(desvio.y()) <= kTolerancia;
        if (!bien && ++mal <= 3)
            programa->guardarCaptura(QStringLiteral("%1-%2").arg(QLatin1String(GetParam().first)).arg(i));
        EXPECT_EQ(primero.topLeft(), despues.topLeft()) << "the dialog moved after it showed";
        EXPECT_LE(std::abs(desvio.x()), kTolerancia) << "at " << despues.x() << "," << despues.y();
        EXPECT_LE(std::abs(desvio.y()), kTolerancia) << "at " << despues.x() << "," << despues.y();
        programa->tecla(QStringLiteral("Escape"));
        ASSERT_TRUE(X11::esperar([&] { return programa->principalActiva(); }, 8000)) << "Esc did not close it";
    }
    programa->asentar();
    ASSERT_FALSE(programa->turno(QStringLiteral("Álex"), fecha(12, 14)).isEmpty());
    programa->tecla(QStringLiteral("Delete"));
    EXPECT_TRUE(X11::esperar([&] { return programa->turno(QStringLiteral("Álex"), fecha(12, 14)).isEmpty(); }, 8000));
}

// The two dialogs the frame treats as its child windows open centred, frames
// included, in the main window's area, not on the whole window: "Modificar
// Tipo de Turno" (Tipos de Turno › Modificar, the first type) and the review's
// period (Gestión Reglas, Revisar, with the company's rules file). Neither
// writes: the company's types and the week stay as they were.
TEST_F(ColocacionX11, ThePeriodAndModifyDialogsOpenCentredInTheArea) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString reglas = carpeta.filePath(QStringLiteral("reglas.rgl"));
    {
        QFile f(reglas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2;;10;;;;\r\n");
    }
    constexpr QRgb kColorRevisar = qRgb(210, 90, 10);
    ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
    X11::Programa::Ajustes a;
    a.vistaInicio = QStringLiteral("Horarios");
    a.primerDia = QStringLiteral("2026-12-14");
    a.estilo = QStringLiteral("#Reglas QToolButton[text=\"Revisar\"] { background-color: %1; }")
                   .arg(QColor(kColorRevisar).name());
    programa = std::make_unique<X11::Programa>(pantalla, a, [&](Database& db) {
        Statement s = db.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 5");
        s.bindAll(reglas).exec();
    });
    ASSERT_TRUE(programa->arrancar()) << programa->error().toStdString();
    ASSERT_TRUE(clicCeldaNueva());
    const QString antes = semanaEntera();
    const auto tiposTurno = [&] {
        Statement s = programa->empresa().prepare(
            "SELECT group_concat(IdTipoDia || '/' || ifnull(TipoDia, '') || '/' || ifnull(Nombre, '') || '/' || "
            "ifnull(Color, '')) FROM TiposDia");
        return s.step() ? s.getText(0) : QString();
    };
    const QString tipos = tiposTurno();
    ASSERT_FALSE(tipos.isEmpty());

    // The area: every piece of its background around the grid, once the
    // window manager is done with the main window.
    const auto area = [&] {
        QRect r;
        for (const QRect& p : programa->areas(X11::Programa::kColorAreaVistas)) r |= p;
        return r;
    };
    QRect interior = area();
    ASSERT_TRUE(X11::esperar(
        [&] {
            QThread::msleep(100);
            const QRect ahora = area();
            const bool quieta = ahora == interior && !ahora.isEmpty();
            interior = ahora;
            return quieta;
        },
        8000));
    constexpr int kTolerancia = 6;
    const auto centrado = [&](const char* nombre) {
        const QString ventana = programa->ventanaActiva();
        exteriorQuieto(ventana);
        const QRect dialogo = conMarco(ventana);
        const QPoint desvio = dialogo.center() - interior.center();
        if (std::abs(desvio.x()) > kTolerancia || std::abs(desvio.y()) > kTolerancia)
            programa->guardarCaptura(QStringLiteral("no-centrado-") + QLatin1String(nombre));
        EXPECT_LE(std::abs(desvio.x()), kTolerancia) << nombre << " at " << dialogo.x() << "," << dialogo.y() << " "
                                                     << dialogo.width() << "x" << dialogo.height() << ", area "
                                                     << interior.x() << "," << interior.y() << " " << interior.width()
                                                     << "x" << interior.height();
        EXPECT_LE(std::abs(desvio.y()), kTolerancia) << nombre << " at " << dialogo.x() << "," << dialogo.y() << " "
                                                     << dialogo.width() << "x" << dialogo.height() << ", area "
                                                     << interior.x() << "," << interior.y() << " " << interior.width()
                                                     << "x" << interior.height();
    };

    {
        SCOPED_TRACE("Modificar Tipo de Turno");
        programa->tecla(QStringLiteral("alt+t"));
        programa->asentar();
        programa->tecla(QStringLiteral("m"));
        const auto eleccion = programa->esperarOtraActiva();
        ASSERT_TRUE(eleccion.has_value()) << "no type chooser";
        const QString elige = programa->ventanaActiva();
        programa->teclas({QStringLiteral("alt+s"), QStringLiteral("Down")});
        programa->asentar();
        programa->tecla(QStringLiteral("Return"));
        ASSERT_TRUE(esperarActivaDistinta({elige}).has_value()) << "the modify dialog did not open";
        centrado("modificar");
        programa->tecla(QStringLiteral("Escape"));
        ASSERT_TRUE(programa->esperarPrincipalActiva()) << "Esc did not close it";
    }
    {
        SCOPED_TRACE("Revisión: Introducir Fechas");
        const QList<QRect> otros = programa->areas(kColorRevisar);
        programa->tecla(QStringLiteral("alt+n"));
        programa->asentar();
        programa->teclas({QStringLiteral("r"), QStringLiteral("g")});
        QRect revisar;
        ASSERT_TRUE(X11::esperar(
            [&] {
                for (const QRect& r : programa->areas(kColorRevisar))
                    if (!otros.contains(r)) revisar = r;
                return !revisar.isEmpty();
            },
            8000))
            << "no Revisar button";
        programa->asentar();
        programa->clic(revisar.center());
        ASSERT_TRUE(programa->esperarOtraActiva().has_value()) << "the period did not open";
        centrado("periodo");
        programa->tecla(QStringLiteral("Escape"));
        ASSERT_TRUE(programa->esperarPrincipalActiva()) << "Esc did not close it";
    }
    programa->asentar();
    EXPECT_EQ(semanaEntera(), antes);
    EXPECT_EQ(tiposTurno(), tipos);
}

INSTANTIATE_TEST_SUITE_P(Dialogos, ColocacionRepetidaX11,
                         ::testing::Values(std::make_pair("Imprimir", "ctrl+p"), std::make_pair("Comentarios", "ctrl+k")),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
