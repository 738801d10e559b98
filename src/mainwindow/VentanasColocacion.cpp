#include "mainwindow/VentanasColocacion.h"

#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QEvent>
#include <QMargins>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <optional>

namespace {

std::function<void(IVista*)>& presentador() {
    static std::function<void(IVista*)> p;
    return p;
}

// Where a view was last centred, on its frame.
const char* const kPosicionCentrada = "kvPosicionCentrada";

// Rounds to the nearest whole number, a half to the even neighbour.
int redondeo(double v) {
    return int(std::nearbyint(v));
}

// The id of the first employee by nickname, or 0 with no employee.
int primerEmpleado() {
    return glbColEmpl.vacia() ? 0 : glbColEmpl.Clave(1).toInt();
}

// The inner area in which the frame's child windows live.
QSize areaInterior(QWidget* padre) {
    if (qobject_cast<QMainWindow*>(padre))
        if (auto* mdi = padre->findChild<QMdiArea*>()) return mdi->viewport()->size();
    return padre->size();
}

} // namespace

namespace Ventanas {

QPoint PosicionCentrada(bool bolHijo, const QRect& padreExterior, const QSize& padreInterior,
                        const QSize& ventanaExterior, const QSize& pantalla) {
    int top = 0;
    int left = 0;
    if (bolHijo) {
        top = redondeo((padreInterior.height() - ventanaExterior.height()) / 2.0);
        left = redondeo((padreInterior.width() - ventanaExterior.width()) / 2.0);
    } else {
        top = redondeo((padreExterior.height() - ventanaExterior.height()) / 2.0 +
                       padreExterior.top());
        left = redondeo((padreExterior.width() - ventanaExterior.width()) / 2.0 +
                        padreExterior.left());
        const int maxTop = pantalla.height() - ventanaExterior.height();
        const int maxLeft = pantalla.width() - ventanaExterior.width();
        if (top > maxTop) top = maxTop;
        if (left > maxLeft) left = maxLeft;
    }
    return {std::max(left, 0), std::max(top, 0)};
}

void CentrarVentana(QWidget* frm, QWidget* frmPadre, bool bolHijo) {
    ErrorScope scope("Ventanas \\ CentrarVentana");
    try {
        if (!frm || !frmPadre) return;
        QWidget* marco = frm;
        if (bolHijo)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(frm->parentWidget())) marco = sub;
        const QSize pantalla = frmPadre->screen() ? frmPadre->screen()->geometry().size() : QSize();
        const QPoint p =
            PosicionCentrada(bolHijo, frmPadre->frameGeometry(), areaInterior(frmPadre),
                             marco->frameGeometry().size(), pantalla);
        marco->move(p);
        if (bolHijo) marco->setProperty(kPosicionCentrada, p);
    } catch (...) {
        manejarYSeguir();
    }
}

void CentrarDeNuevo(QMdiArea* area, QWidget* frmPadre) {
    if (!area) return;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) continue;
        const QVariant p = sub->property(kPosicionCentrada);
        if (p.isValid() && p.toPoint() == sub->pos() && sub->widget()) CentrarVentana(sub->widget(), frmPadre, true);
    }
}

namespace {
// The frame the window manager gave the last dialog it framed (its four
// widths); none until one was seen.
std::optional<QMargins>& marcoVisto() {
    static std::optional<QMargins> m;
    return m;
}

// Centres a top-level window on the main window once, as it is about to show
// (its size then final): a window moved after it is on the screen would be
// seen to jump. Its frame is not known yet: it is taken to be the one the
// last dialog got, or at first the main window's.
class CentradoAlCargar : public QObject {
public:
    explicit CentradoAlCargar(QWidget* ventana) : QObject(ventana), ventana_(ventana) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != ventana_) return false;
        if (e->type() == QEvent::Show && !mostrada_) {
            mostrada_ = true;
            centrar();
        } else if (e->type() == QEvent::WindowActivate && mostrada_) {
            // Framed by now: the next dialog's frame is taken to be this one.
            const QRect exterior = ventana_->frameGeometry();
            const QRect interior = ventana_->geometry();
            if (exterior != interior)
                marcoVisto() = QMargins(interior.left() - exterior.left(), interior.top() - exterior.top(),
                                        exterior.right() - interior.right(), exterior.bottom() - interior.bottom());
            deleteLater();
        }
        return false;
    }

private:
    void centrar() {
        QWidget* principal = ventanaPropietaria();
        if (!principal || principal == ventana_) return;
        if (ventana_->frameGeometry().size() != ventana_->size()) {
            // Shown before, framed already.
            CentrarVentana(ventana_, principal, false);
            return;
        }
        const QRect exterior = principal->frameGeometry();
        const QRect interior = principal->geometry();
        const QMargins anchos = marcoVisto().value_or(
            QMargins(interior.left() - exterior.left(), interior.top() - exterior.top(),
                     exterior.right() - interior.right(), exterior.bottom() - interior.bottom()));
        const QSize marco(anchos.left() + anchos.right(), anchos.top() + anchos.bottom());
        const QScreen* s = principal->screen();
        const QSize pantalla = s ? s->geometry().size() : QSize();
        // A window taller or wider than the screen is made to fit when it can.
        if (pantalla.isValid()) {
            const QSize cabe = (pantalla - marco).boundedTo(ventana_->size()).expandedTo(ventana_->minimumSize());
            if (cabe != ventana_->size()) ventana_->resize(cabe);
        }
        // The window system does not know the frame before it maps the
        // window: the inside is placed, where the frame will leave it.
        const QPoint p = PosicionCentrada(false, exterior, QSize(), ventana_->size() + marco, pantalla);
        ventana_->setGeometry(QRect(p + QPoint(anchos.left(), anchos.top()), ventana_->size()));
    }

    QWidget* ventana_;
    bool mostrada_ = false;
};
} // namespace

void CentrarAlCargar(QWidget* ventana) {
    if (!ventana) return;
    ventana->installEventFilter(new CentradoAlCargar(ventana));
}

bool CentradaAlAbrir(const QString& clase) {
    // The monthly and weekly grids and the rules window centre themselves once
    // they have their stored size and state.
    static const char* const centradas[] = {
        "FrmPrincipalEmpleados", "TiposDia", "frmModificarTiposDia", "TurnEmplMes", "TurnEmplDia",
        "TurnosDptos", "FrmPeriodo", "frmResRevisar", "FrmAnual", "VistaPrevia", "frmBuscarTexto"};
    for (const char* c : centradas)
        if (clase.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ponerPresentador(std::function<void(IVista*)> p) {
    presentador() = std::move(p);
}

IVista* AbrirVista(const QString& clase, const Preajuste& valores) {
    RegistroVistas& vistas = RegistroVistas::instancia();
    IVista* v = vistas.buscar(clase);
    if (!v) {
        v = vistas.crear(clase);
        if (!v) return nullptr;
        vistas.registrar(v);
    }
    v->preajustar(valores);
    if (presentador()) presentador()(v);
    return v;
}

IVista* AbrirVista(const QString& clase) {
    return AbrirVista(clase, Preajuste{});
}

void IrAnual(int lngEmpleado, int datFecha, int lngModo) {
    ErrorScope scope("Ventanas \\ IrAnual");
    try {
        Preajuste p;
        p.empleado = lngEmpleado;
        p.anyo = DiaNumero::aFecha(datFecha).year();
        p.modo = lngModo;
        AbrirVista(QStringLiteral("FrmAnual"), p);
    } catch (...) {
        manejarYSeguir();
    }
}

void IrStatIndividual(int idEmple, int inicio, int fin) {
    ErrorScope scope("Ventanas \\ IrStatIndividual");
    try {
        Preajuste p;
        p.desde = inicio;
        p.hasta = fin;
        p.empleado = idEmple > 0 ? idEmple : primerEmpleado();
        AbrirVista(QStringLiteral("frmEstadEmple"), p);
    } catch (...) {
        manejarYSeguir();
    }
}

void IrStatAnualIndividual(int idEmple, int anyo, int PestanyaMes, const QString& Dpto) {
    ErrorScope scope("Ventanas \\ IrStatAnualIndividual");
    try {
        Preajuste p;
        p.anyo = qint16(anyo);
        p.pestanyaMes = PestanyaMes;
        p.empleado = idEmple > 0 ? idEmple : primerEmpleado();
        if (!Dpto.isEmpty() && Dpto != QStringLiteral("Todos los departamentos")) p.dpto = Dpto;
        AbrirVista(QStringLiteral("frmResAnualEmple"), p);
    } catch (...) {
        manejarYSeguir();
    }
}

void AbrePanelStats() {
    ErrorScope scope("Ventanas \\ AbrePanelStats");
    try {
        RegistroDialogos::mostrar(QStringLiteral("frmPanelStats"));
    } catch (...) {
        manejarYSeguir();
    }
}

QString ClaseFrmInicio(const QString& frmInicio) {
    if (frmInicio == QStringLiteral("Semanal")) return QStringLiteral("SemanalExcel");
    if (frmInicio == QStringLiteral("Mensual")) return QStringLiteral("TurnEmplMes");
    if (frmInicio == QStringLiteral("Anual")) return QStringLiteral("FrmAnual");
    return QStringLiteral("Horarios");
}

void AbreFrmInicio() {
    ErrorScope scope("Ventanas \\ AbreFrmInicio");
    try {
        AbrirVista(ClaseFrmInicio(glbOpciones.FrmInicio));
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Ventanas
