/*
 * Edits one payable or receivable title, with an optional split of its value over cost centres.
 * The editor owns one split dialog for its whole life and asks it for the sum of its lines: above
 * zero, the split rules, and AplicaRateio locks the single cost centre and the value. Carrega
 * fills the fields and keeps the loaded instalment in m_lido; titulo() lays the changed fields
 * over that copy, and Grava sends the result to be altered or included. AplicaRateio has to run
 * after anything that changes the split or the mode, or the fields show a stale state.
 */
#include "finance/telas/frmcadcontapagar.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "core/shell/teclado.h"
#include "finance/financeiro.h"
#include "members/telas/frmavisoassociado.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

// ---------------------------------------------------------------- split dialog

TFrmMultiploPlc::TFrmMultiploPlc(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmMultiploPlc"));
    setWindowTitle(QStringLiteral("Multiplos centro de custo."));
    resize(600, 380);
    auto *g = new QGridLayout(corpo);
    edCentroCusto = new TCampoConsulta(corpo, QStringLiteral("edCentroCusto"), QStringLiteral("CentroCusto"), 13);
    edValor = CriaEditDecimal(corpo, QStringLiteral("edValor"));
    btConfirmar = new QToolButton(corpo);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btConfirmar->setText(QStringLiteral("Confirmar"));
    btConfirmar->setToolTip(QStringLiteral("Confirmar inclusão de plano de contas."));
    btConfirmar->setEnabled(false);
    sgCentros = CriaGrade(corpo, QStringLiteral("sgCentros"),
                                    {QStringLiteral("Código"), QStringLiteral("Conta"), QStringLiteral("Valor")}, {60, 400, 60});
    lbTotal = new QLabel(corpo);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    RotuloNaGrade(g, 0, 0, QStringLiteral("C.Custos"), edCentroCusto, 3);
    RotuloNaGrade(g, 1, 0, QStringLiteral("Valor"), edValor);
    g->addWidget(btConfirmar, 1, 2);
    g->addWidget(sgCentros, 2, 0, 1, 4);
    g->addWidget(lbTotal, 3, 0, 1, 4, Qt::AlignRight);
    btGravar = AdicionaBotao(QStringLiteral("&Gravar"), QStringLiteral("btGravar"),
                             QStringLiteral("Confirmar multiplo centro de custos."));
    DefineTeclas(btGravar, btGravar, true);

    connect(btConfirmar, &QToolButton::clicked, this, &TFrmMultiploPlc::btConfirmarClick);
    connect(btGravar, &QPushButton::clicked, this, &QDialog::accept);
    // The description, not the code, is watched: it is the sign that the code was found, and it
    // changes both when a search fills it and when typing clears it.
    connect(edCentroCusto->edDescricao, &QLineEdit::textChanged, this, &TFrmMultiploPlc::habilitaConfirmar);
    connect(edValor, &QLineEdit::textChanged, this, &TFrmMultiploPlc::habilitaConfirmar);
    // A code being typed has no description yet.
    edCentroCusto->aoDigitar([this] { edCentroCusto->edDescricao->clear(); });
    connect(sgCentros, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { EditaLinha(linha); });
    // Gives the empty grid its blank row and the label its first total.
    atualiza();
}

void TFrmMultiploPlc::habilitaConfirmar()
{
    // The reading may be empty while the text is not yet a number, so it is tested before being
    // dereferenced.
    const auto valor = LeValor(edValor);
    btConfirmar->setEnabled(!edCentroCusto->edDescricao->text().isEmpty() && valor && *valor > Money());
}

void TFrmMultiploPlc::defineLinhas(const std::vector<RateioCentroCusto> &linhas)
{
    m_linhas = linhas;
    // The held index pointed into the former list and could name another line in the new one, or
    // none.
    m_edita = -1;
    atualiza();
}

// With lines of 100,00, 50,00 and 30,00 and the second one held, the result is 130,00; once it is
// confirmed or let go, 180,00 again.
Money TFrmMultiploPlc::sVlrTotal() const
{
    Money total;
    for (int i = 0; i < int(m_linhas.size()); ++i)
        if (i != m_edita) total += m_linhas[i].valor;
    return total;
}

void TFrmMultiploPlc::atualiza()
{
    // One row is kept even for an empty list. Its cells are blanked first, so deleting the last
    // line leaves no old text behind; the table owns its items and frees those replaced.
    sgCentros->setRowCount(std::max<int>(1, int(m_linhas.size())));
    for (int c = 0; c < 3; ++c) sgCentros->setItem(0, c, new QTableWidgetItem);
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const auto &l = m_linhas[i];
        sgCentros->setItem(i, 0, CelulaGrade(QString::number(l.centro)));
        sgCentros->setItem(i, 1, CelulaGrade(l.descricao));
        sgCentros->setItem(i, 2, CelulaGrade(l.valor.toBr(), true));
    }
    lbTotal->setText(QStringLiteral("Total : ") + sVlrTotal().toBr());
}

void TFrmMultiploPlc::btConfirmarClick()
{
    // Nothing is changed until code, description and value have all passed. The checks repeat
    // those of habilitaConfirmar because this method is public and can be called without the
    // button.
    if (!ConfereValor(edValor)) return;
    const qint64 centro = edCentroCusto->codigo();
    const Money valor = LeValorConferido(edValor);
    if (centro <= 0 || edCentroCusto->edDescricao->text().isEmpty() || valor <= Money()) return;
    const RateioCentroCusto linha{centro, edCentroCusto->edDescricao->text(), valor};
    // A centre appears once in the list at most when lines come through here. The held line is
    // searched too, so confirming it under its own centre simply finds and rewrites it.
    const auto mesmo = std::find_if(m_linhas.begin(), m_linhas.end(), [centro](const auto &l) { return l.centro == centro; });
    if (mesmo != m_linhas.end()) {
        *mesmo = linha;
        // The held line moved to a centre already listed: it goes away.
        if (m_edita >= 0 && m_edita != int(mesmo - m_linhas.begin())) m_linhas.erase(m_linhas.begin() + m_edita);
    } else if (m_edita >= 0 && m_edita < int(m_linhas.size())) {
        m_linhas[m_edita] = linha;
    } else {
        m_linhas.push_back(linha);
    }
    // Let go before atualiza, or the total would still skip this index.
    m_edita = -1;
    edCentroCusto->limpa();
    edValor->setText(QStringLiteral("0,00"));
    atualiza();
    edCentroCusto->edCodigo->setFocus();
}

void TFrmMultiploPlc::EditaLinha(int linha)
{
    // The blank row of an empty list can be double-clicked too: it is row 0 with no line behind
    // it, and stops here.
    if (linha < 0 || linha >= int(m_linhas.size())) return;
    m_edita = linha;
    const auto &l = m_linhas[linha];
    edCentroCusto->defineCodigo(l.centro);
    edValor->setText(l.valor.toBr());
    // The line stays in the grid while held; this redraw takes its value out of the total shown.
    atualiza();
    edValor->setFocus();
}

void TFrmMultiploPlc::ExcluiLinha(int linha)
{
    if (linha < 0 || linha >= int(m_linhas.size())) return;
    m_linhas.erase(m_linhas.begin() + linha);
    if (m_edita == linha)
        m_edita = -1;
    else if (m_edita > linha)
        --m_edita;
    atualiza();
}

bool TFrmMultiploPlc::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // With no current cell currentRow() is -1, which ExcluiLinha ignores. Delete pressed in the
    // other fields goes on to the base class and keeps its usual meaning.
    if (alvo == sgCentros && e->key() == Qt::Key_Delete) {
        ExcluiLinha(sgCentros->currentRow());
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

void TFrmMultiploPlc::done(int r)
{
    // Closing lets go of the held line: its value counts again.
    m_edita = -1;
    // m_linhas is not touched here, whatever the result code, so the next opening shows the same
    // lines. The fields are emptied so a half-typed line does not reappear with them.
    edCentroCusto->limpa();
    edValor->setText(QStringLiteral("0,00"));
    atualiza();
    TDialogoPadrao::done(r);
}

// ---------------------------------------------------------------- editor

TFrmCadContaPagar::TFrmCadContaPagar(QWidget *owner, int tipo, int parcela)
    : TFrmCadPadrao(owner), m_tipo(tipo), m_parcela(parcela)
{
    // Both kinds of title share this screen; the type changes the captions, the person search and
    // the check made on a found contract. The object name edFornecedor stays the same for both.
    const bool receber = tipo == financeiro::TituloReceber;
    setObjectName(QStringLiteral("FrmCadContaPagar"));
    setWindowTitle(receber ? QStringLiteral("Contas a receber") : QStringLiteral("Contas a pagar"));
    resize(700, 520);
    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget(abas);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *g = new QGridLayout(geral);

    edCodigo = CriaEdit(geral, QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    edParcela = CriaEditMascara(geral, QStringLiteral("edParcela"), QStringLiteral("99/99"));
    edParcela->setText(QStringLiteral("01/01"));
    edDocumento = CriaEdit(geral, QStringLiteral("edDocumento"), 20, true);
    edPessoa = new TCampoConsulta(geral, QStringLiteral("edFornecedor"),
                                  receber ? QStringLiteral("Associado") : QStringLiteral("Fornecedor"), receber ? 8 : 9);
    edPessoa->btConsulta->setToolTip(receber ? QStringLiteral("Consulta Cliente.") : QStringLiteral("Consulta fornecedor."));
    edPlanoConta = new TCampoConsulta(geral, QStringLiteral("edPlanoConta"), QStringLiteral("PlanoConta"), 2);
    edCentroCusto = new TCampoConsulta(geral, QStringLiteral("edCentroCusto"), QStringLiteral("CentroCusto"), 13);
    btAdCentroCusto = new QToolButton(edCentroCusto);
    btAdCentroCusto->setObjectName(QStringLiteral("btAdCentroCusto"));
    btAdCentroCusto->setText(QStringLiteral("+"));
    btAdCentroCusto->setToolTip(QStringLiteral("Incluir mais de um plano de conta."));
    // Keeps the button out of the Tab order, so typing goes straight from the cost centre to the
    // next field.
    btAdCentroCusto->setFocusPolicy(Qt::NoFocus);
    edCentroCusto->layout()->addWidget(btAdCentroCusto);
    edEmissao = CriaData(geral, QStringLiteral("edEmissao"));
    edVencimento = CriaData(geral, QStringLiteral("edVencimento"));
    edValor = CriaEditDecimal(geral, QStringLiteral("edValor"));
    mmHistorico = new TMemoFormatado(geral);
    mmHistorico->setObjectName(QStringLiteral("mmHistorico"));
    mmHistorico->TextoMaiusculo = true;
    cbEmpresa = new TZNCombo(geral);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    CarregaEmpresas(cbEmpresa);

    lbPessoa = CriaRotulo(geral, receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), edPessoa->edCodigo);
    lbCentroCusto = CriaRotulo(geral, QStringLiteral("C.Custos"), edCentroCusto->edCodigo);
    // Counts the grid rows: the last widget placed in a row increments it, so the fields sharing a
    // row must keep their order.
    int linha = 0;
    LinhaNaGrade(g, linha++, {{QStringLiteral("Código"), edCodigo}, {QStringLiteral("Parcela"), edParcela}});
    RotuloNaGrade(g, linha++, 0, QStringLiteral("Documento"), edDocumento);
    g->addWidget(lbPessoa, linha, 0);
    g->addWidget(edPessoa, linha++, 1, 1, 3);
    g->addWidget(CriaRotulo(geral, QStringLiteral("P.Contas"), edPlanoConta->edCodigo), linha, 0);
    g->addWidget(edPlanoConta, linha++, 1, 1, 3);
    g->addWidget(lbCentroCusto, linha, 0);
    g->addWidget(edCentroCusto, linha++, 1, 1, 3);
    g->addWidget(CriaRotulo(geral, QStringLiteral("Emissão"), edEmissao), linha, 0);
    g->addWidget(edEmissao, linha, 1);
    g->addWidget(CriaRotulo(geral, QStringLiteral("Vencimento"), edVencimento), linha, 2);
    g->addWidget(edVencimento, linha++, 3);
    RotuloNaGrade(g, linha++, 0, QStringLiteral("Valor"), edValor);
    g->addWidget(CriaRotulo(geral, QStringLiteral("Histórico"), mmHistorico), linha, 0);
    g->addWidget(mmHistorico, linha++, 1, 1, 3);
    RotuloNaGrade(g, linha++, 0, QStringLiteral("Empresa"), cbEmpresa, 3);
    (new QVBoxLayout(corpo))->addWidget(abas);

    // Created once and only shown or hidden later, which is what keeps the split between two
    // openings. As a child of the editor it is destroyed with it.
    frmMultiplo = new TFrmMultiploPlc(this);
    connect(btAdCentroCusto, &QToolButton::clicked, this, &TFrmCadContaPagar::btAdCentroCustoClick);
    if (receber)
        connect(edPessoa, &TCampoConsulta::conferido, this, [this](bool achou) {
            // The member of the contract just typed: a block or a record message is shown.
            if (achou) VerificaSituacaoAssociado(this, AssociadoDoContrato(Dm(), edPessoa->edCodigo->text()));
        });
}

// No separate flag is kept: the sum is the state. It is meant to be asked with the dialog closed,
// when no line is held; holding the only line would make the split look inactive.
bool TFrmCadContaPagar::rateioAtivo() const { return frmMultiplo->sVlrTotal() > Money(); }

void TFrmCadContaPagar::btAdCentroCustoClick()
{
    // Blocks until the dialog closes. By then done() has let go of any held line, so AplicaRateio
    // reads the full sum.
    frmMultiplo->exec();
    AplicaRateio();
    // The cost centre and the value are now disabled, so the focus goes to the next field that can
    // be typed in.
    if (rateioAtivo()) edEmissao->setFocus();
}

void TFrmCadContaPagar::AplicaRateio()
{
    const bool ativo = rateioAtivo();
    // Both conditions are needed: without this one, removing a split while the title is only being
    // read would open the fields.
    const bool livre = editando();
    edCentroCusto->edCodigo->setEnabled(!ativo && livre);
    edCentroCusto->btConsulta->setEnabled(!ativo && livre);
    edValor->setEnabled(!ativo && livre);
    DefineTag(lbCentroCusto, ativo ? 0 : 1);
    if (ativo) {
        // Emptied first, so no code remains beside the placeholder text. The value then shows the
        // split's sum: lines of 100,00 and 50,00 give 150,00.
        edCentroCusto->limpa();
        edCentroCusto->edDescricao->setText(TextoRateioMultiplo);
        MostraValor(edValor, frmMultiplo->sVlrTotal());
    } else if (edCentroCusto->edDescricao->text() == TextoRateioMultiplo) {
        // Only the placeholder is wiped. A real centre's description fails the test above and
        // stays, so this method can be called repeatedly.
        edCentroCusto->edDescricao->clear();
    }
}

void TFrmCadContaPagar::Carrega()
{
    const auto t = CarregaParcela(Dm(), codigo(), m_parcela);
    // Raised before any field is filled, so a missing instalment leaves neither the screen nor
    // m_lido half loaded.
    if (!t) throw ErroComMensagem(QStringLiteral("Título %1 parcela %2 não encontrado.").arg(codigo()).arg(m_parcela));
    // The base for titulo(): what the user leaves alone is sent back from this copy, not read
    // again from the screen.
    m_lido = *t;
    edCodigo->setText(QString::number(t->codigo));
    // The 99/99 mask has room for two digits on each side; without it the stored text shows whole,
    // even one like 10/120.
    edParcela->setInputMask(QString());
    edParcela->setText(t->parcelas);
    edDocumento->setText(t->documento);
    if (m_tipo == financeiro::TituloReceber) {
        // For a receivable the person field holds the contract, kept as text in the title. Text
        // that is not a number converts to 0.
        edPessoa->defineCodigo(t->contrato.toLongLong());
    } else {
        edPessoa->defineCodigo(t->fornecedor);
    }
    edPlanoConta->defineCodigo(t->planoConta);
    MostraData(edEmissao, t->emissao);
    MostraData(edVencimento, t->vencimento);
    MostraValor(edValor, t->valor);
    mmHistorico->setPlainText(t->historico);
    // A company that is absent, or not in the combo's list, ends as index -1, which leaves nothing
    // selected.
    cbEmpresa->setCurrentIndex(t->empresa > 0 ? cbEmpresa->Vetor.lastIndexOf(QString::number(t->empresa)) : -1);
    // Zero or one split row is treated as the plain single centre. This only fills the dialog; the
    // placeholder and the locks come from AplicaRateio.
    if (t->rateio.size() >= 2) {
        frmMultiplo->defineLinhas(t->rateio);
    } else {
        edCentroCusto->defineCodigo(t->centroCusto);
    }
}

void TFrmCadContaPagar::Prepara()
{
    if (modo() == ModoCadastro::Inclusao) {
        MostraData(edEmissao, QDate::currentDate());
        edParcela->setFocus();
    } else {
        // The instalment text is typed only for a new title; an existing one keeps its place in
        // the series.
        edParcela->setEnabled(false);
        edDocumento->setFocus();
    }
    // Comes last and for every mode, since it settles which of the cost centre and value fields
    // are open.
    AplicaRateio();
}

TituloDigitado TFrmCadContaPagar::titulo() const
{
    // The instalment as loaded, with what the user changed on the screen.
    TituloDigitado t = m_lido;
    // Taken from the form and not from m_lido, which is empty for a new title.
    t.tipo = m_tipo;
    t.codigo = codigo();
    t.parcela = m_parcela;
    if (alterado(edParcela)) t.parcelas = edParcela->displayText();
    if (alterado(edDocumento)) t.documento = edDocumento->text();
    if (alterado(edPessoa)) {
        if (m_tipo == financeiro::TituloReceber)
            t.contrato = edPessoa->edCodigo->text();
        else
            t.fornecedor = edPessoa->codigo();
    }
    if (alterado(edPlanoConta)) t.planoConta = edPlanoConta->codigo();
    // The split is a list of its own: compared row by row by the save.
    t.rateio.clear();
    // Single centre and split exclude each other: both are emptied, then just one is filled, so a
    // title moved from one form to the other carries no remains of the first.
    t.centroCusto = 0;
    if (rateioAtivo())
        t.rateio = frmMultiplo->linhas();
    else
        t.centroCusto = edCentroCusto->codigo();
    if (alterado(edEmissao)) t.emissao = LeData(edEmissao);
    if (alterado(edVencimento)) t.vencimento = LeData(edVencimento);
    // With a split the value was written by AplicaRateio, not typed, so it is taken even if the
    // field does not count as altered.
    if (alterado(edValor) || rateioAtivo()) t.valor = LeValorConferido(edValor);
    if (alterado(mmHistorico)) t.historico = mmHistorico->toPlainText();
    // No selection is sent as company 0, which Carrega shows as an empty combo again.
    if (alterado(cbEmpresa))
        t.empresa = cbEmpresa->currentIndex() >= 0 ? cbEmpresa->Vetor.value(cbEmpresa->currentIndex()).toInt() : 0;
    return t;
}

Desfecho TFrmCadContaPagar::Grava()
{
    TituloDigitado t = titulo();
    // Alteration touches the one instalment named by codigo and m_parcela; any other mode goes on
    // to the inclusion.
    if (modo() == ModoCadastro::Alteracao) return AlteraParcela(Dm(), t);
    const Desfecho d = IncluiTitulo(Dm(), t);
    if (d.ok())
        aoConcluir([this, codigo = t.codigo] {
            DefineCodigo(codigo);
            // The editor now stands on the first instalment of the title just included.
            m_parcela = 1;
        });
    return d;
}

}  // namespace velkor
