/*
 * Builds a read-only panel of figures about the open company and fills it once, during
 * construction. The constructor creates empty value labels and gives each an object name;
 * Form_Load then reads a short-lived clsProps and writes its figures into them, finding each label
 * by that name. The names are therefore the link between the layout and the data. Nothing is
 * refreshed later, and Esc or Enter closes the panel.
 */
#include "options/frmProps.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "options/clsProps.h"
#include "platform/BotonesVentana.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {
// The hex value in the note has its bytes in blue-green-red order, so they appear reversed in the
// constructor call.
const QColor FondoProps(0xE5, 0xEC, 0xF2); // &H00F2ECE5

// Averages can carry a fraction of a day; int() drops it, so 40000.7 is shown as day 40000. The
// month name follows the default locale.
QString fechaMedia(double dia) {
    return QLocale().toString(DiaNumero::aFecha(int(dia)), QStringLiteral("dd-MMM-yyyy"));
}
// "#,##0": the group mark from the thousands on, also where the locale
// groups only from five digits.
QString miles(qint64 n) {
    // The sign is set aside first so that it is not counted as a digit: -123 would otherwise
    // become "-,123". Inserting from right to left keeps the remaining positions valid: 1234567
    // gets marks at 4 and then 1, giving 1,234,567 with a comma as the mark.
    QString cifras = QString::number(n < 0 ? -n : n);
    for (qsizetype i = cifras.size() - 3; i > 0; i -= 3) cifras.insert(i, QLocale().groupSeparator());
    return n < 0 ? QLatin1Char('-') + cifras : cifras;
}
} // namespace

frmProps::frmProps(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmProps"));
    setWindowTitle(QStringLiteral("Propiedades"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::PropiedadesEmpresa);
    BotonesVentana::Quitar(this, BotonesVentana::Ambos);
    // A child widget does not paint its own palette background by default, so the colour set below
    // needs this.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FondoProps);
    setPalette(pal);

    // The object name is what etiqueta() searches for later, so it must match the text used in
    // Form_Load.
    auto valor = [this](const QString& nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(nombre);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    auto* arriba = new QGroupBox(this);
    auto* ga = new QGridLayout(arriba);
    const char* titulos[] = {"Nombre de la empresa :", "Ubicación :", "Tamaño del archivo :", "Última modificación:",
                             "Nº empleados :", "Nº turnos :", "Nº Tipos de Turno:", "Nº departamentos:",
                             "Nº festivos asignados:", "Nº comentarios :"};
    for (int i = 0; i < 4; ++i) {
        ga->addWidget(new QLabel(QString::fromUtf8(titulos[i]), arriba), i, 0, Qt::AlignTop);
        QLabel* l = valor(QStringLiteral("Lbl2_%1").arg(i));
        // The label moves into the group box, yet etiqueta() still finds it because findChild
        // searches nested children too.
        l->setParent(arriba);
        l->setWordWrap(true);
        ga->addWidget(l, i, 1);
    }
    ga->setColumnStretch(1, 1);
    auto* abajo = new QGridLayout;
    // Each count, with the extra figures beside it.
    const std::vector<std::vector<const char*>> extras = {
        {"Lbl2Antig", "Lbl2Edad"}, {"Lbl2T1", "Lbl2T2"}, {"Lbl2Abrev"}, {}, {"Lbl2FestN", "Lbl2FestG"}, {}};
    int fila = 0;
    for (int i = 4; i < 10; ++i) {
        abajo->addWidget(new QLabel(QString::fromUtf8(titulos[i]), this), fila, 0, Qt::AlignTop);
        abajo->addWidget(valor(QStringLiteral("Lbl2_%1").arg(i)), fila, 1, Qt::AlignTop);
        // Extra figures stack downwards in column 2, beginning beside their count. The next count
        // goes below the last of them, or one row down if there are none: two extras at row 0 put
        // the next count at row 2.
        int f = fila;
        for (const char* n : extras[std::size_t(i - 4)]) abajo->addWidget(valor(QString::fromLatin1(n)), f++, 2);
        fila = std::max(f, fila + 1);
    }
    abajo->setColumnStretch(2, 1);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(arriba);
    capas->addLayout(abajo);
    capas->addStretch();
    // Must follow the creation of all the labels, since their pointers are used unchecked, and
    // precede the resize, whose size hint depends on the texts.
    Form_Load();
    // Its design size, wider when the figures need it.
    resize(sizeHint().expandedTo(QSize(5880 / 15, 5790 / 15)));
}

QLabel* frmProps::etiqueta(const QString& nombre) const {
    return findChild<QLabel*>(nombre);
}

void frmProps::Form_Load() {
    ErrorScope scope("frmProps \\ Form_Load");
    try {
        const clsProps p;
        auto poner = [this](const QString& nombre, const QString& texto) { etiqueta(nombre)->setText(texto); };
        poner(QStringLiteral("Lbl2_0"), glbNombreEmpresa);
        etiqueta(QStringLiteral("Lbl2_0"))->setToolTip(glbNombreEmpresa);
        poner(QStringLiteral("Lbl2_1"), p.Empresa());
        etiqueta(QStringLiteral("Lbl2_1"))->setToolTip(glbRutaEmpresa);
        poner(QStringLiteral("Lbl2_2"), miles(p.Tamanio()) + QStringLiteral(" bytes"));
        poner(QStringLiteral("Lbl2_3"), QLocale().toString(p.Modificado().date(), QLocale::LongFormat));
        poner(QStringLiteral("Lbl2_4"), QString::number(p.totEmples()));
        // An average below one whole day leaves this label empty.
        if (int(p.AntiguedadM()) > 0)
            poner(QStringLiteral("Lbl2Antig"), QStringLiteral("Antigüedad media : ") + fechaMedia(p.AntiguedadM()));
        if (p.EdadM() > 0)
            poner(QStringLiteral("Lbl2Edad"),
                  QStringLiteral("Edad media : ") + QString::number(p.EdadM()) + QStringLiteral(" años"));
        poner(QStringLiteral("Lbl2_5"), miles(p.totTurnos()));
        // With no shifts there is no first or last date to show, so both labels stay blank.
        if (p.totTurnos() > 0) {
            poner(QStringLiteral("Lbl2T1"), QStringLiteral("Primer turno : ") + fechaMedia(p.Turno1()));
            poner(QStringLiteral("Lbl2T2"), QStringLiteral("Último turno : ") + fechaMedia(p.Turno2()));
        }
        poner(QStringLiteral("Lbl2_6"), miles(p.totTipos()));
        poner(QStringLiteral("Lbl2Abrev"), QStringLiteral("Próxima abreviatura: ") + p.proxAbrev());
        poner(QStringLiteral("Lbl2_7"), QString::number(p.totDptos()));
        poner(QStringLiteral("Lbl2_8"), QString::number(p.totFest()));
        poner(QStringLiteral("Lbl2FestN"), QStringLiteral("Festivos normales : ") + QString::number(p.FestN()));
        poner(QStringLiteral("Lbl2FestG"), QStringLiteral("Festivos globales : ") + QString::number(p.FestG()));
        poner(QStringLiteral("Lbl2_9"), QString::number(p.totComents()));
    } catch (...) {
        // The constructor still completes after a failure: labels already filled keep their text
        // and the rest stay empty.
        manejarYSeguir();
        MsgBox(QStringLiteral("Ocurrió una excepción y no se mostrarán correctamente las propiedades de la empresa."),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
    }
}

void frmProps::cerrar() {
    // When embedded, the direct parent is closed, as closing only this widget would leave its
    // container open.
    if (QWidget* w = parentWidget())
        w->close();
    else
        close();
}

void frmProps::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        cerrar();
        return;
    }
    // Other keys get the default handling, which lets them travel on to the parent.
    QWidget::keyPressEvent(e);
}
