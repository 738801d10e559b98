#pragma once

#include <QString>

// The user options (registry section "Opciones"), with their defaults.
struct TipoOpciones {
    qint16 Festivo1 = 1;
    qint16 Festivo2 = 7;
    qint32 InterLinea = 90;
    bool TramosContiguos = false;
    bool CopyDptos = false;
    bool MemorizaPie = false;
    bool PrintFecha = false;
    bool ExportReadable = false;
    bool ExportCabeceras = false;
    qint16 PagsHTML = 7;
    QString GuardarHTML;
    bool prohibDiaSig = false;
    bool GenAsignarDptos = false;
    bool TotHsFestLab = false;
    QString FrmInicio = QStringLiteral("Horarios");
    bool MostrarTips = false;
    bool AutoBackUp = false;
    qint32 DiasEliminarBackUp = 10;
    bool GuardarSiempreAlCerrar = false;
    qint32 FilasMaxRevision = 600;
    bool DblClickStatInd = false;
    bool MostrarNombre = false;

    bool operator==(const TipoOpciones&) const = default;
};
