/*
 * Loads one shift type, checks an edited abbreviation, name and colour, and writes back what
 * changed. Cargar has to succeed first: it sets the id that later queries and updates use as key,
 * and the values that the edited ones are compared with. Aceptar runs the duplicate and format
 * checks one after another and returns the first refusal as text. After a write it replaces the
 * kept values, so that a further call compares with what is now stored.
 */
#include "shifttypes/ModificarTipo.h"

#include "core/Globales.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"
#include "shifttypes/CatalogoTipos.h"

// An unknown id returns before any member changes, so a type loaded earlier stays in place.
bool ModificarTipo::Cargar(int idTipoDia) {
    Statement s = glbConexion.prepare("SELECT TipoDia, Nombre, Color FROM TiposDia WHERE IdTipoDia = ?");
    s.bindAll(idTipoDia);
    if (!s.step()) return false;
    id_ = idTipoDia;
    abrev_ = s.isNull(0) ? QString() : s.getText(0);
    nombre_ = s.isNull(1) ? QString() : s.getText(1);
    color_ = s.isNull(2) ? 0 : s.getInt(2);
    tramos_.clear();
    Statement t = glbConexion.prepare("SELECT Desde, Hasta FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
    t.bindAll(idTipoDia);
    while (t.step()) tramos_ << CatalogoTipos::TextoTramo({t.getInt(0), t.getInt(1)});
    // The query orders by start only; sorting the texts also orders ranges that share a start.
    tramos_.sort();
    return true;
}

bool ModificarTipo::Existe() const {
    Statement s = glbConexion.prepare("SELECT COUNT(*) FROM TiposDia WHERE IdTipoDia = ?");
    s.bindAll(id_);
    return s.step() && s.getInt(0) > 0;
}

bool ModificarTipo::asignado(const char* columna, const QString& texto) const {
    // A column name cannot be a bound parameter, so it goes into the SQL text; the callers pass
    // fixed literals. The second condition keeps the type from clashing with itself.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM TiposDia WHERE %1 = ? COLLATE ES AND IdTipoDia <> ?")
                            .arg(QLatin1String(columna));
    Statement s = glbConexion.prepare(sql.toUtf8().constData());
    s.bindAll(texto, id_);
    return s.step() && s.getInt(0) > 0;
}

bool ModificarTipo::AbrevAsignada(const QString& abrev) const {
    // The type's own abbreviation passes in any letter case without a query.
    if (abrev.isEmpty() || abrev.compare(abrev_, Qt::CaseInsensitive) == 0) return false;
    return asignado("TipoDia", abrev);
}

bool ModificarTipo::NombreAsignado(const QString& nombre) const {
    if (nombre.isEmpty() || nombre.compare(nombre_, Qt::CaseInsensitive) == 0) return false;
    return asignado("Nombre", nombre);
}

std::optional<QChar> ModificarTipo::CaracterInvalido(const QString& abrev) {
    // Lower case is refused too: "M1a" returns 'a'.
    for (QChar c : abrev) {
        const bool valido = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(0x00D1);
        if (!valido) return c;
    }
    return std::nullopt;
}

QString ModificarTipo::Aceptar(const QString& abrev, const QString& nombre, int color, bool* escrito) {
    if (escrito) *escrito = false;
    // A change of letter case alone does not count as a text change, and a change of colour alone
    // skips the text checks.
    const bool textos = abrev.compare(BaseDatos::BuscaStrTipoDia(id_), Qt::CaseInsensitive) != 0 ||
                        nombre.compare(BaseDatos::BuscaNombreTipoDia(id_), Qt::CaseInsensitive) != 0;
    if (textos) {
        if (AbrevAsignada(abrev)) return QStringLiteral("Existe otro tipo de turno con la misma abreviatura.");
        if (NombreAsignado(nombre)) return QStringLiteral("Existe otro tipo de turno con el mismo nombre.");
        if (id_ >= 1 && id_ <= 4 && nombre.size() > 10)
            return QStringLiteral("El nombre no puede contener más de 10 caracteres");
        if (id_ >= 1 && id_ <= 4 && nombre.isEmpty())
            return QStringLiteral("Los Tipos de Día predeterminados han de tener un nombre");
        if (abrev.isEmpty()) return QStringLiteral("La abreviatura no puede quedar vacía.");
        if (auto c = CaracterInvalido(abrev))
            return QStringLiteral("'") + *c + QStringLiteral("' no es un carácter válido");
    }
    const bool cambiaColor = color != color_;
    if (!textos && !cambiaColor) return {};
    {
        // Colour and texts are separate updates; the savepoint holds both until the commit.
        Savepoint sp(glbConexion);
        if (cambiaColor)
            glbConexion.prepare("UPDATE TiposDia SET Color = ? WHERE IdTipoDia = ?").bindAll(color, id_).exec();
        // An empty name is stored as NULL, which Cargar reads back as an empty text.
        if (textos)
            glbConexion.prepare("UPDATE TiposDia SET TipoDia = ?, Nombre = ? WHERE IdTipoDia = ?")
                .bindAll(abrev, nombre.isEmpty() ? QVariant() : QVariant(nombre), id_)
                .exec();
        sp.commit();
    }
    glbModificado = true;
    if (id_ >= 1 && id_ <= 4) BaseDatos::ActualizaVacios();
    abrev_ = abrev;
    nombre_ = nombre;
    color_ = color;
    if (escrito) *escrito = true;
    return {};
}
