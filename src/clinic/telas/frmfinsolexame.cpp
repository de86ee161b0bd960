/*
 * Adds the CID to the common closing dialog and writes and prints an exam request. The base class
 * drives it, calling imprime only after finaliza(true) has succeeded.
 */
#include "clinic/telas/frmfinsolexame.h"

#include "clinic/exames.h"
#include "clinic/telas/campocid.h"
#include "core/database/dm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>

namespace velkor {

TFrmFinSolExame::TFrmFinSolExame(QWidget *owner, const QString &paciente, qint64 prontuario, qint64 exame)
    : TFrmFinDocumento(owner, QStringLiteral("FrmFinSolExame"), QStringLiteral("Finalização dos exames"), paciente),
      m_prontuario(prontuario), m_exame(exame)
{
    adicionaObs();
    edCid = new TCampoCid(corpo);
    form->addRow(QStringLiteral("CID"), edCid);
    adicionaSaida();
    resize(520, 360);
    // Has to come after adicionaSaida(), which creates cbImpressora: the combo is also the
    // connection's context, and Qt refuses to connect with a null one.
    connect(edCid, &TCampoCid::escolhido, cbImpressora, [this] { cbImpressora->setFocus(); });
}

Desfecho TFrmFinSolExame::finaliza(bool gravar)
{
    if (!gravar) return FinalizaSolicitacaoExame(Dm(), m_exame, m_prontuario, std::nullopt);
    return FinalizaSolicitacaoExame(Dm(), m_exame, m_prontuario,
                                    FinalSolicitacao{edObs->toPlainText(), edCid->codigo()});
}

void TFrmFinSolExame::imprime()
{
    TFrmImpClinica(this, m_paciente, saida(), m_exame, 0, DocumentoImpresso::Exame);
}

}  // namespace velkor
