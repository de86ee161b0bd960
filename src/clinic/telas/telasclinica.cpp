#include "clinic/telas/telasclinica.h"

#include "clinic/compromissos.h"
#include "clinic/procedimentos.h"
#include "clinic/telas/frmcompromisso.h"
#include "clinic/telas/frmprocedimento.h"
#include "core/forms/abreformulario.h"
#include "core/forms/frmregistros.h"

namespace velkor {

void RegistraTelasClinica()
{
    RegistraCadastro(DescricaoProcedimento(), Fabrica<TFrmCadProcedimento>());
    RegistraCadastro(DescricaoCompromisso(), Fabrica<TFrmCadCompromisso>());
}

}  // namespace velkor
