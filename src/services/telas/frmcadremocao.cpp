/*
 * Records the removal of a member or one of his dependants and offers to print it. Choosing the
 * member in edAssociadoExit() loads his data, the people who can be removed and a proposed due
 * date, and keeps the numbers the save needs in m_membro, m_cobrador and m_empresa.
 * btGravarClick() checks the screen, gathers it into a DadosRemocao and saves it; the form closes
 * only after a successful save. Those three numbers come solely from the member step, so it has to
 * succeed before a save makes sense.
 */
#include "services/telas/frmcadremocao.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "members/parcelas.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/frmavisoassociado.h"
#include "services/remocoes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int AguardeIncluindo = 59;
constexpr int DocumentoRemocao = 4;

// Differs from the shared SomenteLeitura() only in the first letter: this one creates a named line
// edit and then passes it to the other to be closed for typing.
QLineEdit *somenteLeitura(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    SomenteLeitura(e);
    return e;
}
}  // namespace

// Lays out the form, connects the handlers and then sets the proposals. The form has no loading
// step, so date, time and value get their starting contents here.
TFrmCadRemocao::TFrmCadRemocao(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadRemocao"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(700, 600);
    auto *raiz = new QVBoxLayout(corpo);
    pnTopo = new QWidget(corpo);
    pnTopo->setObjectName(QStringLiteral("pnTopoCaption"));
    pnTopo->setAutoFillBackground(true);
    auto *topo = new QHBoxLayout(pnTopo);
    lbTitulo = new QLabel(QStringLiteral("Remoção"), pnTopo);
    lbTitulo->setObjectName(QStringLiteral("lbTopoCaption"));
    topo->addWidget(lbTitulo);
    raiz->addWidget(pnTopo);

    auto *campos = new QWidget(corpo);
    auto *g = new QGridLayout(campos);
    edData = CriaData(campos, QStringLiteral("edData"));
    edHora = new TZNHora(campos);
    edHora->setObjectName(QStringLiteral("edHora"));
    edAssociado = new TCampoConsulta(campos, QStringLiteral("edAssociado"), QStringLiteral("Associado"), 8);
    edAssociado->btConsulta->setToolTip(QStringLiteral("Consulta associado."));
    g->addWidget(CriaRotulo(campos, QStringLiteral("Data"), edData), 0, 0);
    g->addWidget(edData, 0, 1);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Hora"), edHora), 0, 2);
    g->addWidget(edHora, 0, 3);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Associado"), edAssociado->edCodigo), 1, 0);
    g->addWidget(edAssociado, 1, 1, 1, 3);

    auto *titular = new QGroupBox(QStringLiteral("Informações do Titular"), campos);
    auto *gt = new QGridLayout(titular);
    edContrato = somenteLeitura(titular, QStringLiteral("edContrato"));
    edTitular = somenteLeitura(titular, QStringLiteral("edTitular"));
    edEnderecoTitular = somenteLeitura(titular, QStringLiteral("edEnderecoTitular"));
    edCidade = somenteLeitura(titular, QStringLiteral("edCidade"));
    edCpf = somenteLeitura(titular, QStringLiteral("edCpf"));
    edRg = somenteLeitura(titular, QStringLiteral("edRg"));
    LinhaNaGrade(gt, 0, {{"Contrato", edContrato}, {"Titular", edTitular, 3}});
    LinhaNaGrade(gt, 1, {{"Endereço", edEnderecoTitular, 3}, {"Cidade", edCidade}});
    LinhaNaGrade(gt, 2, {{"CPF", edCpf}, {"RG", edRg}});
    g->addWidget(titular, 2, 0, 1, 4);

    cbRemovido = new TZNCombo(campos);
    cbRemovido->setObjectName(QStringLiteral("cbRemovido"));
    edEndereco = CriaEdit(campos, QStringLiteral("edEndereco"), 500, true);
    edDestino = CriaEdit(campos, QStringLiteral("edDestino"), 500, true);
    edDiaVencimento = somenteLeitura(campos, QStringLiteral("edDiaVencimento"));
    edVencimento = CriaData(campos, QStringLiteral("edVencimento"));
    edValor = CriaEditDecimal(campos, QStringLiteral("edValor"));
    // The two masks differ by one digit after the area code: eight for the phone, nine for the
    // mobile. btGravarClick() reads both through TextoDigitado() instead of text(), which would
    // bring the mask's own characters along.
    edFone = CriaEditMascara(campos, QStringLiteral("edFone"), QStringLiteral("(99) 9999-9999"));
    edCelular = CriaEditMascara(campos, QStringLiteral("edCelular"), QStringLiteral("(99) 99999-9999"));
    mmObs = new TMemoFormatado(campos);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    // Rows 0 to 2 are taken by date, member and holder box. The counter is captured by reference
    // and moves on with the last field of a row: Removido gets row 3, Endereço 4, Destino 5, and
    // the two due date fields share row 6.
    int linha = 3;
    const auto adiciona = [&](const QString &rotulo, QWidget *campo, bool obrigatorio) {
        g->addWidget(CriaRotulo(campos, rotulo, campo, obrigatorio), linha, 0);
        g->addWidget(campo, linha++, 1, 1, 3);
    };
    adiciona(QStringLiteral("Removido"), cbRemovido, false);
    adiciona(QStringLiteral("Endereço"), edEndereco, true);
    adiciona(QStringLiteral("Destino"), edDestino, true);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Dia do Vencimento"), edDiaVencimento, false), linha, 0);
    g->addWidget(edDiaVencimento, linha, 1);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Vencimento"), edVencimento), linha, 2);
    g->addWidget(edVencimento, linha++, 3);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Valor"), edValor), linha, 0);
    g->addWidget(edValor, linha++, 1);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Fone "), edFone, false), linha, 0);
    g->addWidget(edFone, linha, 1);
    g->addWidget(CriaRotulo(campos, QStringLiteral("Celular"), edCelular, false), linha, 2);
    g->addWidget(edCelular, linha++, 3);
    adiciona(QStringLiteral("Obs"), mmObs, false);
    raiz->addWidget(campos, 1);

    // Hidden but still connected to reject(), so the button keeps its role without being shown.
    btCancelar->hide();
    DefineTeclas(btGravar, btCancelar, true);
    connect(btGravar, &QPushButton::clicked, this, [this] { btGravarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(edAssociado, &TCampoConsulta::conferido, this, [this](bool achou) { edAssociadoExit(achou); });
    FormataPainelTopo(pnTopo, lbTitulo);

    MostraData(edData, QDate::currentDate());
    edHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
    // Only a proposal from the company's settings; the save reads whatever the field holds by
    // then.
    edValor->setText(sessao().InfoEmp.Emp_VlrRemocao.toBr());
}

// Forgets the member but leaves the address, the due date and the other entry fields alone. The
// three numbers go back to 0 along with the screen, so no part of the previous member remains for
// the save.
void TFrmCadRemocao::limpaTitular()
{
    m_membro = 0;
    m_cobrador = 0;
    m_empresa = 0;
    for (QLineEdit *e : {edContrato, edTitular, edEnderecoTitular, edCidade, edCpf, edRg, edDiaVencimento}) e->clear();
    cbRemovido->clearCombo();
}

// Runs each time the member field has been checked. The old holder is cleared first, even when
// nothing was found, and a found member brings his address and due date proposals into the fields
// again.
void TFrmCadRemocao::edAssociadoExit(bool achou)
{
    limpaTitular();
    if (!achou) return;
    const auto m = CarregaMembroRemocao(Dm(), edAssociado->codigo());
    // The lookup may know the code while the removal data cannot be loaded. The description is
    // then cleared too, so that no name stands beside a member who was not taken over.
    if (!m) {
        edAssociado->edDescricao->clear();
        AvisaAssociadoNaoEncontrado(edAssociado->edCodigo);
        return;
    }
    m_membro = m->codigo;
    m_cobrador = m->cobrador;
    m_empresa = m->empresa;
    edContrato->setText(QString::number(m->contrato));
    edTitular->setText(m->nome);
    edAssociado->edDescricao->setText(m->nome);
    edEnderecoTitular->setText(m->endereco);
    edCidade->setText(m->cidade);
    edCpf->setText(m->cpf);
    edRg->setText(m->rg);
    edEndereco->setText(EnderecoProposto(*m));
    // Name and dependant number are appended in the same step, because the save uses the combo's
    // index to read Vetor. Adding to only one of them would assign the removal to somebody else.
    for (const PessoaRemovivel &p : RemoviveisDoMembro(Dm(), m_membro)) {
        cbRemovido->addItem(p.nome);
        cbRemovido->Vetor << QString::number(p.dependente);
    }
    cbRemovido->setCurrentIndex(0);
    const QDate hoje = QDate::currentDate();
    // A billing day that yields no valid date leaves the day field empty, tells the user and
    // proposes today: on 10 June the due date starts as 10 June, ready to be changed.
    const QDate vencimento = ProximoVencimentoNoDia(m->diaCobranca, hoje);
    if (vencimento.isValid()) {
        edDiaVencimento->setText(TextoDia(m->diaCobranca));
        MostraData(edVencimento, vencimento);
    } else {
        Mensagem(SemVencimentoRemocao, MsgInformacao);
        MostraData(edVencimento, hoje);
    }
    if (VerificaSituacaoAssociado(this, m_membro)) {
        edAssociado->edDescricao->clear();
        edAssociado->edCodigo->setFocus();
    }
}

// The checks come first because LeValorConferido() below expects a value already accepted. The
// values are tested only when no required field is missing, so the user deals with one problem at
// a time.
void TFrmCadRemocao::btGravarClick()
{
    if (VerificaObrigatorios(this) || !ConfereValores(this)) return;
    btGravar->setEnabled(false);
    // Switches the button on again on each way out, including the return after a failed save,
    // while the disabled state keeps a second click from saving twice.
    const auto fim = qScopeGuard([this] { btGravar->setEnabled(true); });
    DadosRemocao r;
    r.membro = m_membro;
    const int i = cbRemovido->currentIndex();
    // Vetor holds the dependant's number at the combo's index: entry 2 with "5" gives dependant 5.
    // Without a valid choice the number is 0.
    r.dependente = i >= 0 && i < cbRemovido->Vetor.size() ? cbRemovido->Vetor[i].toInt() : 0;
    r.removido = cbRemovido->currentText();
    r.cobrador = m_cobrador;
    r.empresaMembro = m_empresa;
    r.data = edData->data();
    r.hora = edHora->text().trimmed();
    r.endereco = edEndereco->text();
    r.destino = edDestino->text();
    r.vencimento = edVencimento->data();
    r.valor = LeValorConferido(edValor);
    r.obs = mmObs->toPlainText();
    r.fone = TextoDigitado(edFone);
    r.celular = TextoDigitado(edCelular);
    // The record is captured by reference and the save fills in its number, which the printing
    // below uses as the key. A copy in the lambda would leave r.numero unset.
    const Desfecho d = ComAguarde(AguardeIncluindo, [&] { return GravaRemocao(Dm(), r); });
    // A save that did not happen keeps the screen and what was typed: there is no voucher to print.
    if (!Apresenta(d, this)) return;
    // The answer decides only about the printing; the form closes with accept() either way, as the
    // removal is already saved. Member, kind of document and removal number together tell the
    // print form what to produce.
    if (Pergunta(QStringLiteral("Deseja imprimir a remoção ?"), QStringLiteral("Confirmação"))) {
        QVariantMap a;
        a.insert(QStringLiteral("pes_codigo"), r.membro);
        a.insert(QStringLiteral("documento"), DocumentoRemocao);
        a.insert(QStringLiteral("chave"), r.numero);
        ExecutaAcao(QStringLiteral("TFrmImpAssociado"), this, a);
    }
    accept();
}

}  // namespace velkor
