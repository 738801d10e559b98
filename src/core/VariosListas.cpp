#include "core/VariosListas.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QLocale>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void sinObjeto() {
    throw KvError(91, QStringLiteral("Varios"),
                  QStringLiteral("Variable de objeto no establecida"));
}

QTreeWidgetItem* nuevoNodo(const QString& clave, const QString& texto, const QVariant& tag,
                           int imagen, int imagenExpandida) {
    auto* n = new QTreeWidgetItem(QStringList{texto});
    n->setData(0, Varios::RolClave, clave);
    n->setData(0, Varios::RolTag, tag);
    n->setData(0, Varios::RolImagen, imagen);
    n->setData(0, Varios::RolImagenExpandida, imagenExpandida);
    return n;
}

// Inserts the child before the first child for which `despues` holds, else last.
template <typename F>
void insertarOrdenado(QTreeWidgetItem* padre, QTreeWidgetItem* hijo, F despues) {
    for (int i = 0; i < padre->childCount(); ++i)
        if (despues(padre->child(i))) {
            padre->insertChild(i, hijo);
            return;
        }
    padre->addChild(hijo);
}

template <typename Texto> int buscarPrefijo(int n, Texto texto, const QString& prefijo) {
    for (int i = 0; i < n; ++i)
        if (texto(i).startsWith(prefijo, Qt::CaseInsensitive)) return i;
    return -1;
}

} // namespace

namespace Varios {

QString ClaveAnyo(int anyo) {
    return QStringLiteral("A%1").arg(anyo);
}

QString ClaveMes(int anyo, int mes) {
    return ClaveAnyo(anyo) + QStringLiteral("-%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QString ClaveDia(const QDate& fecha) {
    return ClaveMes(fecha.year(), fecha.month()) + QStringLiteral("-%1").arg(fecha.day());
}

QTreeWidgetItem* BuscaNodo(const QString& clave, const QTreeWidget* arbol) {
    if (!arbol) sinObjeto();
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(arbol)); *it; ++it)
        if ((*it)->data(0, RolClave).toString() == clave) return *it;
    return nullptr;
}

bool ExisteNodo(const QString& clave, const QTreeWidget* arbol) {
    return BuscaNodo(clave, arbol) != nullptr;
}

void AddNodo(double fecha, QTreeWidget* arbol) {
    ErrorScope pila("Varios \\ AddNodo");
    const int dia = int(std::floor(fecha));
    const QDate d = DiaNumero::aFecha(dia);
    QTreeWidgetItem* nodoAnyo = nullptr;
    QTreeWidgetItem* nodoMes = nullptr;
    intentar([&] {
        const QString clave = ClaveAnyo(d.year());
        nodoAnyo = BuscaNodo(clave, arbol);
        if (!nodoAnyo) {
            QTreeWidgetItem* raiz = BuscaNodo(QStringLiteral("Root"), arbol);
            if (!raiz)
                throw KvError(35601, QStringLiteral("Varios"),
                              QStringLiteral("Elemento no encontrado"));
            nodoAnyo = nuevoNodo(clave, QString::number(d.year()), d.year(), 1, 2);
            insertarOrdenado(raiz, nodoAnyo, [&](QTreeWidgetItem* h) {
                return h->text(0).compare(nodoAnyo->text(0), Qt::CaseInsensitive) > 0;
            });
        }
        nodoAnyo->setExpanded(true);
    });
    intentar([&] {
        if (!nodoAnyo) sinObjeto();
        const QString clave = ClaveMes(d.year(), d.month());
        nodoMes = BuscaNodo(clave, arbol);
        if (!nodoMes) {
            nodoMes =
                nuevoNodo(clave, QLocale().standaloneMonthName(d.month(), QLocale::LongFormat),
                          d.month(), 1, 2);
            insertarOrdenado(nodoAnyo, nodoMes, [&](QTreeWidgetItem* h) {
                return h->data(0, RolTag).toInt() > d.month();
            });
        }
        nodoMes->setExpanded(true);
    });
    intentar([&] {
        if (!nodoMes) sinObjeto();
        const QString clave = ClaveDia(d);
        if (BuscaNodo(clave, arbol)) return;
        auto* nodoDia =
            nuevoNodo(clave, QLocale().toString(d, QStringLiteral("dd-MMM-yy")), dia, 3, 0);
        insertarOrdenado(nodoMes, nodoDia,
                         [&](QTreeWidgetItem* h) { return h->data(0, RolTag).toInt() > dia; });
    });
}

void ComboAutoComplete(QComboBox* combo, int& teclaAscii, int& inicio) {
    ErrorScope pila("Varios \\ ComboAutoComplete");
    if (teclaAscii == 8) return;
    intentar([&] {
        if (!combo || !combo->lineEdit()) sinObjeto();
        QLineEdit* le = combo->lineEdit();
        le->insert(QString(QChar(teclaAscii)));
        int pos = le->cursorPosition();
        if (inicio != 0) {
            le->setCursorPosition(inicio);
            pos = inicio;
        }
        const QString escrito = le->text();
        const int i = BuscaEnList(combo, escrito.left(pos));
        combo->setCurrentIndex(i);
        if (i < 0) le->setText(escrito); // nothing matches: what was typed stays
        const int largo = int(le->text().size());
        le->setCursorPosition(largo);
        le->cursorBackward(true, largo - pos);
    });
    inicio = 0;
    teclaAscii = 0;
}

int BuscaEnList(const QComboBox* combo, const QString& texto) {
    ErrorScope pila("Varios \\ BuscaEnList");
    try {
        if (!combo) sinObjeto();
        return buscarPrefijo(
            combo->count(), [&](int i) { return combo->itemText(i); }, texto);
    } catch (...) {
        manejarYRelanzar();
    }
}

int BuscaEnList(const QListWidget* lista, const QString& texto) {
    ErrorScope pila("Varios \\ BuscaEnList");
    try {
        if (!lista) sinObjeto();
        return buscarPrefijo(
            lista->count(), [&](int i) { return lista->item(i)->text(); }, texto);
    } catch (...) {
        manejarYRelanzar();
    }
}

int GetItemHeight(const QComboBox* combo) {
    ErrorScope pila("Varios \\ GetItemHeight");
    int alto = 0;
    intentar([&] {
        if (!combo) sinObjeto();
        alto = combo->count() > 0 ? combo->view()->sizeHintForRow(0) : -1;
        if (alto <= 0) alto = combo->fontMetrics().height();
    });
    return alto;
}

int GetItemHeight(const QListWidget* lista) {
    ErrorScope pila("Varios \\ GetItemHeight");
    int alto = 0;
    intentar([&] {
        if (!lista) sinObjeto();
        alto = lista->count() > 0 ? lista->sizeHintForRow(0) : -1;
        if (alto <= 0) alto = lista->fontMetrics().height();
    });
    return alto;
}

void RellenaComboDptos(QComboBox* combo, bool conTodos) {
    ErrorScope pila("Varios \\ RellenaComboDptos");
    intentar([&] {
        if (!combo) sinObjeto();
        combo->clear();
        // Each table's names read plainly (one collated UNION over every worked
        // range takes seconds on a large company); then names that differ only
        // in case or accents are one department, in name order.
        QStringList nombres;
        QSet<QString> claves;
        bool filas = false;
        for (const char* sql : {"SELECT DISTINCT Dpto FROM Empleados",
                                "SELECT DISTINCT Departamento FROM DtosTrabajados"}) {
            Statement s = glbConexion.prepare(sql);
            while (s.step()) {
                filas = true;
                if (s.isNull(0)) continue;
                const QString d = s.getText(0);
                if (d.trimmed().isEmpty()) continue;
                const QString clave = Collation::clave(d);
                if (claves.contains(clave)) continue;
                claves.insert(clave);
                nombres << d;
            }
        }
        if (!filas) return;
        std::sort(nombres.begin(), nombres.end(),
                  [](const QString& a, const QString& b) { return Collation::comparar(a, b) < 0; });
        if (conTodos) combo->addItem(TodosLosDepartamentos);
        combo->addItems(nombres);
    });
}

} // namespace Varios
