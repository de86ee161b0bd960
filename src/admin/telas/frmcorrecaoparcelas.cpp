/*
 * Runs the correction of instalment names inside the generic process dialog, which supplies the
 * start button, the status label and the progress callback.
 */
#include "admin/telas/frmcorrecaoparcelas.h"

#include "admin/manutencao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QLabel>
#include <QPushButton>

namespace velkor {

TFrmCorrecaoParcelas::TFrmCorrecaoParcelas(QWidget *owner)
    : TFrmProcessoPadrao(owner, QStringLiteral("Correção nos nomes das parcelas"), QStringLiteral("Aguardando inicio"))
{
    setObjectName(QStringLiteral("FrmCorrecaoParcelas"));
    setWindowTitle(constantes::TituloSistema);
    BitBtn1 = btIniciar;
}

void TFrmCorrecaoParcelas::Executa(const Progresso &progresso)
{
    const ResultadoManutencao r = CorrigeNomesParcelas(Dm(), progresso);
    lbStatus->setText(r.mensagem);
    // The same text goes to the label and the message box; r.ok only picks the kind of box.
    Mensagem(r.mensagem, r.ok ? MsgInformacao : MsgErro);
}

}  // namespace velkor
