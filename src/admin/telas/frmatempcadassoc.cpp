/*
 * Runs the update of the members' company from their collector as a process window: the
 * constructor supplies the texts and the question, and Executa does the work, passing on the
 * progress it is given.
 */
#include "admin/telas/frmatempcadassoc.h"

#include "admin/manutencao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QLabel>

namespace velkor {

TFrmAtEmpCadAssoc::TFrmAtEmpCadAssoc(QWidget *owner)
    : TFrmProcessoPadrao(owner, QStringLiteral("Atualizar codigo da empresa no associado de acordo com o cobrador"),
                         QStringLiteral("Aguardando inicio . . ."))
{
    setObjectName(QStringLiteral("FrmAtEmpCadAssoc"));
    setWindowTitle(constantes::TituloCurto);
    perguntaInicio = QStringLiteral("Esse processo pode demorar vários minutos, deseja prosseguir ?");
}

void TFrmAtEmpCadAssoc::Executa(const Progresso &progresso)
{
    const ResultadoManutencao r = AtualizaEmpresaPeloCobrador(Dm(), progresso);
    if (r.ok) {
        Mensagem(r.mensagem, MsgInformacao);
        return;
    }
    // The label keeps the result text after both boxes are closed.
    lbStatus->setText(r.mensagem);
    Mensagem(r.erro, MsgInformacao);
    Mensagem(r.mensagem, MsgInformacao);
}

}  // namespace velkor
