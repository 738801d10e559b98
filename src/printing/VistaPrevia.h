#pragma once

#include "printing/DestinoImpresion.h"

#include <QDialog>
#include <QSizeF>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QScrollArea;
class PaginaVista;

// Page turning and zoom of the preview, without a window.
struct NavegacionVista {
    int TotPages = 0;
    int numPage = 1; // counted from 1
    int Tamanyo = 1; // 1 whole page, 2 100 %, 3 75 %, 4 50 %

    bool primero() const { return numPage > 1; }
    bool atras() const { return numPage > 1; }
    bool delante() const { return numPage < TotPages; }
    bool ultimo() const { return numPage < TotPages; }
    // The page buttons "primero", "atras", "delante", "ultimo".
    void ir(const QString& clave);
    // " 2 de 5".
    QString etiqueta() const;
    // The zoom entry a double click selects, from the entry shown.
    static int dobleClic(int indice) { return indice == 1 ? 0 : 1; }
    // Scale of the page (twips of the page to twips of the screen).
    static double escala(int tamanyo, int zoomImpresora, const QSizeF& disponible,
                         const QSizeF& pagina);
};

// The print preview: shows the recorded pages of a printout at a zoom, turns
// pages, and returns ImprimirYa when the user asks to print (the dispatcher
// prints after this window has closed).
class VistaPrevia : public QDialog {
    Q_OBJECT
public:
    enum { ImprimirYa = 2 };
    VistaPrevia(std::vector<PaginaGrabada> paginas, const GeometriaImpresora& geo,
                QWidget* parent = nullptr);
    ~VistaPrevia() override;

    const NavegacionVista& navegacion() const { return nav_; }
    // Tool buttons by key: "ImprimirYa", "primero", "atras", "delante", "ultimo".
    QAction* boton(const QString& clave) const;
    QComboBox* Combo1() const { return combo_; }
    QLineEdit* Text3() const { return etiqueta_; }
    void pulsar(const QString& clave);
    void alternarZoom();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void done(int r) override;

private:
    void Estrechar();
    void actualizarBotones();

    std::vector<PaginaGrabada> paginas_;
    GeometriaImpresora geo_;
    NavegacionVista nav_;
    QComboBox* combo_;
    QLineEdit* etiqueta_;
    QScrollArea* area_;
    PaginaVista* pagina_;
    std::vector<std::pair<QString, QAction*>> botones_;
};
