-- Shifts: each employee follows a rotation (codes of three characters, 'L' a
-- day off) from the first to the last reference day, while employed. The
-- rotation index is (day + offset) mod length; day mod 7 is 2 on Mondays, so
-- an offset of 5 starts a weekly rotation on Monday.
CREATE TEMP TABLE Rotacion (Grupo TEXT PRIMARY KEY, Codigos TEXT);
INSERT INTO temp.Rotacion VALUES
    ('recepcion', 'M  M  T  T  N  N  L  L  '),
    ('cocina1',   'A  A  A  C  C  L  L  '),
    ('cocina2',   'I  I  PT PT I  L  L  '),
    ('sala',      'PT PT PT PT PT L  L  '),
    ('cierre',    'C  C  C  C  L  L  C  '),
    ('media1',    'MM MM MM MM MM L  L  '),
    ('media2',    'L  L  MT MT MT MT MT '),
    ('mant',      'M  M  M  M  M  L  L  '),
    ('guardia',   'M  M  M  M  M  G  L  '),
    ('mantpar',   'MM MM MM L  L  L  L  ');

CREATE TEMP TABLE Asignacion (Apodo TEXT, Grupo TEXT, Desfase INTEGER);
INSERT INTO temp.Asignacion VALUES
    ('Lucía', 'recepcion', 0), ('Javi', 'recepcion', 2), ('Carmen', 'recepcion', 4),
    ('Álex', 'recepcion', 6), ('Marta', 'recepcion', 1), ('Sergio', 'recepcion', 5),
    ('Elena', 'recepcion', 3),
    ('Toño', 'cocina1', 5), ('Rosa', 'cocina1', 1), ('Manolo', 'cocina1', 3),
    ('Pili', 'cocina2', 5), ('Paco', 'cocina2', 2), ('Nuria', 'cocina1', 6),
    ('Íñigo', 'cocina2', 0),
    ('Raquel', 'sala', 5), ('Rober', 'sala', 0), ('Laura', 'sala', 3), ('David', 'cierre', 5),
    ('Bea', 'cierre', 2), ('Pablo', 'media1', 5), ('Sofía', 'media2', 5), ('Mónica', 'sala', 1),
    ('José Luis', 'mant', 5), ('Miguel Ángel', 'mant', 5), ('Ramón', 'guardia', 5),
    ('Yoli', 'mantpar', 5);

WITH RECURSIVE dias(d) AS (
    SELECT Inicio FROM temp.Ref
    UNION ALL
    SELECT d + 1 FROM dias, temp.Ref WHERE d < Ref.Fin
)
INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia)
SELECT e.IdEmpleado, dias.d, t.IdTipoDia
FROM dias
JOIN temp.Asignacion a
JOIN Empleados e ON e.Apodo = a.Apodo
JOIN temp.Rotacion r ON r.Grupo = a.Grupo
JOIN TiposDia t ON t.TipoDia =
    trim(substr(r.Codigos, 1 + 3 * ((dias.d + a.Desfase) % (length(r.Codigos) / 3)), 3))
WHERE (e.FechaAntig IS NULL OR e.FechaAntig <= dias.d)
  AND (e.Cese IS NULL OR e.Cese >= dias.d)
ORDER BY dias.d, e.IdEmpleado;

-- Absences over the rotation: holidays (1), sickness (2), leave (3).
CREATE TEMP TABLE Ausencia (Apodo TEXT, Desde INTEGER, Hasta INTEGER, IdTipoDia INTEGER);
INSERT INTO temp.Ausencia
SELECT 'Carmen', Hoy + 10, Hoy + 23, 1 FROM temp.Ref
UNION ALL SELECT 'Toño', Hoy - 30, Hoy - 24, 1 FROM temp.Ref
UNION ALL SELECT 'Bea', Hoy + 35, Hoy + 41, 1 FROM temp.Ref
UNION ALL SELECT 'José Luis', Hoy + 50, Hoy + 63, 1 FROM temp.Ref
UNION ALL SELECT 'Manolo', Hoy - 12, Hoy - 10, 2 FROM temp.Ref
UNION ALL SELECT 'Sergio', Hoy - 1, Hoy + 1, 2 FROM temp.Ref
UNION ALL SELECT 'Javi', Hoy + 3, Hoy + 3, 3 FROM temp.Ref
UNION ALL SELECT 'Laura', Hoy - 5, Hoy - 5, 3 FROM temp.Ref;
UPDATE Turnos SET IdTipoDia = (
    SELECT a.IdTipoDia FROM temp.Ausencia a JOIN Empleados e ON e.Apodo = a.Apodo
    WHERE e.IdEmpleado = Turnos.IdEmpleado AND Turnos.Dia BETWEEN a.Desde AND a.Hasta)
WHERE EXISTS (
    SELECT 1 FROM temp.Ausencia a JOIN Empleados e ON e.Apodo = a.Apodo
    WHERE e.IdEmpleado = Turnos.IdEmpleado AND Turnos.Dia BETWEEN a.Desde AND a.Hasta);

-- A morning meeting for the dining-room staff next week.
UPDATE Turnos SET IdTipoDia = 15
WHERE Dia = (SELECT Hoy + 8 FROM temp.Ref) AND IdTipoDia = 8
  AND IdEmpleado IN (SELECT IdEmpleado FROM Empleados WHERE Dpto = 'Sala');

-- Departments worked: each range in the employee's own department, except
-- Rober's Friday evenings on the terrace.
INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento)
SELECT t.IdTurno, r.IdTramo, e.Dpto
FROM Turnos t
JOIN Empleados e ON e.IdEmpleado = t.IdEmpleado
JOIN Tramos r ON r.IdTipoDia = t.IdTipoDia
WHERE t.IdTipoDia > 4
ORDER BY t.IdTurno, r.Desde;
UPDATE DtosTrabajados SET Departamento = 'Terraza'
WHERE IdTramo = (SELECT max(IdTramo) FROM Tramos WHERE IdTipoDia = 8)
  AND IdTurno IN (SELECT IdTurno FROM Turnos JOIN Empleados USING (IdEmpleado)
                  WHERE Apodo = 'Rober' AND Dia % 7 = 6);
