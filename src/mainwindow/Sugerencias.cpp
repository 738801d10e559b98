#include "mainwindow/Sugerencias.h"

#include "core/ManejoFicherosTexto.h"
#include "core/UtilidadesCarpetas.h"

#include <QFileInfo>
#include <QRegularExpression>

bool Sugerencias::LoadTips(const QString& ruta) {
    tips_.clear();
    actual_ = 0;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return false;
    ponerTexto(ManejoFicheros::ReadTextFileContents(ruta));
    DoNextTip();
    return true;
}

void Sugerencias::ponerTexto(const QString& texto) {
    static const QRegularExpression finLinea(QStringLiteral("\r\n|\n|\r"));
    tips_.clear();
    for (const QString& linea : texto.split(finLinea))
        if (!linea.isEmpty()) tips_ << linea;
}

void Sugerencias::DoNextTip() {
    const int n = int(tips_.size());
    int candidato = 0;
    do {
        const double r = generador_.generateDouble();
        candidato = int(r * n) + 1;
    } while (candidato == actual_ && n >= 2);
    actual_ = candidato;
}

QString Sugerencias::textoActual() const {
    return actual_ >= 1 && actual_ <= tips_.size() ? tips_.at(actual_ - 1) : QString();
}

QString Sugerencias::rutaArchivo() {
    return Utilidades::TrayectoriaApp() + QStringLiteral("/Sugerencias.txt");
}
