#include "printing/ImprimirPreview.h"

#include "core/ManejoFicherosDialogos.h"
#include "core/clsErrores.h"
#include "platform/Disco.h"
#include "platform/Mensajes.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/VistaPrevia.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace Imprimir {

namespace {

RespondedorVista& respondedor() {
    static RespondedorVista r;
    return r;
}

void prepararFuente(DestinoImpresion& d, const IImprimible& f) {
    d.setFontName(DestinoImpresion::FuenteImpresion());
    if (f.tamanoFuenteImpresion() > 0) d.setFontSize(f.tamanoFuenteImpresion());
}

// Runs the printout; the result of a failure (AnchoPapel or Fallo) or Impreso.
Resultado ejecutar(DestinoImpresion& d, IImprimible& f) {
    struct Apuntar {
        explicit Apuntar(DestinoImpresion* d) { ponerImpresion(d); }
        ~Apuntar() { ponerImpresion(nullptr); }
    } apuntar(&d);
    try {
        prepararFuente(d, f);
        f.imprimir(d);
        if (!d.terminado()) d.Terminar();
        return Resultado::Impreso;
    } catch (...) {
        glbErrores.ManejoError();
        if (d.esImpresora()) d.Abortar();
        if (glbErrores.ErrorNumber() == ErrAnchoPapel) {
            MsgBox(QString::fromUtf8(MsgAnchoPapel), Msg::Information);
            return Resultado::AnchoPapel;
        }
        return Resultado::Fallo;
    }
}

// The file of document n (0 the first) of a printout to `pdf`: the first is
// the file chosen, the others beside it, "Cuadrante-2.pdf", ...
QString archivoDocumento(const QString& pdf, int n) {
    if (n == 0) return pdf;
    const QFileInfo elegido(pdf);
    return elegido.dir().filePath(elegido.completeBaseName() +
                                  QStringLiteral("-%1.pdf").arg(n + 1));
}

// The file the PDF printer writes; empty when the user cancels. The dialog
// also answers for the files of the further documents.
QString pedirPdf(int documentos) {
    return ManejoFicheros::DialogoArchivo(
        true, QStringLiteral("Imprimir a archivo PDF"), QStringLiteral("Documentos PDF (*.pdf)"),
        QStringLiteral("*.pdf"), QStringLiteral("pdf"), [documentos](const QString& pdf) {
            QStringList otros;
            for (int n = 1; n < documentos; ++n)
                otros << archivoDocumento(pdf, n);
            return otros;
        });
}

} // namespace

void ponerRespondedorVista(RespondedorVista r) {
    respondedor() = std::move(r);
}

Resultado ImprimirPreview(bool bolPreview, IImprimible& formulario) {
    ErrorScope pila("Imprimir \\ ImprimirPreview");
    const GeometriaImpresora geo = ImpresoraActual::Geometria();
    if (formulario.soloHorizontal() && geo.Orientation != 2) return Resultado::Nada;

    if (bolPreview) {
        bool imprimirYa = false;
        {
            DestinoPaginas d(geo);
            const Resultado r = ejecutar(d, formulario);
            if (r == Resultado::AnchoPapel) return r;
            std::vector<PaginaGrabada> paginas = d.tomarPaginas();
            if (respondedor()) {
                imprimirYa = respondedor()(paginas);
            } else {
                VistaPrevia vista(std::move(paginas), geo);
                imprimirYa = vista.exec() == VistaPrevia::ImprimirYa;
            }
        }
        // The preview and its pages are gone: print from a clean state.
        return imprimirYa ? ImprimirPreview(false, formulario) : Resultado::Vista;
    }

    QPrinter& printer = ImpresoraActual::Printer();
    QString pdf;
    // Each document's file: written beside the file it replaces and put in
    // its place whole.
    std::vector<QString> archivos;
    const auto temporalDe = [](const QString& archivo) { return archivo + QStringLiteral(".kavrelo-tmp"); };
    if (ImpresoraActual::esPdf()) {
        pdf = pedirPdf(formulario.documentosImpresion());
        if (pdf.isEmpty()) return Resultado::Nada;
        archivos.push_back(pdf);
        printer.setOutputFileName(temporalDe(pdf));
    }
    Resultado r = Resultado::Nada;
    bool correcto = true;
    {
        DestinoImpresora d(printer, ImpresoraActual::Zoom() > 0 ? ImpresoraActual::Zoom() : 100);
        // A printout of several documents (the year of every employee) puts
        // each after the first in a file of its own beside the one chosen.
        if (!pdf.isEmpty())
            d.alNuevoDocumento([&](int n) {
                const QString archivo = archivoDocumento(pdf, n);
                archivos.push_back(archivo);
                printer.setOutputFileName(temporalDe(archivo));
            });
        r = ejecutar(d, formulario);
        correcto = d.correcto();
    }
    if (r == Resultado::Impreso && !correcto) {
        glbErrores.ManejoError(KvError(482, QStringLiteral("Imprimir"),
                                       QStringLiteral("La impresora no aceptó el documento")));
        r = Resultado::Fallo;
    }
    if (!pdf.isEmpty()) {
        printer.setOutputFileName(pdf);
        for (const QString& archivo : archivos) {
            const QString temporal = temporalDe(archivo);
            if (r == Resultado::Impreso && QFile::exists(temporal) && !Disco::reemplazar(temporal, archivo)) {
                glbErrores.ManejoError(KvError(75, QStringLiteral("Imprimir"),
                                               QStringLiteral("No se pudo guardar %1").arg(archivo)));
                r = Resultado::Fallo;
            }
            QFile::remove(temporal);
        }
    }
    return r;
}

} // namespace Imprimir
