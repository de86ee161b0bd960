#include "partners/telas/frmexportasoftpharma.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aguarde.h"

#include <QPushButton>

namespace velkor {

namespace {
// 1 is Concent; 0 and any other number fall to SoftPharma.
ModoFarmacia modo(int exportacao) { return exportacao == 1 ? ModoFarmacia::Concent : ModoFarmacia::SoftPharma; }
}  // namespace

TFrmExportaSoftPharma::TFrmExportaSoftPharma(QWidget *pformulario, int pExportacao)
    : TFrmExportaAssociados(pformulario, TituloExportacaoFarmacia(modo(pExportacao)),
                            QStringLiteral("Deseja excluir esse associado da lista de exportação ?")),
      iExportacao(pExportacao)
{
    setObjectName(QStringLiteral("FrmExportaSoftPharma"));
    btTodos = AdicionaBotao(QStringLiteral("Todos"), QStringLiteral("btTodos"), QStringLiteral("Selecionar todos associados."));
    btGravar->setToolTip(QStringLiteral("Gerar informações de exportação."));
    btCancelar->setToolTip(QStringLiteral("Sair da tela de exportação."));
    connect(btTodos, &QPushButton::clicked, this, &TFrmExportaSoftPharma::btTodosClick);
}

void TFrmExportaSoftPharma::btTodosClick()
{
    if (!Pergunta(QStringLiteral("Esse processo poderá demorar vários minutos, prossegue ?"))) return;
    // Members already listed stay as they are, without a message each.
    ComAguarde(19, [this] {
        for (const AssociadoExportacao &a : TodosAssociadosParaExportacao(Dm())) inclui(a, false);
    });
    // Drawn once, after the whole batch is in the list.
    mostraLista();
}

bool TFrmExportaSoftPharma::gera(const QString &pasta)
{
    // A second run would otherwise start with the bar where the last one left it.
    pbAndamento->setValue(0);
    const Desfecho d = ExportaFarmacia(Dm(), modo(iExportacao), m_lista.linhas(), pasta, progressoNaBarra());
    Apresenta(d, this);
    return d.ok();
}

}  // namespace velkor
