#include "exchange/ScriptsHTML.h"

#include "exchange/ArchivoWeb.h"
#include "exchange/TextoWeb.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

const QString kSaltoScripts = QStringLiteral("\r\n");

QString campo(const QString& t) {
    return TextoWeb::js(TextoWeb::html(t));
}

QString fechaJS(const QString& texto) {
    const std::optional<double> d = Utilidades::FechaDeTextoEmpleado(texto);
    if (!d) return {};
    const QDate f = DiaNumero::aFecha(int(*d));
    return QStringLiteral("new Date(%1,%2,%3);").arg(f.year()).arg(f.month() - 1).arg(f.day());
}

QString hora(int minutos, bool fin) {
    if (fin && minutos % 1440 == 0) return QStringLiteral("24:00");
    minutos %= 1440;
    return QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

struct Turno {
    int id;
    int dia;
    int tipo;
};

} // namespace

namespace ScriptsHTML {

QString JSEmple(const FilaEmpleado& fila) {
    QString r = QStringLiteral("e='") + TextoWeb::js(fila[kvIdEmpleado]) + QStringLiteral("';") + kSaltoScripts +
                QStringLiteral("a[e] =new Array();") + kSaltoScripts;
    for (int i = 0; i <= 17; ++i) {
        const QString& t = fila[std::size_t(i)];
        if (t.isEmpty()) continue;
        QString v = t;
        v.replace(QStringLiteral("\r\n"), QStringLiteral(". "));
        r += QStringLiteral("a[e][%1]= '").arg(i) + campo(v) + QStringLiteral("';") + kSaltoScripts;
    }
    const QString& provincia = fila[std::size_t(kvProvincia)];
    if (!provincia.isEmpty()) r += QStringLiteral("a[e][18]= '") + campo(provincia) + QStringLiteral("';") + kSaltoScripts;
    return r + kSaltoScripts;
}

QString detemples(const QString& bloques, const QString& empresa) {
    struct Par {
        const char* prueba;
        const char* asignacion;
    };
    static const Par pares[] = {
        {"if ((a[Id][2] !== undefined) && (a[Id][3]) !== undefined)",
         "document.getElementById('nombrecompleto').innerHTML=a[Id][2] + ' ' + a[Id][3];"},
        {"if (a[Id][4] !== undefined)", "document.getElementById('apodo').innerHTML=a[Id][4];"},
        {"if (a[Id][5] !== undefined)", "document.getElementById('nac').innerHTML=a[Id][5];"},
        {"if (a[Id][8] !== undefined)", "document.getElementById('calle').innerHTML=a[Id][8];"},
        {"if (a[Id][9] !== undefined)", "document.getElementById('ciudad').innerHTML=a[Id][9];"},
        {"if (a[Id][18] !== undefined)", "document.getElementById('provincia').innerHTML=a[Id][18];"},
        {"if (a[Id][10] !== undefined)", "document.getElementById('DP').innerHTML=a[Id][10];"},
        {"if (a[Id][11] !== undefined)", "document.getElementById('pais').innerHTML=a[Id][11];"},
        {"if (a[Id][12] !== undefined)", "document.getElementById('tf1').innerHTML=a[Id][12];"},
        {"if (a[Id][13] !== undefined)", "document.getElementById('tf2').innerHTML=a[Id][13];"},
        {"if (a[Id][14] !== undefined)", "document.getElementById('email').innerHTML=a[Id][14];"},
        {"if (a[Id][16] !== undefined)", "document.getElementById('obs').innerHTML=a[Id][16];"},
        {"if (a[Id][6] !== undefined)", "document.getElementById('antig').innerHTML=a[Id][6];"},
        {"if (a[Id][7] !== undefined)", "document.getElementById('cese').innerHTML=a[Id][7];"},
        {"if (a[Id][1] !== undefined)", "document.getElementById('dpto').innerHTML=a[Id][1];"},
        {"if (a[Id][17] !== undefined)", "document.getElementById('contrato').innerHTML=a[Id][17];"},
        {"if (a[Id][15] !== undefined)", "document.getElementById('segsoc').innerHTML=a[Id][15];"},
    };
    QString r = QStringLiteral("var a=new Array();var e=new String();") + kSaltoScripts + bloques + kSaltoScripts + kSaltoScripts +
                QStringLiteral("function detEmple() {") + kSaltoScripts +
                QStringLiteral("var Id = document.location.search;") + kSaltoScripts +
                QStringLiteral("Id=Id.substring(1,Id.length); //quitamos el caracter ?") + kSaltoScripts +
                // An id the site does not hold shows the company name alone.
                QStringLiteral("document.getElementById('empresa').innerHTML='") + campo(empresa) +
                QStringLiteral("';") + kSaltoScripts + QStringLiteral("if (a[Id] === undefined) return;") + kSaltoScripts;
    for (const Par& p : pares) r += QLatin1String(p.prueba) + kSaltoScripts + QLatin1String(p.asignacion) + kSaltoScripts;
    return r + QLatin1Char('}');
}

QString AntiguedadCese(const QList<FilaEmpleado>& empleados) {
    QString antig, cese;
    for (const FilaEmpleado& f : empleados) {
        const QString id = f[kvIdEmpleado];
        const QString a = fechaJS(f[std::size_t(kvFechaAntig)]);
        if (!a.isEmpty()) antig += QStringLiteral("antig[") + id + QStringLiteral("]=") + a + kSaltoScripts;
        const QString c = fechaJS(f[std::size_t(kvCese)]);
        if (!c.isEmpty()) cese += QStringLiteral("cese[") + id + QStringLiteral("]=") + c + kSaltoScripts;
    }
    return QStringLiteral("var antig=new Array();") + kSaltoScripts + antig + kSaltoScripts + QStringLiteral("var cese=new Array();") +
           kSaltoScripts + cese + kSaltoScripts;
}

QString IdEmples(const QList<FilaEmpleado>& empleados) {
    QString r = QStringLiteral("var EmplesCount=%1;").arg(empleados.size()) + kSaltoScripts +
                QStringLiteral("var IdEmples=new Array();") + kSaltoScripts;
    for (qsizetype n = 0; n < empleados.size(); ++n)
        r += QStringLiteral("IdEmples[%1]=").arg(n + 1) + empleados[n][kvIdEmpleado] + QLatin1Char(';') + kSaltoScripts;
    return r + kSaltoScripts;
}

QString JSTipos(Database& db) {
    QString r = QStringLiteral("var t=new Array()") + kSaltoScripts;
    Statement s = db.prepare("SELECT TiposDia.TipoDia, Tramos.Desde, Tramos.Hasta FROM TiposDia "
                             "INNER JOIN Tramos ON TiposDia.IdTipoDia = Tramos.IdTipoDia "
                             "ORDER BY TiposDia.TipoDia COLLATE ES, TiposDia.IdTipoDia, Tramos.Desde");
    QString previa;
    bool primera = true;
    while (s.step()) {
        const QString abrev = s.getText(0);
        const QString tramo = hora(s.getInt(1), false) + QLatin1Char('-') + hora(s.getInt(2), true);
        if (!primera && abrev.compare(previa, Qt::CaseInsensitive) == 0)
            r += QStringLiteral("+ '<br>") + tramo + QLatin1Char('\'');
        else
            r += kSaltoScripts + QStringLiteral("t['") + TextoWeb::js(abrev) + QStringLiteral("'] = '") + tramo +
                 QLatin1Char('\'');
        previa = abrev;
        primera = false;
    }
    return r + kSaltoScripts;
}

void datos(Database& db, ArchivoWeb& salida, const QList<FilaEmpleado>& empleados, const Festivos& f,
           const std::function<void(int)>& progreso) {
    QString cabeza = AntiguedadCese(empleados) + IdEmples(empleados) + JSTipos(db) + kSaltoScripts;
    cabeza += QStringLiteral("function FestGlb(mm,dd){this.mes=mm;this.dia=dd;}") + kSaltoScripts +
              QStringLiteral("var a1=new Array; var a2=new Array;") + kSaltoScripts +
              QStringLiteral("var f1=%1; var f2=%2;").arg(f.festivo1).arg(f.festivo2) + kSaltoScripts;
    for (std::size_t i = 0; i < f.fechados.size(); ++i) {
        const QDate d = DiaNumero::aFecha(f.fechados[i]);
        cabeza += QStringLiteral("var ff=new Date(%1,%2,%3);").arg(d.year()).arg(d.month() - 1).arg(d.day()) + kSaltoScripts +
                  QStringLiteral("a1[%1]=ff;").arg(i) + kSaltoScripts;
    }
    int j = 0;
    for (int k = 0; k < 12; ++k)
        for (const qint16 d : f.anuales[std::size_t(k)])
            cabeza += QStringLiteral("fg= new FestGlb(%1,%2); a2[%3] = fg;").arg(k).arg(d).arg(j++);
    cabeza += QStringLiteral("T=new Array();m=new String();e=new String();");
    salida << cabeza;

    // The shifts come by day through the day index; each month's rows are put
    // in employee order (their days stay in order) and written.
    QHash<int, QString> abrevs;
    {
        Statement t = db.prepare("SELECT IdTipoDia, TipoDia FROM TiposDia");
        while (t.step()) abrevs.insert(t.getInt(0), TextoWeb::js(t.getText(1)));
    }
    QSet<int> ids;
    for (const FilaEmpleado& e : empleados) ids.insert(e[kvIdEmpleado].toInt());
    const qint64 total = db.valor("SELECT count(*) FROM Turnos").toLongLong();
    Statement s = db.prepare("SELECT Dia, IdEmpleado, IdTipoDia FROM Turnos ORDER BY Dia, IdEmpleado");
    std::vector<Turno> mes;
    int claveMes = 0;
    int inicioMes = 0; // day number of the 1st of the month being gathered
    int finMes = -1;   // day number of the 1st of the next one
    qint64 leidos = 0;
    int ultimo = -1;
    QString trozo;
    auto escribirMes = [&] {
        std::stable_sort(mes.begin(), mes.end(), [](const Turno& a, const Turno& b) { return a.id < b.id; });
        trozo = kSaltoScripts + QStringLiteral("m=%1;").arg(claveMes) + kSaltoScripts + QStringLiteral("T[m]=new Array();") + kSaltoScripts;
        int previo = 0;
        for (const Turno& t : mes) {
            if (t.id != previo) {
                trozo += kSaltoScripts + QStringLiteral("e='%1';").arg(t.id) + kSaltoScripts + QStringLiteral("T[m][e]=new Array();") + kSaltoScripts;
                previo = t.id;
            }
            trozo += QStringLiteral("T[m][e][") + QString::number(t.dia - inicioMes) + QStringLiteral("]='") +
                     abrevs.value(t.tipo) + QStringLiteral("';");
        }
        salida << trozo;
        mes.clear();
    };
    while (s.step()) {
        const int dia = s.getInt(0);
        const int id = s.getInt(1);
        const int tipo = s.getInt(2);
        ++leidos;
        if (dia >= finMes) {
            if (!mes.empty()) escribirMes();
            const QDate d = DiaNumero::aFecha(dia);
            const QDate primero(d.year(), d.month(), 1);
            inicioMes = DiaNumero::deFecha(primero);
            finMes = DiaNumero::deFecha(primero.addMonths(1));
            claveMes = d.year() * 100 + d.month() - 1;
        }
        if (!ids.contains(id) || !abrevs.contains(tipo)) continue;
        mes.push_back({id, dia, tipo});
        if (progreso && total > 0) {
            const int p = int(leidos * 100 / total);
            if (p != ultimo) progreso(ultimo = p);
        }
    }
    if (!mes.empty()) escribirMes();
}

} // namespace ScriptsHTML
