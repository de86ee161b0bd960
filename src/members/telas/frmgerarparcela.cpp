/*
 * Collects the number of instalments, the first due date and the joining fee, then has
 * GeraParcelasManual create the instalments for one member. The constructor loads the member and
 * the company's fee settings, which decide the starting values and which fields are open. Edits to
 * quantity and date run through habilitaGerar, which controls the generate button, while the exit
 * handlers add messages and questions. btGravarClick packs the fields into a PedidoGeracao and
 * closes the dialog only on success.
 */
#include "members/telas/frmgerarparcela.h"

#include "admin/telas/frmautenticacaousuario.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/vinculos.h"
#include "core/shell/aparencia.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmGerarParcela::TFrmGerarParcela(QWidget *owner, qint64 membro) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmGerarParcela"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    // May come back empty when the member cannot be loaded. The screen still opens, without a name
    // or starting values, and habilitaGerar keeps the generate button disabled.
    m_membro = CarregaMembroGeracao(Dm(), membro);
    const QString nome = m_membro ? m_membro->nome : QString();
    auto *painel = CriaPainelTitulo(corpo, QStringLiteral("Gerar mensalidade para ") + nome, &Label1);

    edQtdePcl = new TZNEdit(corpo);
    edQtdePcl->setObjectName(QStringLiteral("edQtdePcl"));
    edQtdePcl->SomenteNumero = true;
    edQtdePcl->BloqueiaVirgula = true;
    edBase = new TData(corpo);
    edBase->setObjectName(QStringLiteral("edBase"));
    cbTxAdesao = new TZNCombo(corpo);
    cbTxAdesao->setObjectName(QStringLiteral("cbTxAdesao"));
    cbTxAdesao->addItems({QStringLiteral("NÃO"), QStringLiteral("SIM")});
    edVlrTxAdesao = new TZNEdit(corpo);
    edVlrTxAdesao->setObjectName(QStringLiteral("edVlrTxAdesao"));
    edVlrTxAdesao->SomenteNumero = true;
    edVlrTxAdesao->FormataDec = true;
    edVlrTxAdesao->QtdeCasaDec = 2;
    edVlrTxAdesao->AceitaVazio = true;
    Label8 = new QLabel(corpo);
    lbVlrTaxa = new QLabel(QStringLiteral("Vlr.Taxa"), corpo);
    auto *lbTaxa = new QLabel(QStringLiteral("Taxa"), corpo);
    btGravar->setText(QStringLiteral("Gerar"));
    btCancelar->setText(QStringLiteral("Sair"));

    const TInfoEmp &emp = sessao().InfoEmp;
    // With no fee configured the combo is disabled at its first item, NÃO, so the request goes out
    // with taxaAdesao false.
    if (emp.Emp_VlrTxAdesao.isZero()) {
        lbTaxa->setEnabled(false);
        cbTxAdesao->setEnabled(false);
        Label8->setText(QStringLiteral("Taxa de adesão não configurada."));
    } else {
        Label8->setText(QStringLiteral("O valor da taxa de adesão é de ") + emp.Emp_VlrTxAdesao.toBr());
        edVlrTxAdesao->setText(emp.Emp_VlrTxAdesao.toBr());
    }
    // Whether the amount can be edited depends on a separate company setting, not on the choice in
    // the combo.
    edVlrTxAdesao->setEnabled(emp.Emp_AlteraTxAdesao != 0);
    lbVlrTaxa->setEnabled(emp.Emp_AlteraTxAdesao != 0);
    if (m_membro) {
        edQtdePcl->setText(QString::number(m_membro->qtdeParcelas));
        edBase->setText(formataData(m_membro->vencimento));
    }

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Gerar"), edQtdePcl);
    form->addRow(QStringLiteral("Data do primeiro vencimento"), edBase);
    form->addRow(lbTaxa, cbTxAdesao);
    form->addRow(lbVlrTaxa, edVlrTxAdesao);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(painel);
    layout->addLayout(form);
    layout->addWidget(Label8);
    layout->addStretch();

    connect(edQtdePcl, &QLineEdit::editingFinished, this, &TFrmGerarParcela::edQtdePclExit);
    connect(edVlrTxAdesao, &QLineEdit::editingFinished, this, &TFrmGerarParcela::edQtdePclExit);
    connect(edQtdePcl, &QLineEdit::textChanged, this, &TFrmGerarParcela::habilitaGerar);
    connect(edBase, &QLineEdit::textChanged, this, &TFrmGerarParcela::habilitaGerar);
    connect(edBase, &QLineEdit::editingFinished, this, &TFrmGerarParcela::edBaseExit);
    // Index 1 is SIM; the bold label marks that the amount will be charged.
    connect(cbTxAdesao, &QComboBox::currentIndexChanged, this, [this](int i) {
        QFont f = lbVlrTaxa->font();
        f.setBold(i == 1);
        lbVlrTaxa->setFont(f);
        habilitaGerar();
    });
    connect(btGravar, &QPushButton::clicked, this, &TFrmGerarParcela::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The starting values were set before the signals were connected, so the button state has to
    // be worked out once here.
    habilitaGerar();
}

void TFrmGerarParcela::habilitaGerar()
{
    // toInt gives 0 for empty or non-numeric text, so those disable the button just as 0 or a
    // negative number does. For example, 12 with a valid date enables it, and 12 with an
    // incomplete date does not.
    btGravar->setEnabled(m_membro && edQtdePcl->text().toInt() > 0 && edBase->data().isValid());
}

void TFrmGerarParcela::edQtdePclExit()
{
    bool ok = false;
    const int n = edQtdePcl->text().trimmed().toInt(&ok);
    // Only text that is not an integer is replaced by 1. A 0 parses, so it brings no message, but
    // habilitaGerar disables the button. 100 passes quietly and 101 brings the limit message.
    if (!ok) {
        Mensagem(QStringLiteral("Erro ao colocar qtde de parcelas, verifique a qtde."), MsgInformacao);
        edQtdePcl->setText(QStringLiteral("1"));
        edQtdePcl->setFocus();
    } else if (n > 100) {
        Mensagem(QStringLiteral("Você gerou mais do que 100 parcelas, excedendo o limite."), MsgInformacao);
        edQtdePcl->setFocus();
    }
    habilitaGerar();
}

void TFrmGerarParcela::edBaseExit()
{
    const QDate d = edBase->data();
    habilitaGerar();
    // Only the year is compared: on 30 December a first due date in January already counts as
    // another year and asks. An invalid date is left to habilitaGerar, without a message.
    if (!d.isValid() || d.year() == QDate::currentDate().year()) return;
    const QString pergunta = d.year() > QDate::currentDate().year()
                                 ? QStringLiteral("O ano da data é maior do que o ano atual, prossegue ?")
                                 : QStringLiteral("O ano da data é menor do que o ano atual, prossegue ?");
    // A refusal skips the authentication, since the second test runs only after a yes. Either
    // failure sends the focus back to the date.
    if (!Pergunta(pergunta) || !AutenticaUsuario(this, true, false)) edBase->setFocus();
}

void TFrmGerarParcela::btGravarClick()
{
    // The order matters: the member test protects the dereference of m_membro below, and the field
    // values are checked before the user is asked to confirm.
    if (!m_membro || !ConfereValores(this) || !Pergunta(QStringLiteral("Confirma geração de parcelas ?"))) return;
    PedidoGeracao p;
    p.quantidade = edQtdePcl->text().toInt();
    p.base = edBase->data();
    p.taxaAdesao = cbTxAdesao->currentIndex() == 1;
    p.valorTaxa = LeValor(edVlrTxAdesao);
    btGravar->setEnabled(false);
    const Desfecho d = GeraParcelasManual(Dm(), *m_membro, p, objectName());
    Apresenta(d, this);
    if (d.ok()) {
        accept();
        return;
    }
    // After a failure the button state is worked out again from the fields, which keep what was
    // typed for another attempt.
    habilitaGerar();
}

}  // namespace velkor
