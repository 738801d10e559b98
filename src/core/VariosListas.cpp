#include "core/VariosListas.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Collation.h"
#include "platform/DbError.h"
#include "platform/DiaNumero.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <thread>
#include <vector>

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

// The month's node under its year's, each added in order when missing and
// left expanded; nullptr when the tree cannot take them (logged).
static QTreeWidgetItem* nodoMes(int anyo, int mes, QTreeWidget* arbol) {
    QTreeWidgetItem* nodoAnyo = nullptr;
    QTreeWidgetItem* nodoMes = nullptr;
    intentar([&] {
        const QString clave = ClaveAnyo(anyo);
        nodoAnyo = BuscaNodo(clave, arbol);
        if (!nodoAnyo) {
            QTreeWidgetItem* raiz = BuscaNodo(QStringLiteral("Root"), arbol);
            if (!raiz)
                throw KvError(35601, QStringLiteral("Varios"),
                              QStringLiteral("Elemento no encontrado"));
            nodoAnyo = nuevoNodo(clave, QString::number(anyo), anyo, 1, 2);
            insertarOrdenado(raiz, nodoAnyo, [&](QTreeWidgetItem* h) {
                return h->text(0).compare(nodoAnyo->text(0), Qt::CaseInsensitive) > 0;
            });
        }
        nodoAnyo->setExpanded(true);
    });
    intentar([&] {
        if (!nodoAnyo) sinObjeto();
        const QString clave = ClaveMes(anyo, mes);
        nodoMes = BuscaNodo(clave, arbol);
        if (!nodoMes) {
            nodoMes = nuevoNodo(clave, QLocale().standaloneMonthName(mes, QLocale::LongFormat), mes, 1, 2);
            insertarOrdenado(nodoAnyo, nodoMes, [&](QTreeWidgetItem* h) {
                return h->data(0, RolTag).toInt() > mes;
            });
        }
        nodoMes->setExpanded(true);
    });
    return nodoMes;
}

void AddNodo(double fecha, QTreeWidget* arbol) {
    ErrorScope pila("Varios \\ AddNodo");
    const int dia = int(std::floor(fecha));
    const QDate d = DiaNumero::aFecha(dia);
    QTreeWidgetItem* mes = nodoMes(d.year(), d.month(), arbol);
    intentar([&] {
        if (!mes) sinObjeto();
        const QString clave = ClaveDia(d);
        if (BuscaNodo(clave, arbol)) return;
        auto* nodoDia =
            nuevoNodo(clave, QLocale().toString(d, QStringLiteral("dd-MMM-yy")), dia, 3, 0);
        insertarOrdenado(mes, nodoDia,
                         [&](QTreeWidgetItem* h) { return h->data(0, RolTag).toInt() > dia; });
    });
}

void AddNodoMes(int anyo, int mes, QTreeWidget* arbol) {
    ErrorScope pila("Varios \\ AddNodoMes");
    nodoMes(anyo, mes, arbol);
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

namespace {
struct LecturaDptos {
    quint64 apertura = 0;
    qint64 version = 0;
    QString ruta;
    bool hecha = false;
    bool filas = false;    // the company has employees or worked ranges
    QSet<QString> crudos;  // every name as written, once
    QStringList nombres;
};

// The names written or removed through this connection since the last look
// are noted by triggers of the connection's own (temporary, so the file is
// untouched): a write that keeps the departments as they were (a shift typed,
// its departments written anew) costs a look at the few names it touched,
// never a new reading of every worked range.
const char* const kVigilancia[] = {
    "CREATE TEMP TABLE IF NOT EXISTS kv_dptos_tocados (nombre TEXT PRIMARY KEY)",
    "CREATE TEMP TRIGGER IF NOT EXISTS kv_dptos_alta AFTER INSERT ON main.DtosTrabajados BEGIN "
    "INSERT OR IGNORE INTO kv_dptos_tocados VALUES (ifnull(NEW.Departamento, '')); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS kv_dptos_baja AFTER DELETE ON main.DtosTrabajados BEGIN "
    "INSERT OR IGNORE INTO kv_dptos_tocados VALUES (ifnull(OLD.Departamento, '')); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS kv_dptos_cambio AFTER UPDATE OF Departamento ON "
    "main.DtosTrabajados BEGIN INSERT OR IGNORE INTO kv_dptos_tocados VALUES "
    "(ifnull(OLD.Departamento, '')), (ifnull(NEW.Departamento, '')); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS kv_dptos_emple_alta AFTER INSERT ON main.Empleados BEGIN "
    "INSERT OR IGNORE INTO kv_dptos_tocados VALUES (ifnull(NEW.Dpto, '')); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS kv_dptos_emple_baja AFTER DELETE ON main.Empleados BEGIN "
    "INSERT OR IGNORE INTO kv_dptos_tocados VALUES (ifnull(OLD.Dpto, '')); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS kv_dptos_emple_cambio AFTER UPDATE OF Dpto ON main.Empleados "
    "BEGIN INSERT OR IGNORE INTO kv_dptos_tocados VALUES (ifnull(OLD.Dpto, '')), "
    "(ifnull(NEW.Dpto, '')); END",
};
constexpr int kDisparadores = 6;

bool vigilada() {
    return glbConexion.valor("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger' AND "
                             "name LIKE 'kv\\_dptos\\_%' ESCAPE '\\'")
               .toInt() == kDisparadores;
}

// Sets the triggers up on a connection that has none (outside a caller's
// transaction, whose rollback would take them away unseen). True when they
// are there.
bool vigilar() {
    if (vigilada()) {
        glbConexion.exec("DELETE FROM temp.kv_dptos_tocados");
        return true;
    }
    if (glbConexion.enTransaccion()) return false;
    try {
        for (const char* sql : kVigilancia) glbConexion.exec(sql);
        glbConexion.exec("DELETE FROM temp.kv_dptos_tocados");
        return true;
    } catch (const KvError&) {
        return false; // a connection that cannot take them: read every time
    }
}

qint64 versionArchivo() { return glbConexion.valor("PRAGMA data_version").toLongLong(); }

void ordenar(LecturaDptos& l) {
    QStringList nombres(l.crudos.begin(), l.crudos.end());
    std::sort(nombres.begin(), nombres.end()); // binary order first: the first of equals is kept
    std::stable_sort(nombres.begin(), nombres.end(), [](const QString& a, const QString& b) {
        const int c = Collation::comparar(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    nombres.erase(std::unique(nombres.begin(), nombres.end(),
                              [](const QString& a, const QString& b) { return Collation::iguales(a, b); }),
                  nombres.end());
    l.nombres = std::move(nombres);
}

// The names this connection touched since the last look: each is kept or
// dropped by whether a row still holds it. False when the look cannot be
// made (the reading is then done anew).
bool ponerAlDia(LecturaDptos& l) {
    if (!vigilada()) return false;
    QStringList tocados;
    {
        Statement s = glbConexion.prepare("SELECT nombre FROM temp.kv_dptos_tocados");
        while (s.step()) tocados << s.getText(0);
    }
    if (tocados.isEmpty()) return true;
    glbConexion.exec("DELETE FROM temp.kv_dptos_tocados");
    bool cambio = false;
    // The newest rows first: a name just written is found at once.
    Statement enUso = glbConexion.prepare(
        "SELECT EXISTS (SELECT 1 FROM Empleados WHERE Dpto = ?1) OR EXISTS (SELECT 1 FROM "
        "DtosTrabajados WHERE Departamento = ?1 ORDER BY rowid DESC)");
    for (const QString& n : tocados) {
        if (n.isEmpty()) continue;
        enUso.reset();
        enUso.bind(1, n);
        const bool usado = enUso.step() && enUso.getInt(0) != 0;
        if (usado != l.crudos.contains(n)) {
            cambio = true;
            if (usado)
                l.crudos.insert(n);
            else
                l.crudos.remove(n);
        }
    }
    l.filas = glbConexion.valor("SELECT EXISTS (SELECT 1 FROM Empleados) OR EXISTS (SELECT 1 FROM "
                                "DtosTrabajados)")
                  .toInt() != 0;
    if (cambio) ordenar(l);
    return true;
}

// The reading started when the company was opened: the worked ranges read
// on connections of their own, a slice of rows at a time, beside the
// planner's first steps. Each slice is a short read of its own, so a write
// of the program waits at most for one slice. Whatever this connection
// writes meanwhile is noted by the triggers (set up before the reading
// starts) and looked at when the list is taken; a commit of another
// connection makes the reading worthless (the full reading is done then).
class LecturaFondo;
LecturaFondo& lecturaFondo();

class LecturaFondo {
public:
    ~LecturaFondo() {
        // At the program's end: only the threads (the connection may be gone).
        Database::ponerAntesDeCerrar(nullptr);
        if (estado_) estado_->cancelar = true;
        for (auto& h : hilos_) h.join();
    }

    void iniciar() {
        // A child process made by fork has none of these threads: it forgets
        // them instead of waiting for them.
        static const int enHijo = pthread_atfork(nullptr, nullptr, [] { lecturaFondo().olvidar(); });
        (void)enHijo;
        // The company connection closed (the company closed, replaced, or
        // opened anew on the same file by whatever path): the reading ends
        // with it, so no helper holds the file while the next connection
        // writes to it.
        static const bool alCerrar = [] {
            Database::ponerAntesDeCerrar([](const Database& db) {
                if (&db == &glbConexion) lecturaFondo().detener();
            });
            return true;
        }();
        (void)alCerrar;
        detener();
        // A company with fewer worked ranges than one slice is read on first
        // use in a few milliseconds: no threads for it.
        if (!glbConexion.abierta() ||
            glbConexion.valor("SELECT ifnull(max(IdDtoTrabajado), 0) FROM DtosTrabajados").toLongLong() < Tramo ||
            !vigilar())
            return;
        apertura_ = glbConexion.apertura();
        ruta_ = glbConexion.ruta();
        version_ = versionArchivo();
        // A write of the program waits for the slice being read (the
        // connection's own wait for a lock), not fails.
        estado_ = std::make_shared<Estado>();
        const int hilos = std::clamp(QThread::idealThreadCount() - 1, 1, MaxHilos);
        QByteArray clave = glbPwdEmpresa.toUtf8();
        // A copy of the key of its own for each thread, wiped when it is done.
        for (int i = 0; i < hilos; ++i)
            hilos_.emplace_back(
                [e = estado_, ruta = ruta_, k = QByteArray(clave.constData(), clave.size()), primero = i == 0]() mutable {
                    leer(*e, ruta, k, primero);
                    k.fill('\0');
                });
        clave.fill('\0');
    }

    // The list read, when it was started on this very opening of the file and
    // no other connection wrote to it since; waits for the slices left.
    std::optional<LecturaDptos> tomar(qint64 version) {
        if (!estado_) return std::nullopt;
        const bool vale = apertura_ == glbConexion.apertura() && ruta_ == glbConexion.ruta() &&
                          version_ == version;
        if (!vale) estado_->cancelar = true;
        for (auto& h : hilos_) h.join();
        hilos_.clear();
        std::shared_ptr<Estado> e = std::move(estado_);
        if (!vale || e->fallo || !vigilada()) return std::nullopt;
        LecturaDptos l;
        l.filas = e->filas;
        l.crudos = std::move(e->crudos);
        ordenar(l);
        l.apertura = apertura_;
        l.version = version_;
        l.ruta = ruta_;
        l.hecha = true;
        return l;
    }

    void olvidar() {
        for (auto& h : hilos_) h.detach();
        hilos_.clear();
        estado_.reset();
    }

    void detener() {
        if (estado_) estado_->cancelar = true;
        for (auto& h : hilos_) h.join();
        hilos_.clear();
        estado_.reset();
    }

private:
    static constexpr int MaxHilos = 4;
    static constexpr qint64 Tramo = 32768; // rows of one slice

    struct Estado {
        std::atomic<bool> cancelar{false};
        std::atomic<qint64> siguiente{0};
        std::mutex m;
        bool fallo = false;
        bool filas = false;
        QSet<QString> crudos;
    };

    // The connection's first read (made as it opens) may meet a commit of the
    // program under way: the connection waits for it as for any lock.
    static Database abrirLeyendo(Estado& e, const QString& ruta, const QByteArray& clave) {
        if (e.cancelar) return {};
        return Database(ruta, Database::SoloLectura, clave);
    }

    // Empty names are no department (as in the reading on first use).
    static void anotar(QSet<QString>& nombres, const QString& nombre) {
        if (!nombre.isEmpty()) nombres.insert(nombre);
    }

    static void leer(Estado& e, const QString& ruta, const QByteArray& clave, bool primero) {
        QSet<QString> propios;
        bool filas = false;
        try {
            Database db = abrirLeyendo(e, ruta, clave);
            if (!db.abierta()) return;
            qint64 ultimo = 0;
            {
                Statement s = db.prepare("SELECT max(IdDtoTrabajado) FROM DtosTrabajados");
                if (s.step() && !s.isNull(0)) ultimo = s.getInt64(0);
            }
            if (primero) {
                Statement s = db.prepare("SELECT Dpto FROM Empleados");
                while (s.step()) {
                    filas = true;
                    if (!s.isNull(0)) anotar(propios, s.getText(0));
                }
            }
            filas = filas || ultimo > 0;
            Statement s = db.prepare("SELECT DISTINCT Departamento FROM DtosTrabajados WHERE "
                                     "IdDtoTrabajado >= ?1 AND IdDtoTrabajado < ?2");
            for (;;) {
                if (e.cancelar) return;
                const qint64 desde = e.siguiente.fetch_add(Tramo);
                if (desde > ultimo) break;
                s.reset();
                s.bindAll(desde, desde + Tramo);
                while (s.step())
                    if (!s.isNull(0)) anotar(propios, s.getText(0));
                s.reset(); // the slice's read ends here
            }
        } catch (const std::exception&) {
            const std::lock_guard<std::mutex> g(e.m);
            e.fallo = true;
            return;
        }
        const std::lock_guard<std::mutex> g(e.m);
        e.filas = e.filas || filas;
        e.crudos.unite(propios);
    }

    quint64 apertura_ = 0;
    QString ruta_;
    qint64 version_ = 0;
    std::shared_ptr<Estado> estado_;
    std::vector<std::thread> hilos_;
};

LecturaFondo& lecturaFondo() {
    static LecturaFondo f;
    return f;
}

const LecturaDptos& lecturaDptos() {
    static LecturaDptos l;
    const qint64 version = versionArchivo();
    if (l.hecha && l.apertura == glbConexion.apertura() && l.version == version &&
        l.ruta == glbConexion.ruta()) {
        try {
            if (ponerAlDia(l)) return l;
        } catch (const KvError&) {
        }
    }
    if (std::optional<LecturaDptos> fondo = lecturaFondo().tomar(version)) {
        l = std::move(*fondo);
        try {
            if (ponerAlDia(l)) return l;
        } catch (const KvError&) {
        }
    }
    LecturaDptos nueva;
    const bool vigilando = vigilar();
    // Departments that differ only in case or accents are one department.
    // The union runs in binary order (with the program's collation it costs
    // seconds on a company with many worked ranges); the folding and the
    // order are done here.
    Statement s = glbConexion.prepare(
        "SELECT Dpto FROM Empleados UNION SELECT Departamento FROM DtosTrabajados");
    while (s.step()) {
        nueva.filas = true;
        if (s.isNull(0)) continue;
        const QString d = s.getText(0);
        if (!d.isEmpty()) nueva.crudos.insert(d);
    }
    ordenar(nueva);
    nueva.apertura = glbConexion.apertura();
    nueva.version = version;
    nueva.ruta = glbConexion.ruta();
    nueva.hecha = vigilando;
    l = std::move(nueva);
    return l;
}
} // namespace

const QStringList& Departamentos() { return lecturaDptos().nombres; }

void LeerDepartamentosAlAbrir() {
    try {
        lecturaFondo().iniciar();
    } catch (const std::exception&) {
        lecturaFondo().detener(); // read on first use, as without it
    }
}

void RellenaComboDptos(QComboBox* combo, bool conTodos) {
    ErrorScope pila("Varios \\ RellenaComboDptos");
    intentar([&] {
        if (!combo) sinObjeto();
        combo->clear();
        const LecturaDptos& l = lecturaDptos();
        if (!l.filas) return;
        if (conTodos) combo->addItem(TodosLosDepartamentos);
        for (const QString& d : l.nombres)
            if (!d.trimmed().isEmpty()) combo->addItem(d);
    });
}

namespace {
class RellenoAlUsar : public QObject {
public:
    RellenoAlUsar(QComboBox* combo, bool primeroVacio) : QObject(combo), primeroVacio_(primeroVacio) {
        combo->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn ||
            e->type() == QEvent::KeyPress) {
            auto* combo = static_cast<QComboBox*>(objeto);
            combo->removeEventFilter(this);
            const QString texto = combo->currentText();
            {
                const QSignalBlocker quieto(combo);
                RellenaComboDptos(combo, false);
                if (primeroVacio_) combo->insertItem(0, QString());
                combo->setCurrentIndex(-1);
                if (combo->isEditable()) combo->setEditText(texto);
            }
            deleteLater();
        }
        return false;
    }

private:
    bool primeroVacio_;
};
} // namespace

void SeleccionaUltimoDpto(QComboBox* combo) {
    if (combo->count() == 0) return;
    int elegido = 0;
    if (!glbUltimoDpto.isEmpty() && glbUltimoDpto != TodosRecordado)
        for (int i = 1; i < combo->count(); ++i)
            if (combo->itemText(i) == glbUltimoDpto) {
                elegido = i;
                break;
            }
    combo->setCurrentIndex(elegido);
}

void GuardaUltimoDpto(const QComboBox* combo) {
    glbUltimoDpto = combo->currentIndex() > 0 ? combo->currentText() : TodosRecordado;
}

void RellenaComboDptosAlUsar(QComboBox* combo, bool primeroVacio) {
    if (combo) new RellenoAlUsar(combo, primeroVacio);
}

} // namespace Varios
