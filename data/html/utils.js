// (The mark at the start names the encoding: the pages that load this file are UTF-16.)
// The month calendar of "turnos.htm": reads the data of "datos.js" (T, t,
// a1, a2, f1, f2, IdEmples, EmplesCount, antig, cese) and fills the page.
// Company texts are always put in as text, never as markup.
var MESES = ['Enero', 'Febrero', 'Marzo', 'Abril', 'Mayo', 'Junio', 'Julio', 'Agosto',
             'Septiembre', 'Octubre', 'Noviembre', 'Diciembre'];
var DIAS = ['Lun', 'Mar', 'Mié', 'Jue', 'Vie', 'Sáb', 'Dom'];
var celda0 = 0;   // the cell of the 1st of the month shown
var diasMes = 0;

// "turnos.htm?AAAAMM" opens on that month; "?AAAAMM-id" also on that employee.
function pedidoDeDireccion() {
    var q = document.location.search.substring(1);
    var r = /^(\d{4})(\d{2})(?:-(\d+))?$/.exec(q);
    if (!r) return null;
    var mes = parseInt(r[2], 10) - 1;
    if (mes < 0 || mes > 11) return null;
    return { y: parseInt(r[1], 10), m: mes, id: r[3] ? parseInt(r[3], 10) : 0 };
}

function tieneTurnos(clave, idE) {
    return typeof T !== 'undefined' && T[clave] !== undefined && T[clave][idE] !== undefined;
}

function activo(idE, fecha) {
    if (antig[idE] !== undefined && fecha < antig[idE]) return false;
    if (cese[idE] !== undefined && fecha > cese[idE]) return false;
    return true;
}

// The employee shown first: the one asked in the address, else the first with
// shifts that month, else the first still active, else the first.
function PrimerEmpleActivo(anyo, mes) {
    var p = pedidoDeDireccion();
    if (p) { y = p.y; m = p.m; anyo = p.y; mes = p.m; if (p.id) return p.id; }
    var clave = anyo * 100 + mes, n;
    for (n = 1; n <= EmplesCount; n++) if (tieneTurnos(clave, IdEmples[n])) return IdEmples[n];
    var dia1 = new Date(anyo, mes, 1);
    for (n = 1; n <= EmplesCount; n++) if (activo(IdEmples[n], dia1)) return IdEmples[n];
    return EmplesCount > 0 ? IdEmples[1] : 0;
}

function esFestivo(f) {
    var dsem = f.getDay() + 1, i;
    if (dsem === f1 || dsem === f2) return true;
    for (i = 0; i < a1.length; i++)
        if (a1[i].getFullYear() === f.getFullYear() && a1[i].getMonth() === f.getMonth() && a1[i].getDate() === f.getDate()) return true;
    for (i = 0; i < a2.length; i++)
        if (a2[i].mes === f.getMonth() && a2[i].dia === f.getDate()) return true;
    return false;
}

function vaciar(el) { while (el.firstChild) el.removeChild(el.firstChild); }

// Heads the 42 cells with the days of the month that begins on `fecha`.
function FormatCalendar(fecha) {
    var anyo = fecha.getFullYear(), mes = fecha.getMonth();
    document.getElementById('titmes').textContent = MESES[mes] + ' ' + anyo;
    celda0 = (fecha.getDay() + 6) % 7; // weeks begin on Monday
    diasMes = new Date(anyo, mes + 1, 0).getDate();
    for (var n = 0; n < 42; n++) {
        var th = document.getElementById('th' + n), dia = n - celda0 + 1;
        th.className = '';
        if (dia >= 1 && dia <= diasMes) {
            var f = new Date(anyo, mes, dia);
            th.textContent = DIAS[n % 7] + ' ' + dia;
            if (esFestivo(f)) th.className = 'fest';
        } else {
            th.textContent = '-';
            th.className = 'fuera';
        }
    }
}

// Fills the cells with the shifts of employee `idE` in the month `clave`
// (year × 100 + month from 0): the abbreviations, or with "Cambiar modo" the
// hours of each shift type.
function RellenaCalendar(clave, idE) {
    id = idE;
    var anyo = Math.floor(clave / 100), mes = clave % 100;
    var p = document.getElementsByTagName('p');
    for (var i = 0; i < p.length; i++)
        if (p[i].id && p[i].id.indexOf('id') === 0) p[i].className = (p[i].id === 'id' + idE) ? 'sel' : '';
    var turnos = tieneTurnos(clave, idE) ? T[clave][idE] : [];
    for (var n = 0; n < 42; n++) {
        var td = document.getElementById('td' + n), dia = n - celda0 + 1;
        vaciar(td);
        td.className = '';
        if (dia < 1 || dia > diasMes) { td.className = 'fuera'; continue; }
        var f = new Date(anyo, mes, dia);
        if (!activo(idE, f)) td.className = 'inactivo';
        else if (esFestivo(f)) td.className = 'fest';
        var abrev = turnos[dia - 1];
        if (abrev === undefined) continue;
        td.className += ' turno';
        if (h || t[abrev] === undefined) {
            td.appendChild(document.createTextNode(abrev));
        } else {
            var tramos = t[abrev].split('<br>');
            for (var k = 0; k < tramos.length; k++) {
                if (k > 0) td.appendChild(document.createElement('br'));
                td.appendChild(document.createTextNode(tramos[k]));
            }
        }
    }
}
