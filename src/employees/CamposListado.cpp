#include "employees/CamposListado.h"

#include "platform/DiaNumero.h"

const std::vector<CampoListado>& CamposListadoEmpl() {
    static const std::vector<CampoListado> campos = {
        {QStringLiteral("Apodo"), kvApodo},
        {QStringLiteral("Dpto"), kvDpto},
        {QStringLiteral("Nombre"), kvNombre},
        {QStringLiteral("Apellidos"), kvApellidos},
        {QStringLiteral("Nacido"), kvFechaNac},
        {QStringLiteral("Antigüedad"), kvFechaAntig},
        {QStringLiteral("Cese"), kvCese},
        {QStringLiteral("Calle"), kvCalle},
        {QStringLiteral("Ciudad"), kvCiudad},
        {QStringLiteral("DP"), kvDP},
        {QStringLiteral("Provincia"), kvProvincia},
        {QStringLiteral("Pais"), kvPais},
        {QStringLiteral("Tfno1"), kvTfno1},
        {QStringLiteral("Tfno2"), kvTfno2},
        {QStringLiteral("Email"), kvEmail},
        {QStringLiteral("Nº S S"), kvNumSegSocial},
        {QStringLiteral("Tipo Contrato"), kvTipoContrato},
        {QStringLiteral("Ruta Foto"), kvRutaFoto},
        {QStringLiteral("Observaciones"), kvObservaciones},
    };
    return campos;
}

QString textoCampo(const FilaListado& fila, int campo) {
    if (campo < 0 || campo >= kvNumCamposEmple) return {};
    const QVariant& v = fila[std::size_t(campo)];
    if (v.isNull() || !v.isValid()) return {};
    if (Varios::EsCampoFecha(campo))
        return DiaNumero::aFecha(v.toInt()).toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}
