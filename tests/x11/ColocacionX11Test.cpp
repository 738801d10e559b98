// Where windows land on a real display with a window manager: the grid the
// program opens with the company is centred in the main window's area once
// the window manager has maximized the main window, and the dialogs open
// centred on the main window.

#include "FixtureX11.h"

#include <QRegularExpression>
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

// Options, the print dialog and the comment search open centred on the
// main window, frames included (within half a title bar: the window manager
// may frame a dialog only after it has become active).
TEST_F(ColocacionX11, TheDialogsOpenCentredOnTheMainWindow) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QRect principal = exterior(programa->principal());
    struct Caso {
        const char* nombre;
        QStringList teclas;
    };
    const Caso casos[] = {
        {"Opciones", {QStringLiteral("ctrl+o")}},
        {"Imprimir", {QStringLiteral("ctrl+p")}},
        {"Buscar comentarios", {QStringLiteral("alt+h"), QStringLiteral("b")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        programa->teclas(c.teclas);
        const auto titulo = programa->esperarOtraActiva();
        ASSERT_TRUE(titulo.has_value()) << "the dialog did not open";
        const QRect dialogo = exteriorQuieto(programa->ventanaActiva());
        const QPoint desvio = dialogo.center() - principal.center();
        constexpr int kTolerancia = 12;
        if (std::abs(desvio.x()) > kTolerancia || std::abs(desvio.y()) > kTolerancia)
            programa->guardarCaptura(QStringLiteral("dialogo-") + QLatin1String(c.nombre));
        EXPECT_LE(std::abs(desvio.x()), kTolerancia) << titulo->toStdString();
        EXPECT_LE(std::abs(desvio.y()), kTolerancia) << titulo->toStdString();
        programa->tecla(QStringLiteral("Escape"));
        ASSERT_TRUE(programa->esperarPrincipalActiva()) << "Esc did not close " << titulo->toStdString();
    }
}

// The monthly print dialog opened again and again (Ctrl+P, Esc) stands
// centred on the main window every time, and where it first shows is where
// it stays: it is placed once, before it shows, on its final size.
TEST_F(ColocacionX11, ADialogOpenedAgainAndAgainShowsCentredWhereItStays) {
    arrancar(QStringLiteral("Horarios"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clicCeldaNueva());
    const QRect principal = exterior(programa->principal());
    constexpr int kVeces = 15;
    constexpr int kTolerancia = 12;
    for (int i = 0; i < kVeces; ++i) {
        SCOPED_TRACE(i);
        programa->tecla(QStringLiteral("ctrl+p"));
        const auto titulo = programa->esperarOtraActiva();
        ASSERT_TRUE(titulo.has_value()) << "the dialog did not open";
        const QString ventana = programa->ventanaActiva();
        const QRect primero = exterior(ventana);
        const QRect quieto = exteriorQuieto(ventana);
        const QPoint desvio = quieto.center() - principal.center();
        const bool bien = primero.topLeft() == quieto.topLeft() && std::abs(desvio.x()) <= kTolerancia &&
                          std::abs(desvio.y()) <= kTolerancia;
        if (!bien) programa->guardarCaptura(QStringLiteral("imprimir-%1").arg(i));
        EXPECT_EQ(primero.topLeft(), quieto.topLeft()) << "the dialog moved after it showed";
        EXPECT_LE(std::abs(desvio.x()), kTolerancia);
        EXPECT_LE(std::abs(desvio.y()), kTolerancia);
        programa->tecla(QStringLiteral("Escape"));
        ASSERT_TRUE(programa->esperarPrincipalActiva()) << "Esc did not close " << titulo->toStdString();
    }
    // The grid has the keyboard again: Supr empties Álex's 14-dic.
    ASSERT_FALSE(programa->turno(QStringLiteral("Álex"), fecha(12, 14)).isEmpty());
    programa->tecla(QStringLiteral("Delete"));
    EXPECT_TRUE(X11::esperar([&] { return programa->turno(QStringLiteral("Álex"), fecha(12, 14)).isEmpty(); }, 8000));
}

} // namespace
