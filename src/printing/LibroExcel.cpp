#include "printing/LibroExcel.h"

#include "platform/DiaNumero.h"
#include "platform/Disco.h"
#include "platform/KvError.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <xlsxwriter.h>

namespace {

// The workbook's default palette, the indexes the exports use.
uint32_t colorPaleta(int indice) {
    switch (indice) {
    case 1: return 0x000000;
    case 2: return 0xFFFFFF;
    case 15: return 0xC0C0C0;
    case 16: return 0x808080;
    case 48: return 0x969696;
    case 49: return 0x003366;
    default: return 0;
    }
}

bool fechaTexto(const QString& t, const QLocale& l, QDate& d) {
    const QStringList formatos{l.dateFormat(QLocale::ShortFormat), QStringLiteral("d/M/yyyy"),
                               QStringLiteral("d/M/yy"), QStringLiteral("d-M-yyyy"),
                               QStringLiteral("yyyy-MM-dd")};
    for (const QString& f : formatos) {
        d = l.toDate(t, f);
        if (d.isValid()) {
            if (f.count(QLatin1Char('y')) == 2 && d.year() < 1930) d = d.addYears(100);
            return true;
        }
    }
    return false;
}

bool horaTexto(const QString& t, QTime& h) {
    for (const char* f : {"H:mm", "H:mm:ss"}) {
        h = QTime::fromString(t, QLatin1String(f));
        if (h.isValid()) return true;
    }
    return false;
}

} // namespace

RangoExcel RangoExcel::de(const QString& direccion) {
    static const QRegularExpression re(
        QStringLiteral("^\\$?([A-Z]+)\\$?(\\d+)(?::\\$?([A-Z]+)\\$?(\\d+))?$"));
    const auto m = re.match(direccion.trimmed().toUpper());
    RangoExcel r;
    if (!m.hasMatch()) return r;
    auto col = [](const QString& s) {
        int c = 0;
        for (QChar ch : s)
            c = c * 26 + (ch.unicode() - 'A' + 1);
        return c;
    };
    r.col1 = col(m.captured(1));
    r.fila1 = m.captured(2).toInt();
    r.col2 = m.captured(3).isEmpty() ? r.col1 : col(m.captured(3));
    r.fila2 = m.captured(4).isEmpty() ? r.fila1 : m.captured(4).toInt();
    return r;
}

QString RangoExcel::Address() const {
    return HojaExcel::Address(fila1, col1) + QLatin1Char(':') + HojaExcel::Address(fila2, col2);
}

QString HojaExcel::letras(int col) {
    QString s;
    while (col > 0) {
        const int r = (col - 1) % 26;
        s.prepend(QChar('A' + r));
        col = (col - 1) / 26;
    }
    return s;
}

QString HojaExcel::Address(int fila, int col) {
    return QLatin1Char('$') + letras(col) + QLatin1Char('$') + QString::number(fila);
}

QString HojaExcel::nombreValido(const QString& nombre) {
    QString n = nombre;
    for (QChar c : QStringLiteral(":\\/?*[]"))
        n.replace(c, QLatin1Char('_'));
    while (n.startsWith(QLatin1Char('\''))) n.remove(0, 1);
    while (n.endsWith(QLatin1Char('\''))) n.chop(1);
    n = n.left(31);
    if (n.trimmed().isEmpty()) n = QStringLiteral("Hoja1");
    return n;
}

void HojaExcel::setName(const QString& nombre) {
    nombre_ = nombreValido(nombre);
}

FormatoCelda& HojaExcel::formato(int fila, int col) {
    return celdas_[{fila, col}].formato;
}

const CeldaExcel* HojaExcel::celda(int fila, int col) const {
    const auto it = celdas_.find({fila, col});
    return it == celdas_.end() ? nullptr : &it->second;
}

void HojaExcel::setTexto(int fila, int col, const QString& texto) {
    CeldaExcel& c = celdas_[{fila, col}];
    c.tipo = CeldaExcel::Texto;
    c.texto = texto;
}

void HojaExcel::setNumero(int fila, int col, double valor, const QString& formato) {
    CeldaExcel& c = celdas_[{fila, col}];
    c.tipo = CeldaExcel::Numero;
    c.numero = valor;
    if (!formato.isEmpty()) c.formato.formatoNumero = formato;
}

void HojaExcel::setValor(int fila, int col, const QString& texto) {
    const QLocale l;
    const QString t = texto.trimmed();
    bool ok = false;
    const double v = l.toDouble(t, &ok);
    if (ok && !t.isEmpty()) return setNumero(fila, col, v);
    QDate d;
    QTime h;
    if (fechaTexto(t, l, d)) return setNumero(fila, col, DiaNumero::deFecha(d), QStringLiteral("dd/mm/yyyy"));
    if (horaTexto(t, h)) return setNumero(fila, col, h.msecsSinceStartOfDay() / 86400000.0, QStringLiteral("h:mm"));
    const qsizetype esp = t.indexOf(QLatin1Char(' '));
    if (esp > 0 && fechaTexto(t.left(esp), l, d) && horaTexto(t.mid(esp + 1).trimmed(), h))
        return setNumero(fila, col, DiaNumero::deFecha(d) + h.msecsSinceStartOfDay() / 86400000.0,
                         QStringLiteral("dd/mm/yyyy h:mm"));
    setTexto(fila, col, texto);
}

RangoExcel HojaExcel::UsedRange() const {
    RangoExcel r{0, 0, 0, 0};
    bool primero = true;
    for (const auto& [pos, c] : celdas_) {
        (void)c;
        if (primero) {
            r = {pos.first, pos.second, pos.first, pos.second};
            primero = false;
            continue;
        }
        r.fila1 = std::min(r.fila1, pos.first);
        r.fila2 = std::max(r.fila2, pos.first);
        r.col1 = std::min(r.col1, pos.second);
        r.col2 = std::max(r.col2, pos.second);
    }
    if (primero) return {1, 1, 1, 1};
    return r;
}

void HojaExcel::setNumberFormat(const RangoExcel& r, const QString& f) {
    for (int i = r.fila1; i <= r.fila2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            formato(i, j).formatoNumero = f;
}

void HojaExcel::setHorizontalAlignment(const RangoExcel& r, int a) {
    for (int i = r.fila1; i <= r.fila2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            formato(i, j).alineacionH = a;
}

void HojaExcel::setVerticalAlignment(const RangoExcel& r, int a) {
    for (int i = r.fila1; i <= r.fila2; ++i)
        for (int j = r.col1; j <= r.col2; ++j)
            formato(i, j).alineacionV = a;
}

void HojaExcel::setRowHeight(int fila, double puntos) {
    altos_[fila] = puntos;
}

void HojaExcel::setColumnWidth(int col, double caracteres) {
    anchos_[col] = caracteres;
}

void HojaExcel::AutoFit() {
    std::map<int, double> anchos;
    // A merged block spreads over its columns and widens none of them.
    const auto combinada = [this](int fila, int col) {
        for (const RangoExcel& r : combinadas_)
            if (fila >= r.fila1 && fila <= r.fila2 && col >= r.col1 && col <= r.col2 &&
                (r.fila1 != r.fila2 || r.col1 != r.col2))
                return true;
        return false;
    };
    for (const auto& [pos, c] : celdas_) {
        if (combinada(pos.first, pos.second)) continue;
        QString t;
        if (c.tipo == CeldaExcel::Texto) t = c.texto;
        else if (c.tipo == CeldaExcel::Numero) {
            if (c.formato.formatoNumero.isEmpty()) t = QString::number(c.numero, 'g', 10);
            else t = c.formato.formatoNumero;
        }
        double w = 0;
        for (const QString& l : t.split(QLatin1Char('\n')))
            w = std::max<double>(w, l.size());
        w = w * (c.formato.negrita ? 1.0 : 0.9) + 1.5;
        anchos[pos.second] = std::max(anchos[pos.second], w);
    }
    for (const auto& [col, w] : anchos)
        anchos_[col] = std::min(255.0, std::max(4.0, w));
}

void HojaExcel::Select(const QString& c) {
    seleccion_ = c;
}

void LibroExcel::SaveAs(const QString& ruta) const {
    // Written beside the target under a temporary name, then renamed over it:
    // a failure leaves an older file of that name whole.
    const QString temporal = ruta + QStringLiteral(".kavrelo-tmp");
    try {
        escribir(temporal);
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
    // On the disk before it takes the old file's place.
    if (!Disco::reemplazar(temporal, ruta)) {
        QFile::remove(temporal);
        throw KvError(1004, QStringLiteral("ExportarExcel"),
                      QStringLiteral("No se pudo guardar %1").arg(ruta));
    }
}

HojaExcel& LibroExcel::anadirHoja(const QString& nombre) {
    hojas_.emplace_back();
    hojas_.back().setName(nombre);
    return hojas_.back();
}

void LibroExcel::escribir(const QString& ruta) const {
    const QByteArray rutaNativa = QDir::toNativeSeparators(ruta).toUtf8();
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(rutaNativa.constData(), &opciones);
    if (!wb)
        throw KvError(1004, QStringLiteral("ExportarExcel"),
                      QStringLiteral("No se pudo crear el libro %1").arg(ruta));
    std::map<std::pair<bool, FormatoCelda>, lxw_format*> formatos;
    bool fuentePrograma = false; // the sheet being written
    auto fmt = [&](const FormatoCelda& f) {
        auto it = formatos.find({fuentePrograma, f});
        if (it != formatos.end()) return it->second;
        lxw_format* x = workbook_add_format(wb);
        if (!fuentePrograma) {
            format_set_font_name(x, "Tahoma");
            format_set_font_size(x, 9);
        }
        if (f.relleno) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, colorPaleta(f.relleno));
        } else if (f.rellenoRGB >= 0) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, uint32_t(f.rellenoRGB) & 0xFFFFFFu);
        }
        if (f.colorFuente) format_set_font_color(x, colorPaleta(f.colorFuente));
        if (f.negrita) format_set_bold(x);
        if (f.alineacionH == -4108) format_set_align(x, LXW_ALIGN_CENTER);
        else if (f.alineacionH == -4131) format_set_align(x, LXW_ALIGN_LEFT);
        if (f.alineacionV == -4108) format_set_align(x, LXW_ALIGN_VERTICAL_CENTER);
        if (f.bordeIzq) format_set_left(x, LXW_BORDER_THIN);
        if (f.bordeSup) format_set_top(x, LXW_BORDER_THIN);
        if (f.bordeInf) format_set_bottom(x, LXW_BORDER_THIN);
        if (f.bordeDer) format_set_right(x, LXW_BORDER_THIN);
        if (!f.formatoNumero.isEmpty())
            format_set_num_format(x, f.formatoNumero.toUtf8().constData());
        formatos.emplace(std::pair{fuentePrograma, f}, x);
        return x;
    };
    for (const HojaExcel& hoja : hojas_) {
        fuentePrograma = hoja.fuenteDelPrograma();
        lxw_format* normal = fmt(FormatoCelda{});
        const QByteArray nombre = hoja.Name().toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, nombre.constData());
        if (!ws) {
            workbook_close(wb);
            throw KvError(1004, QStringLiteral("ExportarExcel"),
                          QStringLiteral("Nombre de hoja no válido: %1").arg(hoja.Name()));
        }
        // Columns: the widths set, and the sheet's look over every column
        // (in ranges that never overlap, as the format requires).
        lxw_format* deHoja = hoja.formatoHoja() ? fmt(*hoja.formatoHoja()) : nullptr;
        constexpr int UltimaColumna = 16384;
        int siguiente = 1;
        auto columnas = [&](int desde, int hasta, double ancho) {
            worksheet_set_column(ws, static_cast<lxw_col_t>(desde - 1), static_cast<lxw_col_t>(hasta - 1),
                                 ancho, deHoja);
        };
        for (const auto& [col, w] : hoja.anchos()) {
            if (deHoja && col > siguiente) columnas(siguiente, col - 1, LXW_DEF_COL_WIDTH);
            columnas(col, col, w);
            siguiente = col + 1;
        }
        if (deHoja && siguiente <= UltimaColumna) columnas(siguiente, UltimaColumna, LXW_DEF_COL_WIDTH);
        for (const auto& [fila, h] : hoja.altos())
            worksheet_set_row(ws, static_cast<lxw_row_t>(fila - 1), h, nullptr);
        for (const auto& [pos, c] : hoja.celdas()) {
            const auto r = static_cast<lxw_row_t>(pos.first - 1);
            const auto k = static_cast<lxw_col_t>(pos.second - 1);
            lxw_format* f = fmt(c.formato);
            if (f == normal && c.tipo != CeldaExcel::Vacia) f = nullptr;
            switch (c.tipo) {
            case CeldaExcel::Texto:
                worksheet_write_string(ws, r, k, c.texto.toUtf8().constData(), f ? f : normal);
                break;
            case CeldaExcel::Numero:
                worksheet_write_number(ws, r, k, c.numero, f ? f : normal);
                break;
            case CeldaExcel::Vacia:
                worksheet_write_blank(ws, r, k, f);
                break;
            }
        }
        for (const RangoExcel& r : hoja.combinadas()) {
            const CeldaExcel* c = hoja.celda(r.fila1, r.col1);
            worksheet_merge_range(ws, static_cast<lxw_row_t>(r.fila1 - 1), static_cast<lxw_col_t>(r.col1 - 1),
                                  static_cast<lxw_row_t>(r.fila2 - 1), static_cast<lxw_col_t>(r.col2 - 1),
                                  c && c->tipo == CeldaExcel::Texto ? c->texto.toUtf8().constData() : "",
                                  c ? fmt(c->formato) : normal);
        }
        if (const auto [fila, col] = hoja.panelFijo(); fila > 1 || col > 1)
            worksheet_freeze_panes(ws, static_cast<lxw_row_t>(fila - 1), static_cast<lxw_col_t>(col - 1));
        const RangoExcel sel = RangoExcel::de(hoja.seleccion());
        worksheet_set_selection(ws, sel.fila1 - 1, sel.col1 - 1, sel.fila2 - 1, sel.col2 - 1);
    }
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        throw KvError(1004, QStringLiteral("ExportarExcel"),
                      QStringLiteral("No se pudo guardar %1: %2")
                          .arg(ruta, QString::fromUtf8(lxw_strerror(e))));
}
