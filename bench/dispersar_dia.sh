#!/bin/sh
# dispersar_dia.sh ORIGEN DESTINO
# A copy of a company whose shifts and departments worked are stored
# scattered, as years of edits leave them: Turnos and DtosTrabajados written
# again, row by row in a random order, into fresh tables (same ids), and
# their indexes built anew.
set -e
[ $# -eq 2 ] || { echo "uso: dispersar_dia.sh ORIGEN DESTINO" >&2; exit 1; }
cp "$1" "$2"
sqlite3 "$2" <<'SQL'
PRAGMA foreign_keys = OFF;
BEGIN;
DROP VIEW TurnosEmpleados;
CREATE TABLE TurnosNuevo (
    IdTurno    INTEGER PRIMARY KEY AUTOINCREMENT,
    IdEmpleado INTEGER NOT NULL REFERENCES Empleados (IdEmpleado) ON UPDATE CASCADE ON DELETE CASCADE,
    Dia        INTEGER NOT NULL,
    IdTipoDia  INTEGER
);
INSERT INTO TurnosNuevo SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos ORDER BY random();
DROP TABLE Turnos;
ALTER TABLE TurnosNuevo RENAME TO Turnos;
CREATE INDEX idxTurnosEmpleDia ON Turnos (IdEmpleado, Dia, IdTipoDia);
CREATE INDEX idxTurnosDia ON Turnos (Dia, IdEmpleado, IdTipoDia);
CREATE INDEX idxTurnosTipo ON Turnos (IdTipoDia);
CREATE TABLE DtosNuevo (
    IdDtoTrabajado INTEGER PRIMARY KEY AUTOINCREMENT,
    IdTurno        INTEGER,
    IdTramo        INTEGER,
    Departamento   TEXT
);
INSERT INTO DtosNuevo SELECT IdDtoTrabajado, IdTurno, IdTramo, Departamento FROM DtosTrabajados ORDER BY random();
DROP TABLE DtosTrabajados;
ALTER TABLE DtosNuevo RENAME TO DtosTrabajados;
CREATE INDEX idxDtosTurno ON DtosTrabajados (IdTurno, IdTramo, Departamento);
CREATE INDEX idxDtosTramo ON DtosTrabajados (IdTramo);
CREATE VIEW TurnosEmpleados AS
SELECT Turnos.Dia, Turnos.IdEmpleado, Empleados.Apodo, Empleados.Cese, Empleados.FechaAntig,
       Tramos.Desde, Tramos.Hasta, Turnos.IdTurno, Tramos.IdTramo
FROM Turnos
JOIN Empleados ON Turnos.IdEmpleado = Empleados.IdEmpleado
JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia
WHERE Turnos.IdTipoDia > 4;
COMMIT;
ANALYZE;
VACUUM;
SQL
