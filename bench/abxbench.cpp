// abxbench: times the function plotter of Abacorvinex drawing 1,000 points
// (one per pixel column) of a function, with its area and integral, and of
// two functions together, and the statistics chart opening and painting a
// series of 1,000,000 values. Not a test: run it by hand (offscreen is enough).
#include "Medicion.h"
#include "calculator/EstadisticasGrafico.h"
#include "calculator/Expresion.h"
#include "calculator/GraphFormLogica.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QImage>
#include <QLocale>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

template <class F> double medianaMs(int veces, F&& f) {
    std::vector<double> t;
    for (int i = 0; i < veces; ++i) {
        const auto a = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    using namespace abx::GraphFormLogica;
    QImage lienzo(1001, 600, QImage::Format_RGB32); // n = 1,000 steps, 1,001 points

    struct Caso {
        const char* nombre;
        Peticion p;
    };
    Caso casos[] = {
        {"una funcion con area e integral", {1, QStringLiteral("Exp(2/X)*Cos(2*X)"), {}, QStringLiteral("2"), QStringLiteral("10"), true}},
        {"una funcion sin area", {1, QStringLiteral("Exp(2/X)*Cos(2*X)"), {}, QStringLiteral("2"), QStringLiteral("10"), false}},
        {"dos funciones", {3, QStringLiteral("Exp(2/X)*Cos(2*X)"), QStringLiteral("Cos(3*X)*Sin(5*X)"), QStringLiteral("2"),
                           QStringLiteral("10"), false}},
    };
    std::printf("Trazador de funciones, 1.001 puntos (lienzo de 1.001 x 600 px), mediana de 20 ejecuciones\n");
    for (auto& c : casos) {
        Resultado r;
        const double ms = medianaMs(20, [&] { r = Dibujar(lienzo, c.p); });
        std::printf("  %-34s %8.2f ms%s\n", c.nombre, ms, r.ok ? "" : "  (FALLO)");
    }
    const auto e = abx::Expresion::analizar(QStringLiteral("Exp(2/X)*Cos(2*X)+sqr(abs(X))^2-log(X)"));
    double suma = 0;
    const double ms = medianaMs(20, [&] {
        for (int i = 0; i <= 1000; ++i) suma += e->evaluar(2 + 8.0 * i / 1000).value_or(0);
    });
    std::printf("  %-34s %8.3f ms (suma %g)\n", "solo evaluar 1.001 puntos", ms, suma);

    // The statistics chart as "&Grafico" opens it: the dialog built from the
    // list's texts, then painted once at its size.
    std::printf("Grafico de estadisticas\n");
    for (const int n : {1000, 100000, 1000000}) {
        QStringList entradas;
        entradas.reserve(n);
        QRandomGenerator azar(7);
        for (int i = 0; i < n; ++i) entradas << QString::number(azar.bounded(100000) / 100.0, 'g', 15);
        const auto m = Medicion::medir([&] {
            abx::GraficosEstadisticas g(entradas);
            g.resize(600, 360);
            (void)g.grab();
        });
        const QByteArray que = "abrir y pintar " + QByteArray::number(n) + " valores";
        Medicion::imprimir(que.constData(), m);
    }
    return 0;
}
