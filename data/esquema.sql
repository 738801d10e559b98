-- The company file: tables, keys, indexes and the TurnosEmpleados view.
-- Dates are day numbers (day 0 = 30 December 1899); times of day are minutes
-- after midnight (0..1439, an end of 24:00 is stored as 0); yes/no is 0/1;
-- colours are RGB with red in the low byte, 0 = automatic.
PRAGMA foreign_keys = ON;

CREATE TABLE Empleados (
    IdEmpleado    INTEGER PRIMARY KEY AUTOINCREMENT,
    Dpto          TEXT,
    Nombre        TEXT,
    Apellidos     TEXT,
    Apodo         TEXT NOT NULL CONSTRAINT vacio_Apodo CHECK (Apodo <> ''),
    FechaNac      INTEGER,
    FechaAntig    INTEGER,
    Cese          INTEGER,
    Calle         TEXT,
    Ciudad        TEXT,
    DP            TEXT,
    Pais          TEXT,
    Tfno1         TEXT,
    Tfno2         TEXT,
    Email         TEXT,
    NumSegSocial  TEXT,
    Observaciones TEXT,
    TipoContrato  TEXT,
    RutaFoto      TEXT,
    Provincia     TEXT
);
CREATE UNIQUE INDEX idxApodo ON Empleados (Apodo COLLATE NOCASE);

CREATE TABLE Cursos (
    IdCurso     INTEGER PRIMARY KEY AUTOINCREMENT,
    IdEmpleado  INTEGER NOT NULL REFERENCES Empleados (IdEmpleado) ON UPDATE CASCADE ON DELETE CASCADE,
    NombreCurso TEXT,
    fechaCurso  INTEGER,
    Valoracion  TEXT
);
CREATE INDEX idxCursosEmpleado ON Cursos (IdEmpleado);

CREATE TABLE TiposDia (
    IdTipoDia INTEGER PRIMARY KEY AUTOINCREMENT,
    TipoDia   TEXT,
    Nombre    TEXT,
    Color     INTEGER DEFAULT 0
);

CREATE TABLE Tramos (
    IdTramo   INTEGER PRIMARY KEY AUTOINCREMENT,
    IdTipoDia INTEGER NOT NULL REFERENCES TiposDia (IdTipoDia) ON UPDATE CASCADE ON DELETE CASCADE,
    Desde     INTEGER NOT NULL,
    Hasta     INTEGER NOT NULL
);
-- The ranges of a type in order of start (type search, loaders, cleaning).
CREATE INDEX idxTramosTipo ON Tramos (IdTipoDia, Desde);

CREATE TABLE Turnos (
    IdTurno    INTEGER PRIMARY KEY AUTOINCREMENT,
    IdEmpleado INTEGER NOT NULL REFERENCES Empleados (IdEmpleado) ON UPDATE CASCADE ON DELETE CASCADE,
    Dia        INTEGER NOT NULL,
    IdTipoDia  INTEGER
);
-- Both period indexes carry the type, so the loaders of a period (one
-- employee's year, all employees' month) read the index alone.
CREATE INDEX idxTurnosEmpleDia ON Turnos (IdEmpleado, Dia, IdTipoDia);
CREATE INDEX idxTurnosDia ON Turnos (Dia, IdEmpleado, IdTipoDia);
CREATE INDEX idxTurnosTipo ON Turnos (IdTipoDia);

CREATE TABLE DtosTrabajados (
    IdDtoTrabajado INTEGER PRIMARY KEY AUTOINCREMENT,
    IdTurno        INTEGER,
    IdTramo        INTEGER,
    Departamento   TEXT
);
CREATE INDEX idxDtosTurno ON DtosTrabajados (IdTurno, IdTramo, Departamento);
CREATE INDEX idxDtosTramo ON DtosTrabajados (IdTramo);

CREATE TABLE Departamentos (
    Departamento TEXT,
    Color        INTEGER
);

CREATE TABLE DiaEmple (
    IdDiaEmple INTEGER PRIMARY KEY AUTOINCREMENT,
    IdEmpleado INTEGER NOT NULL CONSTRAINT FKDiaEmpleEmpleados
               REFERENCES Empleados (IdEmpleado) ON UPDATE CASCADE ON DELETE CASCADE,
    Dia        INTEGER NOT NULL,
    Notas      TEXT,
    Color      INTEGER
);
CREATE INDEX idxIdEmple ON DiaEmple (IdEmpleado, Dia);
CREATE INDEX idxDia ON DiaEmple (Dia);

CREATE TABLE TipoIncidencia (
    IdIncidencia INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre       TEXT NOT NULL,
    Uds          TEXT,
    Contabilizar INTEGER DEFAULT 0,
    Nocturna     INTEGER DEFAULT 0,
    Estadisticas INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX idxNombre ON TipoIncidencia (Nombre COLLATE NOCASE);

CREATE TABLE Incidencias (
    IdIncidencias INTEGER PRIMARY KEY AUTOINCREMENT,
    IdDiaEmple    INTEGER NOT NULL CONSTRAINT FKIncidenciasDiaEmple
                  REFERENCES DiaEmple (IdDiaEmple) ON UPDATE CASCADE ON DELETE CASCADE,
    IdIncidencia  INTEGER NOT NULL CONSTRAINT FKIncidenciasTipoIncidencia
                  REFERENCES TipoIncidencia (IdIncidencia) ON UPDATE CASCADE ON DELETE CASCADE,
    Valor         REAL DEFAULT 0
);
CREATE INDEX idxIdDiaEmple ON Incidencias (IdDiaEmple, IdIncidencia);
CREATE INDEX idxIdIncidencia ON Incidencias (IdIncidencia);

CREATE TABLE Festivos (
    IdFestivo INTEGER PRIMARY KEY AUTOINCREMENT,
    Fecha     INTEGER NOT NULL,
    Concepto  TEXT
);
CREATE INDEX idxFestivosFecha ON Festivos (Fecha);

CREATE TABLE Opciones (
    IdOpcion INTEGER PRIMARY KEY,
    Opcion   TEXT,
    Valor    TEXT NOT NULL DEFAULT ''
);

CREATE VIEW TurnosEmpleados AS
SELECT Turnos.Dia, Turnos.IdEmpleado, Empleados.Apodo, Empleados.Cese, Empleados.FechaAntig,
       Tramos.Desde, Tramos.Hasta, Turnos.IdTurno, Tramos.IdTramo
FROM Turnos
JOIN Empleados ON Turnos.IdEmpleado = Empleados.IdEmpleado
JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia
WHERE Turnos.IdTipoDia > 4;
PRAGMA user_version = 3;
