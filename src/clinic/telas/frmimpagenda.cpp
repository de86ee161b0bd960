/*
 * Turns a row of the agenda's grid into an envelope or a record sheet, reading the patient from
 * the database and opening a preview.
 */
#include "clinic/telas/frmimpagenda.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/report/destino.h"

#include <QDate>

namespace velkor {

void ImprimePacienteAgenda(QWidget *pformulario, const LinhaAgenda &linha, ImpressoAgenda impresso)
{
    if (linha[CaProcedimento].isEmpty()) return;
    if (linha[CaCadastro] != QLatin1String("S")) {
        Mensagem(PacienteSemCadastro, MsgInformacao);
        return;
    }
    // A dependant cell that is empty or not a number becomes 0 here, which stands for the member
    // himself.
    TFrmImpAgenda(pformulario, impresso, linha[CaDependente].toInt(), linha[CaAssociado].toLongLong());
}

void TFrmImpAgenda(QWidget *pformulario, ImpressoAgenda pImpresso, int pDependente, qint64 pCodTitular)
{
    const auto momento = LeituraDeUmMomento::DoPrograma();
    const std::optional<PacienteImpresso> p = LePacienteImpresso(Dm(), pCodTitular, pDependente);
    // A patient not found ends the call without a message, and the reports below can rely on a
    // value being there.
    if (!p) return;
    const auto r = pImpresso == ImpressoAgenda::Envelope ? RelatorioEnvelope(*p) : RelatorioFicha(*p, QDate::currentDate());
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(r->gera(), destino, pformulario);
}

}  // namespace velkor
