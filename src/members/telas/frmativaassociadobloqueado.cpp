/*
 * Runs the reactivation of blocked members as a process with progress: the constructor supplies
 * the title, the waiting text and the start question, and Executa passes the progress callback to
 * AtivaAssociadosBloqueados and shows the outcome it returns.
 */
#include "members/telas/frmativaassociadobloqueado.h"

#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "members/situacaocontrato.h"

namespace velkor {

TFrmAtivaAssociadoBloqueado::TFrmAtivaAssociadoBloqueado(QWidget *owner)
    : TFrmProcessoPadrao(owner, QStringLiteral("Ativar todos associados"), QStringLiteral("Aguardando início . . ."))
{
    setObjectName(QStringLiteral("FrmAtivaAssociadoBloqueado"));
    setWindowTitle(QStringLiteral("Ativar todos associados"));
    perguntaInicio = QStringLiteral(
        "Confirmar ativação dos associados bloqueados ?, esse processo demorará vários minutos ");
}

void TFrmAtivaAssociadoBloqueado::Executa(const Progresso &progresso)
{
    Apresenta(AtivaAssociadosBloqueados(Dm(), progresso, objectName()), this);
}

}  // namespace velkor
