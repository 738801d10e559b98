#!/bin/sh
# dispersar_turnos.sh ORIGEN DESTINO
# A copy of a company whose shifts are stored scattered, as years of edits
# leave them: every Turnos row written again in a random order (new IdTurno,
# the indexes filled by random inserts). For measuring only: the shifts'
# department rows are not carried over.
set -e
[ $# -eq 2 ] || { echo "uso: dispersar_turnos.sh ORIGEN DESTINO" >&2; exit 1; }
cp "$1" "$2"
sqlite3 "$2" <<'SQL'
PRAGMA foreign_keys = OFF;
CREATE TEMP TABLE Copia AS SELECT IdEmpleado, Dia, IdTipoDia FROM Turnos;
DELETE FROM Turnos;
INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) SELECT IdEmpleado, Dia, IdTipoDia FROM Copia ORDER BY random();
DROP TABLE Copia;
SQL
