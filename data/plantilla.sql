-- The rows every new company starts with.
INSERT INTO TiposDia (IdTipoDia, TipoDia, Nombre, Color) VALUES
    (1, 'V', 'Vacaciones', 4259584),
    (2, 'E', 'Enfermedad', 65535),
    (3, 'P', 'Permiso', 16744703),
    (4, 'L', 'Libre', 4227327);
INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds, Contabilizar, Nocturna, Estadisticas)
    VALUES (1, 'Hs Extra', 'Hs', 1, 0, 1);
INSERT INTO Opciones (IdOpcion, Opcion, Valor) VALUES
    (1, 'PrimerDia', ''),
    (2, 'Redondeo', '5'),
    (3, 'InicioNoche', '1260'),
    (4, 'FinNoche', '360'),
    (5, 'ArchivoReglas', '');
