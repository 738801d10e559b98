-- Daily staffing posts: two mornings, two afternoons and one night at the
-- reception every day, and three split shifts in the dining room from Monday
-- to Friday (weekday mask: 1 Monday ... 64 Sunday).
INSERT INTO Opciones (IdOpcion, Opcion, Valor)
VALUES (6, 'PuestosDiarios', '5;2;127/6;2;127/7;1;127/8;3;31');
