-- Worked shift types (times in minutes after midnight; an end of 24:00 is 0)
-- and the departments' colours. Colours are red + 256 * green + 65536 * blue.
INSERT INTO TiposDia (IdTipoDia, TipoDia, Nombre, Color) VALUES
    (5,  'M',  'Mañana',     255 + 240 * 256 + 150 * 65536),
    (6,  'T',  'Tarde',      255 + 200 * 256 + 120 * 65536),
    (7,  'N',  'Noche',      170 + 170 * 256 + 255 * 65536),
    (8,  'PT', 'Partido',    180 + 230 * 256 + 180 * 65536),
    (9,  'MM', 'Mañana 4h',  255 + 250 * 256 + 200 * 65536),
    (10, 'MT', 'Tarde 4h',   255 + 220 * 256 + 190 * 65536),
    (11, 'I',  'Intermedio', 180 + 235 * 256 + 235 * 65536),
    (12, 'A',  'Apertura',   220 + 245 * 256 + 170 * 65536),
    (13, 'C',  'Cierre',     220 + 190 * 256 + 240 * 65536),
    (14, 'G',  'Guardia',    255 + 180 * 256 + 180 * 65536),
    (15, 'R',  'Reunión',    0);

-- Ranges of each type, inserted in order of start.
INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES
    (5,  7 * 60,  15 * 60),
    (6,  15 * 60, 23 * 60),
    (7,  22 * 60, 6 * 60),   -- past midnight
    (8,  10 * 60, 14 * 60),  -- split shift: two ranges
    (8,  17 * 60, 21 * 60),
    (9,  8 * 60,  12 * 60),
    (10, 16 * 60, 20 * 60),
    (11, 11 * 60, 19 * 60),
    (12, 6 * 60,  14 * 60),
    (13, 16 * 60, 0),        -- until 24:00
    (14, 8 * 60,  8 * 60),   -- 24 hours
    (15, 9 * 60,  11 * 60);

INSERT INTO Departamentos (Departamento, Color) VALUES
    ('Recepción',     200 + 220 * 256 + 255 * 65536),
    ('Cocina',        255 + 210 * 256 + 160 * 65536),
    ('Sala',          190 + 240 * 256 + 190 * 65536),
    ('Mantenimiento', 215 + 215 * 256 + 215 * 65536),
    ('Terraza',       255 + 245 * 256 + 160 * 65536);

INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds, Contabilizar, Nocturna, Estadisticas) VALUES
    (2, 'Plus nocturno', 'ud', 1, 1, 1),
    (3, 'Dietas', '€', 1, 0, 1),
    (4, 'Retraso', 'min', 1, 0, 0),
    (5, 'Kilometraje', 'km', 1, 0, 1);
