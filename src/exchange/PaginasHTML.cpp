#include "exchange/PaginasHTML.h"

#include "companyfiles/ExportarTexto.h"
#include "core/VersionPrograma.h"
#include "exchange/TextoWeb.h"
#include "options/clsProps.h"
#include "platform/DiaNumero.h"

#include <QLocale>
#include <QStringList>

namespace {

const QString kSaltoPaginas = QStringLiteral("\r\n");

QString lineas(const QStringList& l) {
    return l.join(kSaltoPaginas);
}

QString fecha(double dia) {
    return int(dia) > 0 ? Exportar::FechaMedia(int(dia)) : QString();
}

} // namespace

namespace PaginasHTML {

QString Cabecera(bool calendario, int paginas, const QString& empresa) {
    const QString e = TextoWeb::html(empresa);
    QStringList l{
        QStringLiteral("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Transitional//EN' "
                       "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd'>"),
        QStringLiteral("<html dir='ltr' xmlns='http://www.w3.org/1999/xhtml'>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Kavrelo - ") + e + QStringLiteral("</title>"),
        QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=unicode' />"),
        QStringLiteral("<meta http-equiv='Content-Language' content='es' />"),
        QStringLiteral("<meta name='generator' content='Kavrelo") + VersionPrograma::texto() + QStringLiteral("' />"),
        QStringLiteral("<link href='KV.css' rel='stylesheet' type='text/css' />"),
    };
    if (!calendario) {
        l << QStringLiteral("</head>") << QStringLiteral("<body><div id='container'>");
    } else {
        l << QStringLiteral("<script type='text/javascript' src='utils.js'></script>")
          << QStringLiteral("<script type='text/javascript' src='datos.js'></script>")
          << QStringLiteral("<script type='text/javascript'>")
          << QStringLiteral("now=new Date();m=now.getMonth();h=true;y=now.getFullYear();")
          << QStringLiteral("id=PrimerEmpleActivo(y,m);")
          << QStringLiteral("function Sig(){if (m==11){m=0;y=parseInt(y)+1;}else{m=m+1;}FormatCalendar(new "
                            "Date(y,m,1));RellenaCalendar(((y*100)+m),id);}")
          << QStringLiteral("function Ant(){if (m==0){m=11;y=y-1;}else{m=m-1;}FormatCalendar(new "
                            "Date(y,m,1));RellenaCalendar(((y*100)+m),id);}")
          << QStringLiteral("function Cargar(){FormatCalendar(new Date(y,m,1));RellenaCalendar(((y*100)+m),id)}")
          << QStringLiteral("</script>") << QStringLiteral("</head><body onload='Cargar()'>")
          << QStringLiteral("<div id='container'>");
    }
    l << QStringLiteral("<div id='masthead'>") << QStringLiteral("<h3>") + e + QStringLiteral("</h3>")
      << QStringLiteral("</div>");
    if (paginas > 2 && paginas != 4) {
        l << QStringLiteral("<div id='navigation'>") << QStringLiteral("<ul>");
        if (paginas & PagIndex) l << QStringLiteral("<li><a href='index.htm'>Principal</a></li>");
        if (paginas & PagEmpleados) l << QStringLiteral("<li><a href='empleados.htm'>Empleados</a></li>");
        if (paginas & PagTurnos) l << QStringLiteral("<li><a href='turnos.htm'>Turnos</a></li>");
        l << QStringLiteral("</ul>") << QStringLiteral("<p>&nbsp;</p>") << QStringLiteral("</div>");
    }
    return lineas(l);
}

QString ContIndex(const clsProps& p, const QString& empresa) {
    const QLocale loc;
    return lineas({
        QStringLiteral("<div id='content'>"),
        QStringLiteral("<h2>Propiedades generales</h2>"),
        QStringLiteral("<div id='propiedades'>"),
        QStringLiteral("<div>"),
        QStringLiteral("<p><strong>Nombre del archivo: </strong>") + TextoWeb::html(empresa) +
            QStringLiteral(".kvn</p>"),
        QStringLiteral("<p><strong>Ubicación: </strong>") + TextoWeb::html(p.Empresa()) + QStringLiteral("</p>"),
        QStringLiteral("<p><strong>Tamaño: </strong>") + loc.toString(p.Tamanio()) + QStringLiteral(" bytes</p>"),
        QStringLiteral("<p><strong>Última modificación: </strong>") +
            TextoWeb::html(Exportar::FechaMedia(DiaNumero::deFecha(p.Modificado().date()))) +
            QStringLiteral("</p>"),
        QStringLiteral("</div>"),
        QStringLiteral("<hr />"),
        QStringLiteral("<div id='datos'>"),
        QStringLiteral("<ul>"),
        QStringLiteral("<li><strong>Empleados: ") + QString::number(p.totEmples()) + QStringLiteral("</strong>"),
        QStringLiteral("<ul>"),
        QStringLiteral("<li>Antigüedad media: ") + fecha(p.AntiguedadM()) + QStringLiteral("</li>"),
        QStringLiteral("<li>Edad media: ") +
            (p.EdadM() > 0 ? QString::number(p.EdadM()) + QStringLiteral(" años") : QString()) +
            QStringLiteral("</li>"),
        QStringLiteral("</ul></li>"),
        QStringLiteral("<li><strong>Turnos: ") + QString::number(p.totTurnos()) + QStringLiteral("</strong>"),
        QStringLiteral("<ul>"),
        QStringLiteral("<li>Primer turno: ") + fecha(p.Turno1()) + QStringLiteral("</li>"),
        QStringLiteral("<li>Último turno: ") + fecha(p.Turno2()) + QStringLiteral("</li>"),
        QStringLiteral("</ul></li>"),
        QStringLiteral("<li><strong>Tipos de turno: ") + QString::number(p.totTipos()) + QStringLiteral("</strong>"),
        QStringLiteral("<ul>"),
        QStringLiteral("<li>Próxima abreviatura: ") + TextoWeb::html(p.proxAbrev()) + QStringLiteral("</li>"),
        QStringLiteral("</ul></li>"),
        QStringLiteral("<li><strong>Departamentos: ") + QString::number(p.totDptos()) +
            QStringLiteral("</strong></li>"),
        QStringLiteral("<li><strong>Festivos: ") + QString::number(p.totFest()) + QStringLiteral("</strong>"),
        QStringLiteral("<ul>"),
        QStringLiteral("<li>Festivos normales: ") + QString::number(p.FestN()) + QStringLiteral("</li>"),
        QStringLiteral("<li>Festivos globales: ") + QString::number(p.FestG()) + QStringLiteral("</li>"),
        QStringLiteral("</ul></li>"),
        QStringLiteral("<li><strong>Comentarios: ") + QString::number(p.totComents()) +
            QStringLiteral("</strong></li>"),
        QStringLiteral("</ul>"),
        QStringLiteral("</div>"),
        QStringLiteral("</div>"),
        QStringLiteral("</div>"),
    });
}

QString ContEmples(const QList<Empleado>& empleados) {
    QStringList l{QStringLiteral("<div id='content'>"), QStringLiteral("<h2>Empleados</h2>"),
                  QStringLiteral("<table style='width: 100%'>")};
    for (qsizetype i = 0; i < empleados.size(); i += 3) {
        QString fila = QStringLiteral("<tr>");
        for (qsizetype j = i; j < i + 3 && j < empleados.size(); ++j)
            fila += QStringLiteral("<td><a href='detEmples.htm?") + QString::number(empleados[j].id) +
                    QStringLiteral("'>") + TextoWeb::html(empleados[j].apodo) + QStringLiteral("</a></td>");
        l << fila + QStringLiteral("</tr>");
    }
    l << QStringLiteral("</table>") << QStringLiteral("</div>");
    return lineas(l);
}

QString contTurnos(const QList<Empleado>& empleados) {
    QStringList l{
        QStringLiteral("<div id='content'>"),
        QStringLiteral("<h2 class='navmes'><span><a href='javascript:Ant()'>&lt;&lt;&nbsp;</a></span>"),
        QStringLiteral("<span id='titmes'>Mes-Año</span><span>&nbsp;<a href='javascript:Sig()'>&gt;&gt;</a> "
                       "</span></h2>"),
        QStringLiteral("<div id='emples'>"),
    };
    for (const Empleado& e : empleados) {
        const QString id = QString::number(e.id);
        l << QStringLiteral("<p id='id") + id + QStringLiteral("'><a href='javascript:RellenaCalendar((y*100)+ m,") +
                 id + QStringLiteral(")'>") + TextoWeb::html(e.apodo) + QStringLiteral("</a></p>");
    }
    l << QStringLiteral("</div>") << QStringLiteral("<div id='calendar'>")
      << QStringLiteral("<table  cellpadding='0' cellspacing='1' class='tblcal'>");
    for (int w = 0; w < 6; ++w) {
        QString th = QStringLiteral("<tr>"), td = QStringLiteral("<tr>");
        for (int n = 7 * w; n < 7 * w + 7; ++n) {
            th += QStringLiteral("<th id='th%1'>%2</th>").arg(n).arg(n + 1);
            td += QStringLiteral("<td id='td%1'></td>").arg(n);
        }
        l << th + QStringLiteral("</tr>") << td + QStringLiteral("</tr>");
    }
    l << QStringLiteral("</table>")
      << QStringLiteral("<p><a href='javascript:h=!h;RellenaCalendar((y*100)+ m,id)'>Cambiar modo</a></p>")
      << QStringLiteral("</div>") << QStringLiteral("</div>");
    return lineas(l) + kSaltoPaginas;
}

QString Pie(const QString& hoy) {
    return lineas({
        QStringLiteral("<div id='footer' style='width: 100%'>"),
        QStringLiteral("<table style='width: 100%'>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td style='width: 50%; text-align: left'>Generado por Kavrelo ") + VersionPrograma::texto() +
            QStringLiteral("</td>"),
        QStringLiteral("<td style='width: 50%; text-align: right'>") + TextoWeb::html(hoy) + QStringLiteral("</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("</div>"),
        QStringLiteral("</div>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    });
}

} // namespace PaginasHTML
