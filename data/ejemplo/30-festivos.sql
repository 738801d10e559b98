-- Holidays. National holidays repeat every year (Concepto 'G'); Holy Week
-- and Madrid's local holidays are dated, for this year and the next.
INSERT INTO Festivos (Fecha, Concepto)
SELECT CAST(julianday(strftime('%Y', 'now') || '-' || f) - 2415018.5 AS INTEGER), 'G'
FROM (SELECT '01-01' AS f UNION ALL SELECT '01-06' UNION ALL SELECT '05-01'
      UNION ALL SELECT '08-15' UNION ALL SELECT '10-12' UNION ALL SELECT '11-01'
      UNION ALL SELECT '12-06' UNION ALL SELECT '12-08' UNION ALL SELECT '12-25');

-- Easter Sunday of the coming years: Holy Thursday and Good Friday.
INSERT INTO Festivos (Fecha, Concepto)
SELECT CAST(julianday(p.Domingo, d.Desfase) - 2415018.5 AS INTEGER), d.Nombre
FROM (SELECT 2024 AS Anyo, '2024-03-31' AS Domingo UNION ALL SELECT 2025, '2025-04-20'
      UNION ALL SELECT 2026, '2026-04-05' UNION ALL SELECT 2027, '2027-03-28'
      UNION ALL SELECT 2028, '2028-04-16' UNION ALL SELECT 2029, '2029-04-01'
      UNION ALL SELECT 2030, '2030-04-21' UNION ALL SELECT 2031, '2031-04-13'
      UNION ALL SELECT 2032, '2032-03-28' UNION ALL SELECT 2033, '2033-04-17'
      UNION ALL SELECT 2034, '2034-04-09' UNION ALL SELECT 2035, '2035-03-25') p
JOIN temp.Anyos USING (Anyo)
JOIN (SELECT '-3 days' AS Desfase, 'Jueves Santo' AS Nombre
      UNION ALL SELECT '-2 days', 'Viernes Santo') d;

INSERT INTO Festivos (Fecha, Concepto)
SELECT CAST(julianday(Anyo || l.f) - 2415018.5 AS INTEGER), l.Nombre
FROM temp.Anyos
JOIN (SELECT '-05-02' AS f, 'Comunidad de Madrid' AS Nombre
      UNION ALL SELECT '-05-15', 'San Isidro'
      UNION ALL SELECT '-11-09', 'Almudena') l;
