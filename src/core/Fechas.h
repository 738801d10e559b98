#pragma once

#include <QString>
#include <optional>

// Date and time functions. A date is a day number (day 0 = 30 December 1899);
// a date-time is a day number plus the fraction of the day. Days of the week
// here count Monday = 1 to Sunday = 7. Times of day are minutes 0 to 1440.
namespace Fechas {

// The day of the week of a date, Monday = 1 to Sunday = 7.
int DiaSemanaLunes(double fecha);

// The Monday on or before the date (a time of day is kept).
double AnteriorLunes(double fecha);
int AnteriorLunes(int dia);
// The first Monday after the date; a Monday gives the Monday a week later
// (a time of day is kept).
double SiguienteLunes(double fecha);
int SiguienteLunes(int dia);
// Month and year boundaries, as days at midnight.
int InicioMes(double fecha);
int InicioProxMes(double fecha);
int InicioAnyo(double fecha);
int InicioProxAnyo(double fecha);
// Days of the date's month, 28 to 31 (0 when the date is out of range).
int DiasMes(double fecha);
bool EsBisiesto(int anyo);

// The Spanish name of month 1 to 12 in small letters ("enero"); "" for any
// other number. Its first three letters are the short name ("ene").
QString NombreMes(int mes);
// The fixed date format of the program's lists and files: "dd/MM/yyyy".
QString FormatoFecha();

// 1 to 12 for a Spanish month name ("enero" ... "diciembre", any case, the
// whole text); 0 otherwise.
int MesInverso(const QString& texto);
// A number with at least two digits: 9 gives "09", 10 gives "10".
QString Mes2Digit(int n);
// Trims the text in place; true when it is a year of exactly four digits.
bool CheckAnyo(QString& texto);

// Reads a typed date the way the user's regional settings allow (day, month
// and year in the locale's order, separators / - . , or blanks, month names,
// a two- or four-digit year, an optional time h:mm[:ss]); nullopt when the
// text cannot be read as a date.
std::optional<double> LeerFecha(const QString& texto);
// A typed date cleaned so that LeerFecha can read it: "5 de mayo del 2003"
// becomes "5/mayo/2003", "5.3.2003" or "5,3" get "/" as separators.
QString FormateaFecha(const QString& texto);

// The end of a stored time range in minutes from the start of its day: an
// end at or before the start lies on the next day (24:00 is stored as 0, so
// 16:00-24:00 ends at 1440, 00:00-00:00 is the whole day and 08:00-08:00
// ends at 08:00 of the next day).
constexpr int FinTramo(int desde, int hasta) {
    desde %= 1440;
    hasta %= 1440;
    return hasta <= desde ? hasta + 1440 : hasta;
}
// True when the stored range runs past midnight into the next day (an end
// at 24:00 does not).
constexpr bool PasaMedianoche(int desde, int hasta) { return FinTramo(desde, hasta) > 1440; }

// Minutes rounded towards zero to a multiple of the company's rounding step
// (glbRedondeoMin). A step of 0 is error 11 (division by zero), logged and
// raised again.
int Redondeo(int minutos);

// A minute count as text in one of twelve formats:
//  0 "HH:MM"   1 "HH:MMh"   2 "HH:MM h"   3 "HH:MMhs"   4 "HH:MM hs"
//  5 "HHh:MMm" 6 "HH h:MM m" 7 "HHhs:MMmin" 8 "HH hs:MM min"
//  9 decimal hours  10 decimal hours " h"  11 decimal hours " hs"
// Hours are not wrapped at 24; decimal hours have at most two decimals and
// the user's decimal separator. A negative count is written with one leading
// "-" (formats 0 to 8). Other formats give "".
QString FormateaMinutos(qint32 minutos, qint32 formato);
// "h:mm" as decimal hours with the user's separator: "7:30" gives "7,50".
// A text without ":", with 60 or more minutes or with parts that are not
// numbers is logged and gives "".
QString Time2Dec(const QString& texto);
// The local date-time text of iCalendar: 20230305T080509.
QString FormateaICal(double dia, double hora);

} // namespace Fechas
