#include "EntornoAbx.h"
#include "calculator/EleccionArchivo.h"
#include "calculator/Estadisticas.h"
#include "calculator/EstadisticasCalculo.h"
#include "calculator/EstadisticasGrafico.h"
#include "calculator/EstadisticasImportacion.h"
#include "calculator/EtiquetaEnlace.h"

#include <QApplication>
#include <QChartView>
#include <QLogValueAxis>
#include <QPushButton>
#include <QValueAxis>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>

using namespace abx;
using namespace abx::EstadisticasCalculo;

namespace {
class Estadistica : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void TearDown() override { EleccionArchivo::ponerRespondedor({}); }
};

QStringList resultados(const Estadisticas& w) {
    QStringList r;
    for (int k = 0; k < 5; ++k) r << w.resultado(k)->text();
    return r;
}
} // namespace

TEST_F(Estadistica, ResultadosDeUnaSerie) {
    struct Caso {
        std::vector<double> v;
        std::array<double, 5> r;
    } casos[] = {
        {{2, 4, 4, 4, 5, 5, 7, 9}, {5, 2, 2, 9, 8}},
        {{-3, -1}, {-2, 1, -3, -1, 2}},
        {{0}, {0, 0, 0, 0, 1}},
        {{3, 3, 3, 3, 3}, {3, 0, 3, 3, 5}},
        {{0.1, 0.1, 0.1}, {0.1, 0, 0.1, 0.1, 3}},
        // Large values with a small spread keep their deviation.
        {{1e9 + 1, 1e9 + 2, 1e9 + 3}, {1e9 + 2, std::sqrt(2.0 / 3.0), 1e9 + 1, 1e9 + 3, 3}},
        {{1e15 + 2, 1e15 + 4}, {1e15 + 3, 1, 1e15 + 2, 1e15 + 4, 2}},
    };
    for (const auto& c : casos) {
        const auto r = ArrayStats(c.v);
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(r[k], c.r[k], 1e-9) << "posición " << k << " de " << c.v.front();
    }
    EXPECT_EQ(Resultados({QStringLiteral("1,5"), QStringLiteral("x"), QStringLiteral("2,5")}),
              QStringList({QStringLiteral("1,33333333333333"), QStringLiteral("1,02740233382816"), QStringLiteral("0"),
                           QStringLiteral("2,5"), QStringLiteral("3")}));
}

TEST_F(Estadistica, EntradasTecleadasYTroceo) {
    EXPECT_EQ(EntradaTecleada(QString()), QStringLiteral("0"));
    EXPECT_EQ(EntradaTecleada(QStringLiteral("2.5")), QStringLiteral("2,5"));
    EXPECT_EQ(EntradaTecleada(QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_FALSE(EntradaTecleada(QStringLiteral("1.5.2")));
    EXPECT_FALSE(EntradaTecleada(QStringLiteral("1e5")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(EntradaTecleada(QStringLiteral("2,5")), QStringLiteral("2.5"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    struct Caso {
        const char* texto;
        const char* separador;
        QStringList numeros;
        bool omitidos;
    } casos[] = {
        {"1\r\n2\r\n3\r\n", "salto de linea", {"1", "2", "3"}, false}, // the empty piece after the last line end
        {"1\n2\n3\n", "salto de linea", {"1", "2", "3"}, false},
        {"1\r\n2\r\n3\r\n", "espacio", {}, true},
        {"1;2;x;4", ";", {"1", "2", "4"}, true},
        {" 1,5 ; -2 ;3E2", ";", {" 1,5 ", " -2 ", "3E2"}, false},
        {"", ";", {}, false},
        {"12", ";;", {"12"}, false}, // too long a separator: the whole text is one piece
        {"1 2  3", "espacio", {"1", "2", "3"}, false},
    };
    for (const auto& c : casos) {
        const auto sep = SeparadorDe(QString::fromUtf8(c.separador));
        EXPECT_EQ(sep.largo, QByteArray(c.separador) == ";;");
        const auto t = Trocear(QString::fromUtf8(c.texto), sep);
        EXPECT_EQ(t.numeros, c.numeros) << c.texto;
        EXPECT_EQ(t.omitidos, c.omitidos) << c.texto;
    }
}

// The window's commands: add, refuse, remove and clear.
TEST_F(Estadistica, VentanaAnadirQuitarBorrar) {
    Estadisticas w;
    w.show();
    for (const char* t : {"2", "4", "4", "4", "5", "5", "7", "9"}) {
        w.entrada()->setText(QString::fromUtf8(t));
        w.anadir();
    }
    EXPECT_EQ(resultados(w), QStringList({"5", "2", "2", "9", "8"}));
    w.entrada()->setText(QStringLiteral("1.5.2"));
    w.anadir();
    EXPECT_TRUE(w.etiqueta()->hayMensaje());
    EXPECT_TRUE(w.entrada()->text().isEmpty());
    EXPECT_EQ(w.entradas().size(), 8);
    w.anadir(); // empty: adds 0
    EXPECT_FALSE(w.etiqueta()->hayMensaje());
    EXPECT_EQ(w.entradas().last(), QStringLiteral("0"));

    // Remove the first and the last; the new last entry is then selected.
    auto* sel = w.vista()->selectionModel();
    sel->select(w.vista()->model()->index(0, 0), QItemSelectionModel::Select);
    sel->select(w.vista()->model()->index(8, 0), QItemSelectionModel::Select);
    w.quitar();
    EXPECT_EQ(w.entradas(), QStringList({"4", "4", "4", "5", "5", "7", "9"}));
    EXPECT_EQ(sel->selectedIndexes().size(), 1);
    EXPECT_EQ(sel->selectedIndexes().first().row(), 6);
    EXPECT_EQ(w.resultado(4)->text(), QStringLiteral("7"));
    w.borrar();
    EXPECT_TRUE(w.entradas().isEmpty());
    EXPECT_TRUE(w.resultado(0)->text().isEmpty());
}

// The chooser of the imports draws its list from the names alone: a file
// whose contents say PDF lists as a plain file, a folder as a folder, in the
// list and in the name completer alike. A list that read files would hang on
// a kernel file such as /proc/kmsg.
TEST_F(Estadistica, ElElectorDeArchivosNoLeeLosArchivosDeSuLista) {
    const QString carpeta = EntornoAbx::carpetaPrueba();
    {
        QFile pdf(carpeta + QStringLiteral("/informe"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
    }
    ASSERT_TRUE(QDir(carpeta).mkdir(QStringLiteral("copias")));
    EleccionArchivo::ponerRespondedor({});
    Estadisticas w;
    w.show();
    QString filtroInicial, tipoArchivo, tipoCarpeta;
    bool mismoProveedor = false;
    int intentos = 0;
    std::function<void()> mirar = [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* modelo = dlg ? dlg->findChild<QFileSystemModel*>() : nullptr;
        if (modelo && intentos == 0) {
            filtroInicial = dlg->selectedNameFilter();
            dlg->selectNameFilter(QStringLiteral("Todos los ficheros (*)"));
            dlg->setDirectory(carpeta);
        }
        const QModelIndex archivo = modelo ? modelo->index(carpeta + QStringLiteral("/informe")) : QModelIndex();
        tipoArchivo = archivo.isValid() ? modelo->type(archivo) : QString();
        if ((tipoArchivo.isEmpty() || tipoArchivo == QStringLiteral("Unknown")) && ++intentos < 100) {
            QTimer::singleShot(20, mirar);
            return;
        }
        if (modelo) {
            tipoCarpeta = modelo->type(modelo->index(carpeta + QStringLiteral("/copias")));
            mismoProveedor = modelo->iconProvider() == dlg->iconProvider();
        }
        if (dlg) dlg->reject();
    };
    QTimer::singleShot(0, mirar);
    w.importarTexto();
    EXPECT_EQ(filtroInicial, QStringLiteral("Ficheros de texto (*.txt)"));
    EXPECT_EQ(tipoArchivo, QStringLiteral("Archivo"));
    EXPECT_EQ(tipoCarpeta, QStringLiteral("Carpeta"));
    EXPECT_TRUE(mismoProveedor);
    EXPECT_TRUE(EntornoAbx::mostrados().isEmpty()); // a cancel says nothing
}

// Text import through the file chooser, the chart with its logarithmic axis.
TEST_F(Estadistica, ImportacionDeTextoYGrafico) {
    const QString ruta = EntornoAbx::carpetaPrueba() + QStringLiteral("/datos.txt");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("10\r\n100\r\nmil\r\n1000\r\n");
    f.close();
    Estadisticas w;
    w.show();
    EleccionArchivo::ponerRespondedor([&](const QString&) { return ruta; });
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ImpTexto*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->texto()->toPlainText(), QStringLiteral("10\n100\nmil\n1000\n"));
        d->separador()->setCurrentText(QStringLiteral("salto de linea"));
        d->importar();
    });
    w.importarTexto();
    EXPECT_EQ(w.entradas(), QStringList({"10", "100", "1000"}));
    EXPECT_EQ(w.resultado(4)->text(), QStringLiteral("3"));
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("caracteres no numéricos")));

    // A cancelled chooser does nothing; a file that cannot be read says why.
    EleccionArchivo::ponerRespondedor([](const QString&) { return QString(); });
    w.importarTexto();
    EleccionArchivo::ponerRespondedor([&](const QString&) { return ruta + QStringLiteral(".no"); });
    w.importarTexto();
    EXPECT_TRUE(EntornoAbx::mostrados().last().texto.startsWith(QStringLiteral("Error ")));
    EXPECT_EQ(w.entradas().size(), 3);

    w.anadirEntradas({QStringLiteral("-5")});
    GraficosEstadisticas g(w.entradas(), &w);
    EXPECT_EQ(g.puntos().size(), 4);
    EXPECT_EQ(g.puntos().at(1), QPointF(2, 100));
    g.ponerLogaritmica(true);
    EXPECT_EQ(g.puntos().size(), 3); // the logarithmic axis cannot place -5
    g.ponerLogaritmica(false);
    EXPECT_EQ(g.puntos().size(), 4);
}

// The statistics window keeps its size, 3165 x 4395 twips unless its texts
// need more, with the designed fonts; the chart window is 6000 x 3240 twips
// and fixed too.
TEST_F(Estadistica, FixedWindows) {
    Estadisticas w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
    EXPECT_GE(w.width(), 3165 / 15);
    EXPECT_GE(w.height(), 4395 / 15);
    EXPECT_LE(w.width(), 3165 / 15 + 40) << "no wider than its texts need";
    EXPECT_DOUBLE_EQ(w.entrada()->font().pointSizeF(), 12.0);
    EXPECT_DOUBLE_EQ(w.vista()->font().pointSizeF(), 9.0);
    EXPECT_EQ(w.vista()->font().family(), QStringLiteral("Verdana"));
    GraficosEstadisticas g({QStringLiteral("1"), QStringLiteral("2")}, &w);
    EXPECT_EQ(g.size(), QSize(6000 / 15, 3240 / 15));
    EXPECT_EQ(g.minimumSize(), g.maximumSize());
}

// Enter adds the entry when it is released in the window; the release of an
// Enter pressed elsewhere (the one that closed a message box) adds nothing.
TEST_F(Estadistica, EnterAnade) {
    Estadisticas w;
    w.show();
    auto enviar = [](QWidget* a, QEvent::Type t) {
        QKeyEvent k(t, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(a, &k);
    };
    w.entrada()->setText(QStringLiteral("7"));
    enviar(w.entrada(), QEvent::KeyPress);
    EXPECT_EQ(w.entrada()->text(), QStringLiteral("7"));
    enviar(w.entrada(), QEvent::KeyRelease);
    EXPECT_EQ(w.entradas(), QStringList({"7"}));
    enviar(w.vista(), QEvent::KeyPress);
    enviar(w.vista(), QEvent::KeyRelease);
    EXPECT_EQ(w.entradas(), QStringList({"7", "0"}));
    enviar(w.entrada(), QEvent::KeyRelease);
    EXPECT_EQ(w.entradas().size(), 2);
}

// The "&Grafico" command on a long series: the chart draws its outline, the
// lowest and highest value of each run of positions, so it opens and paints
// in the same short time as for a few values, and no extreme is lost.
TEST_F(Estadistica, GraficoDeUnaSerieLarga) {
    constexpr int n = 200000;
    QStringList entradas;
    entradas.reserve(n);
    for (int i = 0; i < n; ++i) entradas << QString::number(i % 997);
    entradas[123456] = QStringLiteral("5000");
    entradas[7] = QStringLiteral("-7000");
    Estadisticas w;
    w.anadirEntradas(entradas);
    bool visto = false;
    QTimer::singleShot(0, [&visto] {
        auto* g = qobject_cast<GraficosEstadisticas*>(QApplication::activeModalWidget());
        ASSERT_NE(g, nullptr);
        visto = true;
        for (const bool log : {false, true}) {
            g->ponerLogaritmica(log);
            const QList<QPointF> p = g->puntos();
            EXPECT_LE(p.size(), 2002) << log;
            EXPECT_TRUE(p.contains(QPointF(123457, 5000))) << log;
            EXPECT_EQ(p.contains(QPointF(8, -7000)), !log);
            EXPECT_TRUE(std::is_sorted(p.begin(), p.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); }));
            EXPECT_FALSE(g->grab().isNull());
        }
        g->reject();
    });
    w.grafico();
    EXPECT_TRUE(visto);
}

// "&Logaritmica" on values within one decade still labels the value axis:
// it spans whole decades around the values, at least one, with a labelled
// tick at each power of ten; 10, 100 and 1000 stand evenly on 10 to 1000.
TEST_F(Estadistica, EjeLogaritmicoDentroDeUnaDecada) {
    const struct {
        QStringList valores;
        double desde, hasta;
        int marcas;
    } casos[] = {{{"20", "50", "80"}, 10, 100, 2},
                 {{"101", "109"}, 100, 1000, 2},
                 {{"0,5", "3"}, 0.1, 10, 3},
                 {{"100"}, 100, 1000, 2},
                 {{"10", "100", "1000"}, 10, 1000, 3}};
    for (const auto& c : casos) {
        Estadisticas w;
        w.anadirEntradas(c.valores);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* g = qobject_cast<GraficosEstadisticas*>(QApplication::activeModalWidget());
            ASSERT_NE(g, nullptr);
            visto = true;
            for (QPushButton* b : g->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("&Logaritmica")) b->click();
            QChart* chart = g->findChild<QChartView*>()->chart();
            const QList<QAbstractAxis*> ejes = chart->axes(Qt::Vertical);
            ASSERT_EQ(ejes.size(), 1);
            auto* eje = qobject_cast<QLogValueAxis*>(ejes.first());
            ASSERT_NE(eje, nullptr);
            EXPECT_NEAR(eje->min(), c.desde, c.desde * 1e-6) << c.valores.join(u' ').toStdString();
            EXPECT_NEAR(eje->max(), c.hasta, c.hasta * 1e-6) << c.valores.join(u' ').toStdString();
            EXPECT_EQ(eje->tickCount(), c.marcas) << c.valores.join(u' ').toStdString();
            EXPECT_FALSE(g->grab().isNull());
            for (QPushButton* b : g->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Li&neal")) b->click();
            EXPECT_NE(qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0)), nullptr);
            g->reject();
        });
        w.grafico();
        EXPECT_TRUE(visto);
    }
}
