-- Employees: 26 people in four departments. Dates are day numbers.
CREATE TEMP TABLE E (Dpto, Nombre, Apellidos, Apodo, Nac, Antig, Cese, Calle, Ciudad, DP,
                     Tfno1, Email, Contrato, Provincia);
INSERT INTO temp.E VALUES
 ('Recepción', 'Lucía', 'Martín Gómez', 'Lucía', '1988-04-12', '2014-06-01', NULL,
  'C/ Alcalá 112, 3º B', 'Madrid', '28009', '600 123 401', 'lucia.martin@example.com', 'Indefinido', 'Madrid'),
 ('Recepción', 'Javier', 'Ruiz Sánchez', 'Javi', '1992-09-30', '2017-03-15', NULL,
  'Av. de América 8', 'Madrid', '28028', '600 123 402', 'javi.ruiz@example.com', 'Indefinido', 'Madrid'),
 ('Recepción', 'Carmen', 'López Díaz', 'Carmen', '1979-01-22', '2009-10-01', NULL,
  'C/ Mayor 21', 'Alcalá de Henares', '28801', '600 123 403', 'carmen.lopez@example.com', 'Indefinido', 'Madrid'),
 ('Recepción', 'Alejandro', 'Moreno Pérez', 'Álex', '1995-07-03', '2020-02-01', NULL,
  'C/ Toledo 45', 'Getafe', '28901', '600 123 404', 'alex.moreno@example.com', 'Indefinido', 'Madrid'),
 ('Recepción', 'Marta', 'Jiménez Romero', 'Marta', '1990-11-17', '2016-05-09', NULL,
  'C/ Goya 3', 'Madrid', '28001', '600 123 405', 'marta.jimenez@example.com', 'Indefinido', 'Madrid'),
 ('Recepción', 'Sergio', 'Navarro Torres', 'Sergio', '1998-02-08', '2022-07-01', NULL,
  'C/ Real 9', 'Las Rozas', '28231', '600 123 406', 'sergio.navarro@example.com', 'Temporal', 'Madrid'),
 ('Recepción', 'Elena', 'Domínguez Gil', 'Elena', '1985-06-25', '2012-01-10', 'CESE-40',
  'C/ Segovia 14', 'Madrid', '28005', '600 123 407', 'elena.dominguez@example.com', 'Indefinido', 'Madrid'),
 ('Cocina', 'Antonio', 'García Fernández', 'Toño', '1975-03-19', '2008-04-01', NULL,
  'C/ Bravo Murillo 200', 'Madrid', '28020', '600 223 401', 'antonio.garcia@example.com', 'Indefinido', 'Madrid'),
 ('Cocina', 'Rosa', 'Vázquez Ramos', 'Rosa', '1983-12-02', '2013-09-16', NULL,
  'C/ Libertad 7', 'Leganés', '28911', '600 223 402', 'rosa.vazquez@example.com', 'Indefinido', 'Madrid'),
 ('Cocina', 'Manuel', 'Serrano Blanco', 'Manolo', '1969-08-14', '2005-02-01', NULL,
  'C/ Atocha 60', 'Madrid', '28012', '600 223 403', 'manuel.serrano@example.com', 'Indefinido', 'Madrid'),
 ('Cocina', 'Pilar', 'Molina Castro', 'Pili', '1991-05-27', '2019-06-03', NULL,
  'Pza. de España 2', 'Móstoles', '28931', '600 223 404', 'pilar.molina@example.com', 'Indefinido', 'Madrid'),
 ('Cocina', 'Francisco', 'Ortega Rubio', 'Paco', '1987-10-05', '2015-11-02', NULL,
  'C/ Princesa 33', 'Madrid', '28008', '600 223 405', 'paco.ortega@example.com', 'Indefinido', 'Madrid'),
 ('Cocina', 'Nuria', 'Delgado Marín', 'Nuria', '1996-04-11', '2021-04-19', NULL,
  'C/ Cervantes 5', 'Guadalajara', '19001', '600 223 406', 'nuria.delgado@example.com', 'Temporal', 'Guadalajara'),
 ('Cocina', 'Íñigo', 'Sanz Iglesias', 'Íñigo', '2000-01-29', 'ANTIG+15', NULL,
  'C/ Arganzuela 18', 'Madrid', '28005', '600 223 407', 'inigo.sanz@example.com', 'Temporal', 'Madrid'),
 ('Sala', 'Raquel', 'Herrera Medina', 'Raquel', '1984-02-14', '2011-05-02', NULL,
  'C/ Fuencarral 90', 'Madrid', '28004', '600 323 401', 'raquel.herrera@example.com', 'Indefinido', 'Madrid'),
 ('Sala', 'Roberto', 'Castillo Garrido', 'Rober', '1993-06-06', '2018-03-01', NULL,
  'C/ Illescas 41', 'Madrid', '28024', '600 323 402', 'roberto.castillo@example.com', 'Indefinido', 'Madrid'),
 ('Sala', 'Laura', 'Cortés Lozano', 'Laura', '1997-09-09', '2021-06-14', NULL,
  'C/ Olivar 4', 'Madrid', '28012', '600 323 403', 'laura.cortes@example.com', 'Indefinido', 'Madrid'),
 ('Sala', 'David', 'Guerrero Cano', 'David', '1989-12-24', '2016-10-03', NULL,
  'Av. Constitución 15', 'Torrejón de Ardoz', '28850', '600 323 404', 'david.guerrero@example.com', 'Indefinido', 'Madrid'),
 ('Sala', 'Beatriz', 'Prieto Méndez', 'Bea', '1994-03-31', '2019-09-02', NULL,
  'C/ Embajadores 77', 'Madrid', '28012', '600 323 405', 'beatriz.prieto@example.com', 'Indefinido', 'Madrid'),
 ('Sala', 'Pablo', 'Calvo Vidal', 'Pablo', '2001-07-21', '2023-05-15', NULL,
  'C/ Mayor 2', 'Getafe', '28901', '600 323 406', 'pablo.calvo@example.com', 'Tiempo parcial', 'Madrid'),
 ('Sala', 'Sofía', 'Peña León', 'Sofía', '2002-10-13', '2023-06-01', NULL,
  'C/ Alcalá 300', 'Madrid', '28027', '600 323 407', 'sofia.pena@example.com', 'Tiempo parcial', 'Madrid'),
 ('Sala', 'Mónica', 'Ibáñez Flores', 'Mónica', '1999-08-01', '2024-04-01', 'CESE+45',
  'C/ Ribera 10', 'Aranjuez', '28300', '600 323 408', 'monica.ibanez@example.com', 'Temporal', 'Madrid'),
 ('Mantenimiento', 'José Luis', 'Cruz Herrero', 'José Luis', '1972-05-05', '2006-09-01', NULL,
  'C/ Oca 12', 'Madrid', '28025', '600 423 401', 'joseluis.cruz@example.com', 'Indefinido', 'Madrid'),
 ('Mantenimiento', 'Miguel Ángel', 'Reyes Santos', 'Miguel Ángel', '1980-11-28', '2010-01-18', NULL,
  'C/ Ávila 6', 'Madrid', '28020', '600 423 402', 'miguelangel.reyes@example.com', 'Indefinido', 'Madrid'),
 ('Mantenimiento', 'Ramón', 'Fuentes Carmona', 'Ramón', '1977-04-16', '2012-03-05', NULL,
  'C/ Sol 3', 'Pinto', '28320', '600 423 403', 'ramon.fuentes@example.com', 'Indefinido', 'Madrid'),
 ('Mantenimiento', 'Yolanda', 'Pascual Soto', 'Yoli', '1986-07-30', '2018-10-01', NULL,
  'C/ Luna 22', 'Madrid', '28004', '600 423 404', 'yolanda.pascual@example.com', 'Tiempo parcial', 'Madrid');

-- Dates: fixed dates as texts, the two moving ones relative to today (Elena
-- left 40 days ago, Mónica's contract ends in 45 days, Íñigo starts in 15).
INSERT INTO Empleados (Dpto, Nombre, Apellidos, Apodo, FechaNac, FechaAntig, Cese, Calle, Ciudad,
                       DP, Pais, Tfno1, Email, NumSegSocial, TipoContrato, Provincia)
SELECT Dpto, Nombre, Apellidos, Apodo,
       CAST(julianday(Nac) - 2415018.5 AS INTEGER),
       CASE WHEN Antig = 'ANTIG+15' THEN (SELECT Hoy + 15 FROM temp.Ref)
            ELSE CAST(julianday(Antig) - 2415018.5 AS INTEGER) END,
       CASE Cese WHEN 'CESE-40' THEN (SELECT Hoy - 40 FROM temp.Ref)
                 WHEN 'CESE+45' THEN (SELECT Hoy + 45 FROM temp.Ref) END,
       Calle, Ciudad, DP, 'España', Tfno1, Email,
       '28/' || (10000000 + rowid * 7919) || '/' || printf('%02d', rowid * 13 % 100),
       Contrato, Provincia
FROM temp.E ORDER BY rowid;

UPDATE Empleados SET Observaciones = 'Habla inglés y francés.' WHERE Apodo = 'Lucía';
UPDATE Empleados SET Observaciones = 'Jefe de cocina.' WHERE Apodo = 'Toño';
UPDATE Empleados SET Observaciones = 'Maître.' WHERE Apodo = 'Raquel';
UPDATE Empleados SET Observaciones = 'Baja voluntaria.' WHERE Apodo = 'Elena';

INSERT INTO Cursos (IdEmpleado, NombreCurso, fechaCurso, Valoracion)
SELECT IdEmpleado, c.Curso, CAST(julianday(c.Fecha) - 2415018.5 AS INTEGER), c.Valoracion
FROM Empleados JOIN (
    SELECT 'Lucía' AS Apodo, 'Inglés B2' AS Curso, '2019-06-20' AS Fecha, 'Apto' AS Valoracion
    UNION ALL SELECT 'Lucía', 'Atención al cliente', '2021-02-11', 'Excelente'
    UNION ALL SELECT 'Toño', 'Manipulador de alimentos', '2022-03-04', 'Apto'
    UNION ALL SELECT 'Rosa', 'Manipulador de alimentos', '2022-03-04', 'Apto'
    UNION ALL SELECT 'Raquel', 'Sumillería', '2018-11-15', 'Notable'
    UNION ALL SELECT 'José Luis', 'Prevención de riesgos laborales', '2023-01-25', 'Apto'
    UNION ALL SELECT 'Ramón', 'Instalaciones térmicas (RITE)', '2020-10-08', 'Apto'
) c USING (Apodo);
