#include "core/Imagenes.h"

#include "core/UtilidadesCarpetas.h"

#include <QHash>

namespace Imagenes {

QPixmap Cargar(const QString& nombre) {
    static QHash<QString, QPixmap> cargadas;
    const QString ruta = Utilidades::TrayectoriaApp() + QStringLiteral("/imagenes/") + nombre + QStringLiteral(".xpm");
    const auto it = cargadas.constFind(ruta);
    if (it != cargadas.constEnd()) return *it;
    const QPixmap p(ruta);
    if (!p.isNull()) cargadas.insert(ruta, p);
    return p;
}

QCursor PunteroAbajo() {
    const QPixmap p = Cargar(QStringLiteral("Abajo"));
    if (p.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(p, 15, 29);
}

} // namespace Imagenes
