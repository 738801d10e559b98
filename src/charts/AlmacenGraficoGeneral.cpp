#include "charts/AlmacenGraficoGeneral.h"

#include "core/UtilidadesColecciones.h"
#include "database/CargaPeriodo.h"
#include "incidences/ConsultasIncidencias.h"
#include "platform/Database.h"

#include <cmath>

qint64 valorMedida(const clsEstadistica& e, MedidaFija m) {
    switch (m) {
    case MedidaFija::DiasTot: return e.DiasTot;
    case MedidaFija::DiasFest: return e.DiasFest;
    case MedidaFija::HsTotales: return e.HsTotales;
    case MedidaFija::HsFestivas: return e.HsFestivas;
    case MedidaFija::HsFestNoct: return e.HsFestNoct;
    case MedidaFija::HsNocturnas: return e.HsNocturnas;
    case MedidaFija::Vacs: return e.Vacs;
    case MedidaFija::Enf: return e.Enf;
    case MedidaFija::Permisos: return e.Permisos;
    case MedidaFija::Libres: return e.Libres;
    }
    return 0;
}

EntradaGraficoGeneral EntradaGraficoGeneral::deEmpresa(Database& db, int desde, int hasta) {
    EntradaGraficoGeneral e;
    e.desde = desde;
    e.hasta = hasta;
    Statement s = db.prepare("SELECT Apodo, IdEmpleado FROM Empleados ORDER BY Apodo COLLATE ES");
    while (s.step()) e.empleados.push_back({s.getInt(1), s.getText(0)});
    if (e.empleados.empty()) return e;
    e.filas = FuentesEstadistica::LeerPeriodo(db, CatalogoTipos::cargar(db), desde, hasta);
    for (const auto& [clave, tipo] : glbColIncid)
        e.incidencias.push_back({tipo.Id, tipo.Nombre, ConsultasIncidencias::ValoresTipo(db, tipo.Id, desde, hasta)});
    return e;
}

int AlmacenGraficoGeneral::Validado(int desde, int hasta) {
    if (desde <= 0 || hasta <= 0) return 1;
    return hasta < desde ? 2 : 0;
}

void AlmacenGraficoGeneral::BorraTodo() {
    empleados_.clear();
    porEmples_.clear();
    porDias_.clear();
    maxEmple_.fill(0);
    maxDia_.fill(0);
    incidencias_.clear();
}

void AlmacenGraficoGeneral::reunir(EntradaGraficoGeneral e, const std::function<void(int)>& progreso) {
    BorraTodo();
    auto avanzar = [&](int p) {
        if (progreso) progreso(p);
    };
    desde_ = e.desde;
    hasta_ = e.hasta;
    // What is stored before an error stays, and is drawn.
    avanzar(10);
    clsTotales motor;
    motor.reglas = e.reglas;
    motor.rstDatos = std::move(e.filas.tramos);
    motor.rstLibres = std::move(e.filas.ausencias);
    motor.dia1 = e.desde;
    motor.dia2 = e.hasta;
    motor.bolPorDias = true;
    motor.bolPorEmples = true;
    avanzar(20);
    motor.ProcesaStats();
    porDias_ = motor.TotalPorDias();
    avanzar(80);
    for (const clsEstadistica& d : porDias_)
        for (int m = 0; m < NumMedidasFijas; ++m)
            maxDia_[std::size_t(m)] = std::max(maxDia_[std::size_t(m)], valorMedida(d, MedidaFija(m)));
    avanzar(99);

    const int n = int(e.empleados.size());
    porEmples_.reserve(e.empleados.size());
    empleados_.reserve(e.empleados.size());
    for (int i = 0; i < n; ++i) {
        const clsEstadistica st = motor.TotalEmple(e.empleados[std::size_t(i)].id);
        for (int m = 0; m < NumMedidasFijas; ++m)
            maxEmple_[std::size_t(m)] = std::max(maxEmple_[std::size_t(m)], valorMedida(st, MedidaFija(m)));
        empleados_.push_back(e.empleados[std::size_t(i)]);
        porEmples_.push_back(st);
        avanzar(int(std::nearbyint((i + 1) * 100.0 / n)));
    }

    const int dias = e.hasta - e.desde + 1;
    for (EntradaGraficoGeneral::TipoIncidencia& tipo : e.incidencias) {
        Incidencia inc;
        inc.nombre = tipo.nombre;
        inc.porEmple.assign(std::size_t(n), 0.0f);
        std::vector<double> sumas(std::size_t(std::max(0, dias)), 0.0);
        for (const FilaIncidencia& f : tipo.valores.filas)
            if (f.dia >= e.desde && f.dia <= e.hasta) sumas[std::size_t(f.dia - e.desde)] += f.valor;
        clsTotIncis totales;
        totales.esFestivo = e.esFestivo;
        totales.rstDatos = std::move(tipo.valores);
        totales.bolPorEmples = true;
        totales.ProcesaStats();
        for (int k = 0; k < n; ++k) {
            const float total = totales.TotalEmple(e.empleados[std::size_t(k)].id).Totales;
            inc.porEmple[std::size_t(k)] = total;
            inc.maxEmple = std::max(inc.maxEmple, qint64(std::nearbyint(double(total))));
        }
        inc.porDia.reserve(sumas.size());
        for (double s : sumas) {
            inc.porDia.push_back(float(s));
            inc.maxDia = std::max(inc.maxDia, float(s));
        }
        incidencias_.push_back(std::move(inc));
    }
    avanzar(100);
}
