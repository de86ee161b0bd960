/*
 * Matches the lines of a bank statement file against the movements of one account and shows the
 * state of each line in a grid. Reading a file fills m_extrato and m_vinculos; the conciliation
 * and the two context menu actions go through the finance functions and then redraw the grid from
 * what those return. Grid row i, statement line i and m_vinculos[i] belong together, so the three
 * must keep the same order.
 */
#include "finance/telas/frmconciliacaobancaria.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "finance/telas/janelascaixa.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int AguardeExtrato = 53;
// Colunas stands last so that its value is the number of columns, 6: it sizes the cell array and
// bounds the loop in mostraLinhas. The order must match the titles and widths given to CriaGrade.
enum Coluna { ColData, ColDocumento, ColDescricao, ColValor, ColSituacao, ColLancamento, Colunas };
}  // namespace

// Kept in a replaceable function so that CadastrarVinculo can run without a modal dialog.
std::function<int(QWidget *, const QStringList &)> TFrmConciliacaoBancaria::EscolheLancamento =
    [](QWidget *dono, const QStringList &opcoes) {
        bool ok = false;
        // The list is not editable (the false argument), so the text that comes back is one of the
        // options and indexOf finds its position.
        const QString escolhido = QInputDialog::getItem(dono, QStringLiteral("Cadastrar vinculo"),
                                                        QStringLiteral("Lançamento da conta:"), opcoes, 0, false, &ok);
        return ok ? int(opcoes.indexOf(escolhido)) : -1;
    };

TFrmConciliacaoBancaria::TFrmConciliacaoBancaria(QWidget *owner) : TFrmAuxPadrao(owner)
{
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("FrmConciliacaoBancaria"), QStringLiteral("Conciliação bancária"));
    auto *linha = new QHBoxLayout;
    l->addLayout(linha);
    cbConta = new TZNCombo(corpo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    linha->addWidget(CriaRotulo(corpo, QStringLiteral("Conta "), cbConta, false));
    linha->addWidget(cbConta, 1);
    auto *linhaArq = new QHBoxLayout;
    l->addLayout(linhaArq);
    edArquivo = new QLineEdit(corpo);
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    edArquivo->setReadOnly(true);
    QFont negrito = edArquivo->font();
    negrito.setBold(true);
    edArquivo->setFont(negrito);
    btLocalizar = new QToolButton(corpo);
    btLocalizar->setObjectName(QStringLiteral("btLocalizar"));
    btLocalizar->setText(QStringLiteral("..."));
    btLocalizar->setToolTip(QStringLiteral("Localizar arquivo bancário."));
    linhaArq->addWidget(CriaRotulo(corpo, QStringLiteral("Arquivo"), edArquivo, false));
    linhaArq->addWidget(edArquivo, 1);
    linhaArq->addWidget(btLocalizar);

    stExtrato = CriaGrade(corpo, QStringLiteral("stExtrato"),
                          {QStringLiteral("Data"), QStringLiteral("Doc."), QStringLiteral("Descrição"),
                           QStringLiteral("Valor"), QStringLiteral("Situação"), QStringLiteral("Lançamento")},
                          {-1, 154, 431, 108, -1, 300});
    l->addWidget(stExtrato, 1);
    auto *vinculo = new QAction(QStringLiteral("Cadastrar vinculo"), stExtrato);
    // With ActionsContextMenu, Qt builds the right-click menu from the actions added to the grid,
    // so addAction is all a new entry needs to appear.
    stExtrato->setContextMenuPolicy(Qt::ActionsContextMenu);
    stExtrato->addAction(vinculo);
    connect(vinculo, &QAction::triggered, this, &TFrmConciliacaoBancaria::CadastrarVinculo);
    auto *exclui = new QAction(QStringLiteral("Excluir vínculo"), stExtrato);
    stExtrato->addAction(exclui);
    connect(exclui, &QAction::triggered, this, &TFrmConciliacaoBancaria::ExcluirVinculo);

    // The base form's two buttons are reused under local names, not created again: btConciliar and
    // btGravar are the same object, and so are btSair and btCancelar.
    btConciliar = btGravar;
    btSair = btCancelar;
    btConciliar->setText(QStringLiteral("Conciliar"));
    btConciliar->setToolTip(QStringLiteral("Iniciar conciliação bancária."));
    btSair->setText(QStringLiteral("Cancelar"));
    btSair->setToolTip(QStringLiteral("Cancelar conciliação bancária."));
    connect(btLocalizar, &QToolButton::clicked, this, &TFrmConciliacaoBancaria::btLocalizarClick);
    connect(btConciliar, &QPushButton::clicked, this, &TFrmConciliacaoBancaria::btConciliarClick);
    connect(btSair, &QPushButton::clicked, this, &TFrmConciliacaoBancaria::btSairClick);

    CarregaContas(cbConta, QStringLiteral("T"), QStringLiteral("N"), 1, false);
    // With no accounts loaded the combo has no current item, and contaEscolhida answers 0.
    if (cbConta->count() > 0) cbConta->setCurrentIndex(0);
}

void TFrmConciliacaoBancaria::btLocalizarClick()
{
    // The dialog opens in the folder of the file already in the field.
    const QString escolhido = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo de retorno"),
                                                           QFileInfo(edArquivo->text()).path(),
                                                           QStringLiteral("Conciliação bancária (*.OFC *.ofc)"));
    if (!escolhido.isEmpty()) edArquivo->setText(escolhido);
    // A cancelled dialog reads the file in the field again.
    if (!edArquivo->text().isEmpty()) CarregaArquivo(edArquivo->text());
}

// Reads under the wait window, then looks up the stored links, and only with that window closed
// redraws the grid and shows a message. A missing file, a Process() that returns false and an
// ErroOFC all end up as text in erro, so there is a single place that reports failure.
bool TFrmConciliacaoBancaria::CarregaArquivo(const QString &caminho)
{
    edArquivo->setText(caminho);
    // Nothing of an earlier file stays behind a file that cannot be read.
    m_extrato = {};
    m_vinculos.clear();
    QString erro;
    {
        // The destructor closes the wait window on every way out of the block, even for an
        // exception other than ErroOFC, and before the messages further down are shown.
        struct Fecha {
            ~Fecha() { FechaAguarde(); }
        } fecha;
        MostraAguarde(AguardeExtrato);
        m_leitor.OFCFile = caminho;
        try {
            if (!QFileInfo::exists(caminho))
                erro = OFCArquivoNaoEncontrado.arg(caminho);
            else if (!m_leitor.Process())
                erro = OFCSemCabecalho;
            else
                m_extrato = {m_leitor.AccountID, m_leitor.Itens()};
        } catch (const ErroOFC &e) {
            // m_extrato is assigned only after Process() succeeds, so at this point it is still
            // the empty statement set above.
            erro = e.mensagem();
        }
    }
    // A line linked before (by hand, by an earlier pass, on any account) shows its movement.
    if (!m_extrato.linhas.empty()) m_vinculos = VinculosDoExtrato(Dm(), m_extrato);
    // Runs on failure too, so the grid is already empty when the error message opens.
    mostraLinhas();
    if (!erro.isEmpty()) {
        Mensagem(erro, MsgErro);
        return false;
    }
    // A file that was read but has no lines gets a notice, not an error, and still returns false.
    if (m_extrato.linhas.empty()) Mensagem(QStringLiteral("O extrato não tem lançamentos."), MsgInformacao);
    return !m_extrato.linhas.empty();
}

void TFrmConciliacaoBancaria::mostraLinhas()
{
    const auto &linhas = m_extrato.linhas;
    // Taken before setRowCount(0), which loses the current row, and put back at the end if that
    // row still exists. Row 7 stays current when 10 lines are redrawn, but is not restored when a
    // new file has only 5.
    const int atual = stExtrato->currentRow();
    stExtrato->setRowCount(0);
    stExtrato->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const TOFCItem &it = linhas[size_t(i)];
        // A line with no entry in m_vinculos shows as pending with no movement, so a shorter
        // vector never causes a read past its end.
        const VinculoExtrato v = size_t(i) < m_vinculos.size()
                                     ? m_vinculos[size_t(i)]
                                     : VinculoExtrato{SituacaoLinhaExtrato::Pendente, 0, {}};
        // The values follow the order of the Coluna enum; moving a column means changing both.
        const QString celulas[Colunas] = {formataData(it.MovDate), it.Document, it.Desc, it.Value.toBr(),
                                          TextoSituacaoExtrato(v.situacao), v.lancamento};
        for (int c = 0; c < Colunas; ++c) stExtrato->setItem(i, c, CelulaGrade(celulas[c], c == ColValor));
    }
    if (atual >= 0 && atual < stExtrato->rowCount()) stExtrato->setCurrentCell(atual, 0);
}

// The result replaces m_vinculos only when the run is accepted, so a refusal leaves the grid as it
// was. The grid is redrawn before Apresenta, which reports both outcomes.
void TFrmConciliacaoBancaria::btConciliarClick()
{
    if (!Pergunta(QStringLiteral("Confirma conciliação bancária ?"), QStringLiteral("Confirmação"))) return;
    ResultadoConciliacaoExtrato r;
    const Desfecho d = ConciliaExtrato(Dm(), contaEscolhida(), m_extrato, &r);
    if (d.ok()) {
        m_vinculos = r.vinculos;
        mostraLinhas();
    }
    Apresenta(d, this);
}

// Vetor is read in parallel with the combo's items: position i holds, as text, the code of item i.
// The answer 0 stands for no account, and also results from text that is not a number.
qint64 TFrmConciliacaoBancaria::contaEscolhida() const
{
    const int i = cbConta->currentIndex();
    return i >= 0 && i < cbConta->Vetor.size() ? cbConta->Vetor.at(i).toLongLong() : 0;
}

// Asks the user only after four checks pass: a valid row, a line not yet linked, an account
// accepted for this statement and at least one candidate. The choice is then stored, and only that
// line's entry is updated.
void TFrmConciliacaoBancaria::CadastrarVinculo()
{
    const int linha = stExtrato->currentRow();
    if (linha < 0 || linha >= int(m_extrato.linhas.size())) return;
    if (size_t(linha) < m_vinculos.size() && m_vinculos[size_t(linha)].situacao == SituacaoLinhaExtrato::Vinculada) {
        Mensagem(LinhaJaVinculada, MsgInformacao);
        return;
    }
    const TOFCItem &item = m_extrato.linhas[size_t(linha)];
    const qint64 conta = contaEscolhida();
    // Comes before the search for candidates, so an account refused for this statement never has
    // its movements offered.
    if (const Desfecho d = ConfereContaExtrato(Dm(), conta, m_extrato); !d.ok()) {
        Apresenta(d, this);
        return;
    }
    const auto candidatos = CandidatosLinhaExtrato(Dm(), conta, item);
    if (candidatos.empty()) {
        Mensagem(LinhaSemCandidato, MsgInformacao);
        return;
    }
    // Filled in the order of candidatos, because the index that comes back is used directly on
    // that vector. simplified() turns line breaks and runs of spaces in the history into single
    // spaces, keeping each option on one line.
    QStringList opcoes;
    for (const MovimentoAberto &m : candidatos)
        opcoes << QStringLiteral("%1  %2  %3  %4")
                      .arg(formataData(m.vencimento), m.valorComSinal.toBr(), m.cheque, m.historico.simplified());
    const int escolhido = EscolheLancamento(this, opcoes);
    // The function behind EscolheLancamento can be replaced, so its answer is checked at both ends
    // before it is used as an index.
    if (escolhido < 0 || escolhido >= int(candidatos.size())) return;
    VinculoExtrato feito;
    const Desfecho d =
        VinculaLinhaExtrato(Dm(), conta, m_extrato, size_t(linha), candidatos[size_t(escolhido)].codigo, &feito);
    if (d.ok()) mostraVinculo(size_t(linha), feito);
    Apresenta(d, this);
}

// Needs a line that is currently linked, the reverse of CadastrarVinculo, and asks for
// confirmation naming the movement about to be released.
void TFrmConciliacaoBancaria::ExcluirVinculo()
{
    const int linha = stExtrato->currentRow();
    if (linha < 0 || linha >= int(m_extrato.linhas.size())) return;
    if (size_t(linha) >= m_vinculos.size() || m_vinculos[size_t(linha)].situacao != SituacaoLinhaExtrato::Vinculada) {
        Mensagem(LinhaNaoVinculada, MsgInformacao);
        return;
    }
    if (!Pergunta(ConfirmaExcluirVinculo.arg(m_vinculos[size_t(linha)].lancamento), QStringLiteral("Confirmação")))
        return;
    VinculoExtrato livre;
    // The link is identified by statement and line alone; the account picked in the combo plays no
    // part.
    const Desfecho d = ExcluiVinculoExtrato(Dm(), m_extrato, size_t(linha), &livre);
    // Refused, the line's link was undone elsewhere: it shows as it is now.
    mostraVinculo(size_t(linha), d.ok() ? livre : VinculosDoExtrato(Dm(), m_extrato)[size_t(linha)]);
    Apresenta(d, this);
}

// Callers must pass a row below the number of statement lines. Missing entries are first filled in
// as pending, so the assignment has a place to go: with 10 lines and an empty vector, row 3 gives
// 10 entries, of which only entry 3 takes v.
void TFrmConciliacaoBancaria::mostraVinculo(size_t linha, const VinculoExtrato &v)
{
    if (m_vinculos.size() < m_extrato.linhas.size())
        m_vinculos.resize(m_extrato.linhas.size(), VinculoExtrato{SituacaoLinhaExtrato::Pendente, 0, {}});
    m_vinculos[linha] = v;
    mostraLinhas();
}

void TFrmConciliacaoBancaria::btSairClick()
{
    if (Pergunta(QStringLiteral("Deseja sair da conciliação bancária ?"), QStringLiteral("Confirmação"))) reject();
}

}  // namespace velkor
