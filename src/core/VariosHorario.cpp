/*
 * Converts between the program's integer colours and Qt's, and fills the time bar of a shift type
 * from the database. System colours are looked up by index in a table of palette roles. For the
 * bar, the ranges are read in order of start, put into minutes of the day and loaded, and then the
 * texts are built from what the bar holds.
 */
#include "core/VariosHorario.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "outside/KVHor.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <array>

namespace {

// A range end above this value falls on the next day.
constexpr int minutosDia = 1440;

struct RolSistema {
    QPalette::ColorGroup grupo;
    QPalette::ColorRole rol;
};

// The system colours of the original platform by index, as palette roles.
constexpr std::array<RolSistema, 25> rolesSistema = {{
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Window},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive title bar
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window background
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 title text
    {QPalette::Active, QPalette::Window},            // 10 active border
    {QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 selection
    {QPalette::Active, QPalette::HighlightedText},   // 14 selected text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Mid},               // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive title text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
}};

} // namespace

namespace Varios {

int Red(int color) {
    return color % 256;
}

int Green(int color) {
    // The red byte is cleared before the division: 0x123456 becomes 0x123400, then 0x1234, and the
    // remainder is 0x34.
    return (color & ~0xFF) / 256 % 256;
}

int Blue(int color) {
    return (color & 0xFF0000) / 65536;
}

// Takes a plain RGB value; a system colour reference has to go through ColorSistema first. The
// floor of 0 keeps a small component from borrowing from its neighbour. 11534336 is blue 176
// alone, so the result is blue 156, or 10223616.
int Oscurece(int color) {
    const int r = std::max(0, Red(color) - 20);
    const int g = std::max(0, Green(color) - 20);
    const int b = std::max(0, Blue(color) - 20);
    return r + 256 * g + 65536 * b;
}

int ColorSistema(int indice) {
    if (indice < 0 || indice >= int(rolesSistema.size())) return 0;
    const RolSistema rs = rolesSistema[std::size_t(indice)];
    return QColorAColor(QApplication::palette().color(rs.grupo, rs.rol));
}

QColor ColorAQColor(int color) {
    // The top bit makes the int negative. ColorVentanaSistema leaves index 5 once that bit is
    // masked off, which is the palette's Base colour; an index beyond the table gives black.
    if (color < 0) {
        const int indice = color & 0x7FFFFFFF;
        if (indice >= 0 && indice < int(rolesSistema.size()))
            color = ColorSistema(indice);
        else
            color = 0;
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Transparency is dropped, so the result stays within 24 bits and cannot be taken for a system
// colour reference.
int QColorAColor(const QColor& color) {
    const QColor c = color.toRgb();
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void RellenaKVHor(int idTipoDia, KVHor* barra, bool conColor) {
    ErrorScope pila("Varios \\ RellenaKVHor");
    try {
        if (!barra)
            throw KvError(91, QStringLiteral("Varios"),
                          QStringLiteral("Variable de objeto no establecida"));
        // Returns before the colour is looked at, so the bar keeps its earlier colour even with
        // conColor.
        if (idTipoDia <= 4) {
            barra->LimpiaTramos();
            return;
        }
        KVHor::Pares tramos;
        Statement s = glbConexion.prepare(
            "SELECT Desde, Hasta FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
        s.bind(1, idTipoDia);
        while (s.step()) {
            // The start is folded into one day (1500 becomes 60) before the end is worked out from
            // it.
            const int inicio = s.getInt(0) % minutosDia;
            tramos.emplace_back(inicio, Fechas::FinTramo(inicio, s.getInt(1)));
        }
        if (conColor) {
            Statement c = glbConexion.prepare("SELECT Color FROM TiposDia WHERE IdTipoDia = ?");
            c.bind(1, idTipoDia);
            // A missing row or a NULL counts as 0, and a value below 1 means automatic. A stored
            // black (0) therefore shows as the default dark blue.
            const int color = c.step() && !c.isNull(0) ? c.getInt(0) : 0;
            barra->setColorTramos(color < 1 ? kColorTramosPorDefecto : color);
        }
        // Loaded only after the queries have succeeded, so a failed read leaves the bar's earlier
        // ranges in place. The texts come afterwards because they are set by the index of a loaded
        // range.
        barra->CargaTramos(tramos);
        TextosKVHor(barra);
    } catch (...) {
        manejarYRelanzar();
    }
}

void TextosKVHor(KVHor* barra) {
    for (int i = 0; i < barra->NumTramos(); ++i) {
        // An end of exactly 1440 still belongs to the same day. A range from 1320 to 1800 reads
        // "22:00 a 06:00 (del día siguiente)", since 1800 less 1440 is 360 minutes.
        const int fin = barra->FinTramo(i);
        const QString textoFin = fin > minutosDia ? Fechas::FormateaMinutos(fin - minutosDia, 0) +
                                                        QStringLiteral(" (del día siguiente)")
                                                  : Fechas::FormateaMinutos(fin, 0);
        barra->TextoTramo(i, Fechas::FormateaMinutos(barra->InicioTramo(i), 0) + QStringLiteral(" a ") + textoFin);
    }
}

} // namespace Varios
