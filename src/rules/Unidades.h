#pragma once

// Weeks (Monday to Sunday), months and years of the day-count and hour checks.
enum class Unidad { Semana = 0, Mes = 1, Anyo = 2 };

// The first day of the unit holding the day, and the first day of the next one.
int InicioUnidad(int dia, Unidad u);
int FinUnidad(int dia, Unidad u); // exclusive
