/*
 * Passes functions of this layer to setters of the lower layers as callbacks, so control can come
 * back up here; the lambdas capture nothing, so no object has to outlive them.
 */
#include "companyfiles/RegistroArchivosEmpresa.h"

#include "companyfiles/ArchivosRetenidos.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/MenusSettings.h"
#include "companyfiles/RevisionDano.h"
#include "core/UtilidadesRegistro.h"
#include "core/Varios.h"

void registrarArchivosEmpresa() {
    Varios::ponerCargaAjustes([] { Menus::CargarSettings(); }, [] { Menus::CargarOpciones(); });
    Utilidades::ponerAnotarReciente([](const QString& ruta) { Menus::EscribeMRU(ruta); });
    BaseDatos::vigilarDanoEmpresa();
    ManejoFicheros::ponerArchivoRetenido(ManejoFicheros::RetenidoPorPrograma);
}
