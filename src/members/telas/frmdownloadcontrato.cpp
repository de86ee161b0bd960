/*
 * Downloads the pending sale contracts as JSON objects, lists them and hands the whole list to the
 * pre-contract import. m_contratos is the state shared by the steps: btConectarClick fills it,
 * mostraContratos draws it, and btGravarClick imports and then empties it. The two buttons take
 * turns, so an import needs a download that brought contracts without an error.
 */
#include "members/telas/frmdownloadcontrato.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/titulopainel.h"
#include "members/precontratos.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmDownloadContrato::TFrmDownloadContrato(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmDownloadContrato"));
    setWindowTitle(QStringLiteral("ZN4 - Velkor"));
    resize(720, 460);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(CriaTituloPainel(QStringLiteral("Download dos contratos"), corpo));
    dbgContratos = CriaGrade(corpo, QStringLiteral("dbgContratos"),
                             {QStringLiteral("Data"), QStringLiteral("Associado"), QStringLiteral("Vendedor")},
                             {90, -1, 200});
    v->addWidget(dbgContratos, 1);
    btConectar = AdicionaBotao(QStringLiteral("Conectar"), QStringLiteral("btConectar"),
                               QStringLiteral("Conectar com o servidor e listar os contratos."));
    Button1 = AdicionaBotao(QStringLiteral("Assinatura"), QStringLiteral("Button1"),
                            QStringLiteral("Mostrar a assinatura do contrato selecionado."));
    btGravar->setText(QStringLiteral("Importar"));
    btGravar->setToolTip(QStringLiteral("Iniciar importação dos contratos."));
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setToolTip(QStringLiteral("Sair da tela de importação."));
    // There is nothing to import until btConectarClick has filled the list.
    btGravar->setEnabled(false);
    connect(btConectar, &QPushButton::clicked, this, &TFrmDownloadContrato::btConectarClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmDownloadContrato::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TFrmDownloadContrato::Button1Click);
}

// Grid row i shows m_contratos[i], and Button1Click relies on that match to find the signature.
// Call this after each change to the list; an empty list leaves zero rows. A key absent from the
// JSON gives an empty cell.
void TFrmDownloadContrato::mostraContratos()
{
    dbgContratos->setRowCount(int(m_contratos.size()));
    for (int i = 0; i < m_contratos.size(); ++i) {
        const QJsonObject &c = m_contratos[i];
        dbgContratos->setItem(i, 0, CelulaGrade(c.value(QStringLiteral("pes_dtcadastro")).toString()));
        dbgContratos->setItem(i, 1, CelulaGrade(c.value(QStringLiteral("pes_nome")).toString()));
        dbgContratos->setItem(i, 2, CelulaGrade(c.value(QStringLiteral("pes_vendedornome")).toString()));
    }
}

void TFrmDownloadContrato::btConectarClick()
{
    btConectar->setEnabled(false);
    const DownloadContratos d = BaixaContratos(EnderecoContratosVenda(sessao().InfoCfg.Cfg_CodCLiente));
    m_contratos = d.contratos;
    mostraContratos();
    // An error blocks the import even when some contracts came with it. Both cases give the
    // connect button back for a retry; after a good download it stays disabled until an import has
    // run, so the list on screen is the one imported.
    if (!d.erro.isEmpty() || m_contratos.isEmpty()) {
        btGravar->setEnabled(false);
        btConectar->setEnabled(true);
        Mensagem(d.erro.isEmpty() ? QStringLiteral("Não foram encontrados contratos pendentes para download") : d.erro,
                 d.erro.isEmpty() ? MsgInformacao : MsgAlerta);
        return;
    }
    btGravar->setEnabled(true);
}

void TFrmDownloadContrato::btGravarClick()
{
    btGravar->setEnabled(false);
    if (!Pergunta(QStringLiteral("Deseja iniciar a importação ?"))) {
        // Declining keeps the downloaded list, so the import can still be started without
        // connecting again.
        btGravar->setEnabled(true);
        return;
    }
    // The import receives the full list, whatever row is selected in the grid. The list is cleared
    // afterwards whether the outcome was success or failure.
    const Desfecho d = ImportaPreContratos(Dm(), m_contratos, windowTitle());
    Apresenta(d, this);
    // a new import needs a new download
    m_contratos.clear();
    mostraContratos();
    btConectar->setEnabled(true);
    btGravar->setEnabled(false);
}

void TFrmDownloadContrato::Button1Click()
{
    const int linha = dbgContratos->currentRow();
    // currentRow is -1 when no row is selected, and the click then does nothing.
    if (linha < 0 || linha >= m_contratos.size()) return;
    Mensagem(m_contratos[linha].value(QStringLiteral("pes_assinatura")).toString(), MsgInformacao);
}

}  // namespace velkor
