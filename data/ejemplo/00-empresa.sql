-- The sample company "Hotel Mirador" (Madrid): a small hotel with reception,
-- kitchen, dining room and maintenance staff. Its shifts are generated around
-- the day the file is built, so a new user always sees the current months.
--
-- Reference days for the other files (day numbers, day 0 = 30 December 1899):
-- today, and the first and last day with shifts (two months back to the end
-- of the second month ahead).
CREATE TEMP TABLE Ref AS
SELECT CAST(julianday(date('now')) - 2415018.5 AS INTEGER) AS Hoy,
       CAST(julianday(date('now', 'start of month', '-2 months')) - 2415018.5 AS INTEGER) AS Inicio,
       CAST(julianday(date('now', 'start of month', '+3 months', '-1 day')) - 2415018.5 AS INTEGER) AS Fin;

-- Day number of a date text, for the fixed dates below.
CREATE TEMP VIEW Anyos AS
SELECT CAST(strftime('%Y', 'now') AS INTEGER) AS Anyo
UNION ALL
SELECT CAST(strftime('%Y', 'now') AS INTEGER) + 1;
