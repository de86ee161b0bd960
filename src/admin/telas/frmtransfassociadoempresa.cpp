/*
 * Moves one member to another company in two stages. Leaving the contract edit looks the member up
 * and keeps the result in m_associado, which the start button then relies on instead of reading
 * the edit again. The start button checks the target, asks for confirmation and runs the transfer,
 * while a progress callback turns the step labels green. After a success the form is emptied for
 * the next member.
 */
#include "admin/telas/frmtransfassociadoempresa.h"

#include "core/shell/aguarde.h"
#include "core/components/znedit.h"
#include "core/forms/apresenta.h"
#include "core/shell/aparencia.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/consultaf2.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmTransfAssociadoEmpresa::TFrmTransfAssociadoEmpresa(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmTransfAssociadoEmpresa"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    resize(560, 300);
    auto *painel = CriaPainelTitulo(corpo, QStringLiteral("Transfência de associados entre empresas"));

    auto *contrato = new TZNEdit(corpo);
    contrato->setObjectName(QStringLiteral("edAssociado"));
    contrato->SomenteNumero = true;
    contrato->BloqueiaVirgula = true;
    contrato->setMaxLength(9);
    DefineTag(contrato, 1);
    edAssociado = contrato;
    btConAssociado = new QPushButton(QStringLiteral("..."), corpo);
    btConAssociado->setObjectName(QStringLiteral("btConAssociado"));
    btConAssociado->setAutoDefault(false);
    // A click on the button leaves the focus in the contract edit, so the click alone does not
    // fire editingFinished and run the lookup too early.
    btConAssociado->setFocusPolicy(Qt::NoFocus);
    contrato->btConsulta = btConAssociado;  // F2 in the contract opens the member lookup
    connect(btConAssociado, &QPushButton::clicked, this, [this] { ConsultaF2(8, edAssociado); });
    edAssociadoDesc = new QLineEdit(corpo);
    edAssociadoDesc->setObjectName(QStringLiteral("edAssociadoDesc"));
    SomenteLeitura(edAssociadoDesc);
    edEmpresa = new QLineEdit(corpo);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    SomenteLeitura(edEmpresa);
    cbTransferir = new TZNCombo(corpo);
    cbTransferir->setObjectName(QStringLiteral("cbTransferir"));
    CarregaEmpresas(cbTransferir);
    lbPasso1 = new QLabel(QStringLiteral("> Transferindo cadastro do associado . . ."), corpo);
    lbPasso2 = new QLabel(QStringLiteral("> Transferindo mensalidades pendentes para a nova empresa . . ."), corpo);
    BotoesIniciarSair();
    // Aliases of the base dialog's own buttons, so enabling or connecting btIniciar acts on
    // btGravar itself.
    btIniciar = btGravar;
    btSair = btCancelar;

    auto *form = new QFormLayout;
    auto *linha = new QHBoxLayout;
    linha->addWidget(edAssociado, 1);
    linha->addWidget(btConAssociado);
    linha->addWidget(edAssociadoDesc, 3);
    form->addRow(QStringLiteral("Associado"), linha);
    form->addRow(QStringLiteral("Empresa"), edEmpresa);
    form->addRow(QStringLiteral("Transferir"), cbTransferir);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(painel);
    layout->addLayout(form);
    layout->addWidget(lbPasso1);
    layout->addWidget(lbPasso2);
    layout->addStretch();

    connect(edAssociado, &QLineEdit::editingFinished, this, &TFrmTransfAssociadoEmpresa::edAssociadoExit);
    connect(btIniciar, &QPushButton::clicked, this, &TFrmTransfAssociadoEmpresa::btIniciarClick);
}

void TFrmTransfAssociadoEmpresa::edAssociadoExit()
{
    // Forget the previous member before anything can return: an emptied edit or an unknown
    // contract must not leave an earlier member ready to be transferred.
    m_associado.reset();
    edAssociadoDesc->clear();
    edEmpresa->clear();
    if (edAssociado->text().trimmed().isEmpty()) return;
    m_associado = BuscaAssociadoTransferencia(Dm(), edAssociado->text().toLongLong());
    if (!m_associado) {
        Mensagem(QStringLiteral("Associado não encontrado."), MsgInformacao);
        return;
    }
    edAssociadoDesc->setText(m_associado->nome);
    edEmpresa->setText(m_associado->nomeEmpresa);
}

void TFrmTransfAssociadoEmpresa::btIniciarClick()
{
    // Blocks a second start while this one runs. Each return below goes through fim, which enables
    // the button again; a new early return must do the same.
    btIniciar->setEnabled(false);
    const auto fim = [this] { btIniciar->setEnabled(true); };
    const int indice = cbTransferir->currentIndex();
    // Vetor holds the company code at the same position as the combo's item: with index 2 chosen,
    // the code is Vetor.at(2). With no selection the code is 0, and the check on indice below
    // reports the missing field.
    const int nova = indice >= 0 && indice < cbTransferir->Vetor.size() ? cbTransferir->Vetor.at(indice).toInt() : 0;
    // Can only be compared once a member was found; without one, the list of missing fields below
    // gives the answer instead.
    if (m_associado && nova == m_associado->empresa) {
        Mensagem(QStringLiteral("Selecione uma empresa diferente para transferir o associado."), MsgInformacao);
        cbTransferir->setFocus();
        return fim();
    }
    QStringList faltam;
    if (!m_associado) faltam << QStringLiteral("Associado");
    if (indice < 0) faltam << QStringLiteral("Transferir");
    if (!faltam.isEmpty()) {
        Apresenta(Desfecho::faltam(faltam), this);
        return fim();
    }
    const QString nomeNova = cbTransferir->currentText();
    if (!Pergunta(QStringLiteral("Confirma transferir o associado ") + m_associado->nome + u'\n' +
                  QStringLiteral("Vinculado a empresa ") + m_associado->nomeEmpresa + u'\n' + QStringLiteral("Para ") +
                  nomeNova + QStringLiteral(" ?")))
        return fim();

    Progresso p;
    p.fase = [this](const QString &t) {
        // The stage is recognised by its text: a report equal to lbPasso1's caption marks the
        // first label and any other text marks the second. The captions therefore take part in the
        // matching and are not mere display.
        QLabel *passo = t == lbPasso1->text() ? lbPasso1 : lbPasso2;
        passo->setStyleSheet(QStringLiteral("color: green"));
        DeixaPintar();
    };
    // Dereferencing is valid here because an empty m_associado has already returned through the
    // missing fields check.
    const ResultadoManutencao r = TransfereAssociadoEmpresa(Dm(), *m_associado, nova, nomeNova, objectName(), p);
    if (r.ok) {
        Mensagem(r.mensagem, MsgInformacao);
        limpa();
        edAssociado->setFocus();
    } else {
        // A refused transfer keeps the member and the fields, so the user can try again without
        // typing the contract.
        Mensagem(r.mensagem, MsgErro);
    }
    fim();
}

// Leaves cbTransferir as it is, so several members can be sent to the same company in a row.
// Resetting m_associado with the edits keeps the stored member and the screen in step.
void TFrmTransfAssociadoEmpresa::limpa()
{
    m_associado.reset();
    edAssociado->clear();
    edAssociadoDesc->clear();
    edEmpresa->clear();
    lbPasso1->setStyleSheet(QString());
    lbPasso2->setStyleSheet(QString());
}

}  // namespace velkor
