/*
 * Takes a contract, an action and a date, asks for confirmation and passes them to GravaSCPC. The
 * result of that call, refusal or success, is shown through Apresenta. After a success the dialog
 * stays open and is cleared for the next member.
 */
#include "members/telas/frmcadscpc.h"

#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/titulopainel.h"
#include "members/situacaocontrato.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmCadSCPC::TFrmCadSCPC(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadSCPC"));
    setWindowTitle(QStringLiteral("SPC"));
    resize(520, 230);
    DefineDicas(Dicas::Cadastro);
    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("SPC"), corpo));
    auto *f = new QFormLayout;
    edAssociado = new TCampoConsulta(corpo, QStringLiteral("edAssociado"), QStringLiteral("Associado"), 8);
    edAssociado->edCodigo->SomenteNumero = true;
    cbAcao = new TZNCombo(corpo);
    cbAcao->setObjectName(QStringLiteral("cbAcao"));
    cbAcao->addItems({QStringLiteral("RETIRAR"), QStringLiteral("INCLUIR")});
    // Vetor runs parallel to the items above. btGravarClick decides by position instead, so
    // RETIRAR must remain the first entry.
    cbAcao->Vetor = {QStringLiteral("0"), QStringLiteral("1")};
    cbAcao->setCurrentIndex(1);
    edDtInclusao = new TData(corpo);
    edDtInclusao->setObjectName(QStringLiteral("edDtInclusao"));
    f->addRow(QStringLiteral("Associado"), edAssociado);
    f->addRow(QStringLiteral("Ação"), cbAcao);
    f->addRow(QStringLiteral("Data da inclusão"), edDtInclusao);
    l->addLayout(f);
    l->addStretch(1);
    btGravar = AdicionaBotao(QStringLiteral("Gravar"), QStringLiteral("btGravar"), QStringLiteral("Gravar - F5"));
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QString());
    DefineTeclas(btGravar, btSair, true);
    connect(btGravar, &QPushButton::clicked, this, &TFrmCadSCPC::btGravarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

// The order matters: the date is checked, then the mandatory fields, then the question is asked,
// and the record is written last.
void TFrmCadSCPC::btGravarClick()
{
    // Index 0 gives 0, to remove; every other index, including -1 for no selection, gives 1, to
    // include.
    const int acao = cbAcao->currentIndex() == 0 ? 0 : 1;
    const QString contrato = edAssociado->edCodigo->text().trimmed();
    if (!ConfereValor(edDtInclusao)) return;
    const QDate data = edDtInclusao->data();
    // With both fields empty the focus goes to the contract; with the contract filled it goes to
    // the date.
    if (contrato.isEmpty() || !data.isValid()) {
        // the mandatory check lists both captions at once
        Apresenta(GravaSCPC(Dm(), contrato, acao, data, objectName()), this);
        (contrato.isEmpty() ? static_cast<QWidget *>(edAssociado->edCodigo) : edDtInclusao)->setFocus();
        return;
    }
    const bool inclui = acao == 1;
    // Fills in verb and preposition together: "incluir ... no" or "retirar ... do".
    if (!Pergunta(QStringLiteral("Deseja %1 esse associado %2 scpc ?")
                      .arg(inclui ? QStringLiteral("incluir") : QStringLiteral("retirar"),
                           inclui ? QStringLiteral("no") : QStringLiteral("do"))))
        return;
    const Desfecho d = GravaSCPC(Dm(), contrato, acao, data, objectName());
    // A failure keeps what was typed for another try. The action is left as chosen, so several
    // members can be handled in a row with the same one.
    if (d.ok()) {
        edAssociado->limpa();
        edDtInclusao->clear();
        btGravar->setEnabled(true);
        cbAcao->setFocus();
    }
    Apresenta(d, this);
}

}  // namespace velkor
