-- Day comments and colours, and incidence values.
INSERT INTO DiaEmple (IdEmpleado, Dia, Notas, Color)
SELECT e.IdEmpleado, r.Hoy + n.Desfase, n.Notas, n.Color
FROM temp.Ref r
JOIN (SELECT 'Lucía' AS Apodo, 2 AS Desfase, 'Cambio de turno con Javi' AS Notas, 0 AS Color
      UNION ALL SELECT 'Javi', 2, 'Cambio de turno con Lucía', 0
      UNION ALL SELECT 'Marta', -2, 'Médico a las 9:00', 0
      UNION ALL SELECT 'Toño', 4, 'Inventario de bodega', 200 + 255 * 256 + 255 * 65536
      UNION ALL SELECT 'Raquel', 8, 'Formación: nueva carta', 0
      UNION ALL SELECT 'Rober', 8, 'Formación: nueva carta', 0
      UNION ALL SELECT 'Laura', 8, 'Formación: nueva carta', 0
      UNION ALL SELECT 'Pablo', -3, 'Llegó tarde (avisó)', 0
      UNION ALL SELECT 'Álex', 12, 'Cubre a Carmen', 255 + 230 * 256 + 150 * 65536
      UNION ALL SELECT 'Álex', 13, 'Cubre a Carmen', 255 + 230 * 256 + 150 * 65536
      UNION ALL SELECT 'Ramón', 6, 'Revisión de calderas', 0
      UNION ALL SELECT 'Miguel Ángel', -7, NULL, 180 + 220 * 256 + 255 * 65536
      UNION ALL SELECT 'Mónica', 45, 'Último día de contrato', 200 + 200 * 256 + 255 * 65536
      UNION ALL SELECT 'Íñigo', 15, 'Primer día: acogida con Toño', 0
      UNION ALL SELECT 'Sofía', 20, 'Banquete de boda (120 pax)', 0
      UNION ALL SELECT 'David', 20, 'Banquete de boda (120 pax)', 0) n
JOIN Empleados e ON e.Apodo = n.Apodo;

-- Night bonus for every night shift worked in the last month.
INSERT INTO DiaEmple (IdEmpleado, Dia)
SELECT t.IdEmpleado, t.Dia FROM Turnos t, temp.Ref r
WHERE t.IdTipoDia = 7 AND t.Dia BETWEEN r.Hoy - 30 AND r.Hoy - 1
  AND NOT EXISTS (SELECT 1 FROM DiaEmple d WHERE d.IdEmpleado = t.IdEmpleado AND d.Dia = t.Dia);
INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor)
SELECT d.IdDiaEmple, 2, 1 FROM DiaEmple d JOIN Turnos t USING (IdEmpleado, Dia), temp.Ref r
WHERE t.IdTipoDia = 7 AND t.Dia BETWEEN r.Hoy - 30 AND r.Hoy - 1;

-- Overtime, meal allowances, a delay and mileage on some days.
CREATE TEMP TABLE Valor (Apodo TEXT, Desfase INTEGER, IdIncidencia INTEGER, Valor REAL);
INSERT INTO temp.Valor VALUES
    ('Toño', -15, 1, 2), ('Toño', -8, 1, 1.5), ('Rosa', -8, 1, 1.5), ('Paco', -20, 1, 3),
    ('Raquel', -6, 1, 1), ('David', -13, 1, 2.5), ('Lucía', -4, 1, 0.5),
    ('José Luis', -9, 3, 12.5), ('Miguel Ángel', -9, 3, 12.5),
    ('Pablo', -3, 4, 20), ('Ramón', -16, 5, 46), ('Ramón', -2, 5, 31);
INSERT INTO DiaEmple (IdEmpleado, Dia)
SELECT DISTINCT e.IdEmpleado, r.Hoy + v.Desfase
FROM temp.Valor v JOIN Empleados e USING (Apodo), temp.Ref r
WHERE NOT EXISTS (SELECT 1 FROM DiaEmple d
                  WHERE d.IdEmpleado = e.IdEmpleado AND d.Dia = r.Hoy + v.Desfase);
INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor)
SELECT d.IdDiaEmple, v.IdIncidencia, v.Valor
FROM temp.Valor v JOIN Empleados e USING (Apodo), temp.Ref r
JOIN DiaEmple d ON d.IdEmpleado = e.IdEmpleado AND d.Dia = r.Hoy + v.Desfase;
