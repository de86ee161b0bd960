/*
 * Runs an agreement's monthly closing from one record in memory, m_f, which the grid, the totals
 * and the buttons are drawn from. Loading replaces it, the row keys and the picker change its
 * rows, and colhe copies the bill fields into it just before a save or a closing. m_acao decides
 * whether saving inserts or updates, and m_carregado keeps the loaded state for the question asked
 * on leaving. Code that changes the rows must call mostraLinhas afterwards, and ajustaBotoes when
 * the code or the closed flag changes.
 */
#include "partners/telas/frmfechamentoconvenio.h"

#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/zncompetencia.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "partners/telas/frmfechamentoconveniosel.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

constexpr int AguardeCarregando = 30;
constexpr int AguardeGravandoFechamento = 72;
const QColor Marrom(128, 0, 0);

// Dropped rows on a maroon background with the window's colour for the text;
// the others as the grid draws them.
class DesenhoRetiradas : public QStyledItemDelegate {
public:
    // Must be built before setItemDelegate replaces the grid's delegate, since it picks up the
    // current one here to draw the normal rows. The closing is held by reference: the form passes
    // its member m_f, whose contents are reassigned in place, so the reference stays good after a
    // load or a clearing.
    DesenhoRetiradas(TZNStg *grade, const FechamentoConvenio &f)
        : QStyledItemDelegate(grade), m_grade(grade), m_original(grade->itemDelegate()), m_f(f)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const int linha = indice.row();
        // Between a change to m_f and the next mostraLinhas the grid can hold more rows than the
        // list. Those rows go to the original delegate instead of being looked up past the end.
        if (linha >= m_f.linhas.size() || m_f.linhas[linha].naFatura()) {
            m_original->paint(p, opcao, indice);
            return;
        }
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        // Left in, these flags would let the style draw its selection and focus over the maroon,
        // and the user could not see that the current row is dropped.
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        o.backgroundBrush = Marrom;
        o.palette.setColor(QPalette::Text, m_grade->palette().color(QPalette::Window));
        p->fillRect(o.rect, Marrom);
        // The base class fills its option again from the index, so the maroon rectangle has to be
        // painted before this call and not left to the brush alone.
        QStyledItemDelegate::paint(p, o, indice);
    }

private:
    TZNStg *m_grade;
    QAbstractItemDelegate *m_original;
    const FechamentoConvenio &m_f;
};

QLineEdit *CampoTotal(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    SomenteLeitura(e);
    return e;
}

}  // namespace

// Builds the page from top to bottom: filter, grid, bill fields, then the tabs for notes and
// summary. The buttons are wired after that, and the first drawing comes last because it writes to
// nearly all of these widgets.
TFrmFechamentoConvenio::TFrmFechamentoConvenio(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmFechamentoConvenio"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(900, 640);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Fechamento de convênio")));

    auto *pnFiltro = new QGroupBox(corpo);
    auto *gf = new QGridLayout(pnFiltro);
    edConvenio = new TCampoConsulta(pnFiltro, QStringLiteral("edConvenio"), QStringLiteral("Convenio"), 14);
    edConvenio->btConsulta->setToolTip(QStringLiteral("Consulta convênio."));
    edRef = new TZNCompetencia(pnFiltro);
    edRef->setObjectName(QStringLiteral("edRef"));
    btCarregar = CriaBotao(pnFiltro, QStringLiteral("btCarregar"), QStringLiteral("Carregar"));
    btCarregar->setToolTip(QStringLiteral("Iniciar carregamento dos recebíveis."));
    gf->addWidget(CriaRotulo(pnFiltro, QStringLiteral("Convênio"), edConvenio->edCodigo), 0, 0);
    gf->addWidget(edConvenio, 0, 1);
    gf->addWidget(CriaRotulo(pnFiltro, QStringLiteral("Ref"), edRef, false), 0, 2);
    gf->addWidget(edRef, 0, 3);
    gf->addWidget(btCarregar, 0, 4);
    gf->setColumnStretch(1, 1);
    raiz->addWidget(pnFiltro);

    grdTitulos = CriaGrade(corpo, QStringLiteral("grdTitulos"),
                           {QStringLiteral("Contrato"), QStringLiteral("Associado"), QStringLiteral("Titular"),
                            QStringLiteral("Natureza"), QStringLiteral("Vencimento"), QStringLiteral("Valor")},
                           {70, 230, 200, 110, 80, 80});
    grdTitulos->setToolTip(QStringLiteral("Para excluir pressione a tecla DELETE e a cor do registro ficará "
                                          "vermelha.\nPara voltar o registro ativo pressione a tecla INSERT."));
    grdTitulos->setItemDelegate(new DesenhoRetiradas(grdTitulos, m_f));
    // With this policy Qt builds the right-click menu from the grid's own actions, so adding the
    // action below is enough to show it.
    grdTitulos->setContextMenuPolicy(Qt::ActionsContextMenu);
    acIncluirParcelas = new QAction(QStringLiteral("Incluir mais parcelas desse associado"), grdTitulos);
    grdTitulos->addAction(acIncluirParcelas);
    connect(acIncluirParcelas, &QAction::triggered, this, [this] { IncluirParcelasClick(); });
    raiz->addWidget(grdTitulos, 1);
    auto *lbDica = new QLabel(QStringLiteral("Para excluir pressione a tecla DELETE e a cor do registro ficará "
                                             "vermelha.\nPara voltar o registro ativo pressione a tecla INSERT."),
                              corpo);
    raiz->addWidget(lbDica);

    auto *pnFatura = new QWidget(corpo);
    auto *gb = new QGridLayout(pnFatura);
    edNfs = CriaEdit(pnFatura, QStringLiteral("edNfs"), 60, true);
    edNossoNumero = CriaEdit(pnFatura, QStringLiteral("edNossoNumero"), 60, true);
    cbConta = new TZNCombo(pnFatura);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    LinhaNaGrade(gb, 0, {{QStringLiteral("NFS"), edNfs}, {QStringLiteral("Nosso número"), edNossoNumero},
                         {QStringLiteral("Conta "), cbConta}});
    edMensalidades = CampoTotal(pnFatura, QStringLiteral("edMensalidades"));
    edPercDesconto = CampoTotal(pnFatura, QStringLiteral("edPercDesconto"));
    edVlrDesconto = CampoTotal(pnFatura, QStringLiteral("edVlrDesconto"));
    edOutros = CampoTotal(pnFatura, QStringLiteral("edOutros"));
    edTotal = CampoTotal(pnFatura, QStringLiteral("edTotal"));
    LinhaNaGrade(gb, 1, {{QStringLiteral("Mensalidades"), edMensalidades},
                         {QStringLiteral("% Desconto"), edPercDesconto},
                         {QStringLiteral("Vlr.Desconto"), edVlrDesconto}});
    LinhaNaGrade(gb, 2, {{QStringLiteral("Outros recebimentos"), edOutros}, {QStringLiteral("Total"), edTotal}});
    raiz->addWidget(pnFatura);

    pgcInfo = new QTabWidget(corpo);
    pgcInfo->setObjectName(QStringLiteral("pgcInfo"));
    memObs = new QPlainTextEdit(pgcInfo);
    memObs->setObjectName(QStringLiteral("memObs"));
    pgcInfo->addTab(memObs, QStringLiteral("&1 - Obs"));
    auto *tsResumos = new QWidget(pgcInfo);
    auto *gr = new QGridLayout(tsResumos);
    edResMensalidades = CampoTotal(tsResumos, QStringLiteral("edResMensalidades"));
    edRemocao = CampoTotal(tsResumos, QStringLiteral("edRemocao"));
    edTxAdesao = CampoTotal(tsResumos, QStringLiteral("edTxAdesao"));
    edFuneral = CampoTotal(tsResumos, QStringLiteral("edFuneral"));
    edRenegociacao = CampoTotal(tsResumos, QStringLiteral("edRenegociacao"));
    edEmprestimo = CampoTotal(tsResumos, QStringLiteral("edEmprestimo"));
    // The bill's summary has a line for the consultations and one for the
    // other receivables too: the page shows them, so that it adds up to the total.
    edConsulta = CampoTotal(tsResumos, QStringLiteral("edConsulta"));
    edOutrosItens = CampoTotal(tsResumos, QStringLiteral("edOutrosItens"));
    LinhaNaGrade(gr, 0, {{QStringLiteral("Mensalidades"), edResMensalidades}, {QStringLiteral("Remoção"), edRemocao},
                         {QStringLiteral("Tx.Adesão"), edTxAdesao}});
    LinhaNaGrade(gr, 1, {{QStringLiteral("Funeral"), edFuneral}, {QStringLiteral("Renegociação"), edRenegociacao},
                         {QStringLiteral("Empréstimo"), edEmprestimo}});
    LinhaNaGrade(gr, 2, {{QStringLiteral("Consulta"), edConsulta}, {QStringLiteral("Outros"), edOutrosItens}});
    pgcInfo->addTab(tsResumos, QStringLiteral("&2 - Resumos"));
    pgcInfo->setMaximumHeight(130);
    raiz->addWidget(pgcInfo);

    // The base's save and leave buttons run this screen's own actions.
    disconnect(btGravar, nullptr, this, nullptr);
    // Must come before the connects below: with null signal and slot it drops whatever links the
    // button to this form, the new lambdas included.
    disconnect(btCancelar, nullptr, this, nullptr);
    btGravar->setToolTip(QStringLiteral("Gravar informações do convênio."));
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setToolTip(QStringLiteral("Sair do formulário de convênio."));
    connect(btGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { SairClick(); });
    btFechar = AdicionaBotao(QStringLiteral("Fechar"), QStringLiteral("btFechar"), QStringLiteral("Fechar convênio."));
    btExcluir = AdicionaBotao(QStringLiteral("Excluir"), QStringLiteral("btExcluir"),
                              QStringLiteral("Excluir fechamento de convênio."));
    btReabrir = AdicionaBotao(QStringLiteral("Re-abrir"), QStringLiteral("btReabrir"),
                              QStringLiteral("Efetuar reabertura de convênio."));
    btLimpar = AdicionaBotao(QStringLiteral("Limpar"), QStringLiteral("btLimpar"),
                             QStringLiteral("Limpar tela para novo fechamento de convênio."));
    btImprimir = AdicionaBotao(QStringLiteral("Imprimir"), QStringLiteral("btImprimir"),
                               QStringLiteral("impressão do fechamento de convênio."));
    mnImprimir = new QMenu(btImprimir);
    const QString modelos[] = {QStringLiteral("Relatório modelo 1 ( Com desconto )"),
                               QStringLiteral("Relatório modelo 2 ( Sem desconto )"),
                               QStringLiteral("Relatório modelo 3 ( Por setor )")};
    // i is captured by value, so the three entries pass models 1, 2 and 3. By reference they would
    // read a variable that is gone when the menu is used.
    for (int i = 0; i < 3; ++i)
        connect(mnImprimir->addAction(modelos[i]), &QAction::triggered, this, [this, i] { Imprime(i + 1); });
    btImprimir->setMenu(mnImprimir);
    connect(btCarregar, &QPushButton::clicked, this, [this] { btCarregarClick(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { FecharClick(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(btReabrir, &QPushButton::clicked, this, [this] { ReabrirClick(); });
    connect(btLimpar, &QPushButton::clicked, this, [this] { LimparClick(); });

    edRef->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    CarregaContasBoletoCombo(cbConta);
    mostraLinhas();
    ajustaBotoes();
}

// Redraws the whole grid from m_f.linhas, dropped rows included, then the totals. Grid row i is
// list entry i, and the delegate, AlternaLinhaAtual and IncluirParcelasClick all rely on that, so
// sorting or hiding entries here alone would make them act on the wrong title.
void TFrmFechamentoConvenio::mostraLinhas()
{
    grdTitulos->setRowCount(int(m_f.linhas.size()));
    for (int i = 0; i < m_f.linhas.size(); ++i) {
        const LinhaFechamento &l = m_f.linhas[i];
        const QString textos[] = {QString::number(l.contrato), l.associado, l.titular, NaturezaDaLinha(l),
                                  formataData(l.vencimento), l.valor.toBr()};
        // The six texts follow the column order set in the constructor; the value, column 5, is
        // the one passed as true.
        for (int c = 0; c < 6; ++c) grdTitulos->setItem(i, c, CelulaGrade(textos[c], c == 5));
    }
    // The maroon comes from m_f and not from the cells, so the repaint is asked for explicitly.
    grdTitulos->viewport()->update();
    mostraTotais();
}

void TFrmFechamentoConvenio::mostraTotais()
{
    // Computed afresh from the rows at each call, so a dropped or restored row needs no running
    // sums. The fields are output: nothing reads them back into m_f.
    const TotaisConvenio t = m_f.totais();
    edMensalidades->setText(t.mensalidades.toBr());
    edPercDesconto->setText(t.percDesconto.toBr());
    edVlrDesconto->setText(t.desconto.toBr());
    edOutros->setText(t.outros.toBr());
    edTotal->setText(t.total.toBr());
    edResMensalidades->setText(t.mensalidades.toBr());
    edRemocao->setText(t.itens[ItemFatura::Remocao].toBr());
    edTxAdesao->setText(t.itens[ItemFatura::TaxaAdesao].toBr());
    edFuneral->setText(t.itens[ItemFatura::Funeral].toBr());
    edRenegociacao->setText(t.itens[ItemFatura::Renegociacao].toBr());
    edEmprestimo->setText(t.itens[ItemFatura::Emprestimo].toBr());
    edConsulta->setText(t.itens[ItemFatura::Consulta].toBr());
    edOutrosItens->setText(t.itens[ItemFatura::Outros].toBr());
}

void TFrmFechamentoConvenio::ajustaBotoes()
{
    // A code above zero means the closing is stored. A new one shows none of these four buttons, a
    // stored open one shows Excluir and Fechar, and a stored closed one shows Re-abrir and
    // Imprimir. Saving is enabled unless it is closed, and ExcluirClick reads that enabled state
    // as its own test.
    const bool gravado = m_f.codigo > 0;
    btExcluir->setVisible(gravado && !m_f.fechado);
    btFechar->setVisible(gravado && !m_f.fechado);
    btReabrir->setVisible(gravado && m_f.fechado);
    btImprimir->setVisible(gravado && m_f.fechado);
    btGravar->setEnabled(!m_f.fechado);
}

void TFrmFechamentoConvenio::liberaFiltro(bool livre)
{
    // The casts give the list a single element type; the mixed pointer types would not compile in
    // this loop.
    for (QWidget *w : {static_cast<QWidget *>(btCarregar), static_cast<QWidget *>(edConvenio->edCodigo),
                       static_cast<QWidget *>(edConvenio->btConsulta), static_cast<QWidget *>(edRef)})
        w->setEnabled(livre);
}

// Checks the filter, empties the screen, then reads into a local record that becomes m_f when the
// load succeeds. A load that fails after the checks therefore leaves an empty grid and not a
// half-filled closing.
void TFrmFechamentoConvenio::btCarregarClick()
{
    btCarregar->setEnabled(false);
    // A refused load keeps what was loaded. The reference its field refuses
    // ("13/2026") is named as the field names it; one partly typed is read
    // as leaving the field completes it.
    if (!ConfereDigitacao({edRef}) || VerificaObrigatorios(this)) {
        btCarregar->setEnabled(true);
        return;
    }
    // The discount is carried over the reset, so its field keeps the last percentage while loading
    // and also after a failed load.
    const Money perc = m_f.percDesconto;
    m_f = FechamentoConvenio{};
    m_f.percDesconto = perc;
    mostraLinhas();
    FechamentoConvenio f;
    const Desfecho d = ComAguarde(AguardeCarregando, [&] {
        return CarregaFechamentoConvenio(Dm(), edConvenio->codigo(), edRef->text(), f);
    });
    if (!d.ok()) {
        btCarregar->setEnabled(true);
        Apresenta(d, this);
        return;
    }
    m_f = f;
    if (m_f.codigo > 0) {
        // From here on, saving updates this closing instead of inserting another.
        m_acao = 2;
        edNfs->setText(m_f.nfs);
        edNossoNumero->setText(m_f.nossoNumero);
        // Its account as stored, also one that no longer issues slips: the
        // slip was numbered there.
        CarregaContasBoletoCombo(cbConta);
        // Zero is what colhe stores when no account is chosen, so there is nothing to select then.
        if (m_f.conta > 0)
            SelecionaValorGuardado(cbConta, QString::number(m_f.conta), [this] {
                return ContaGravadaSemBoleto.arg(BuscaDescricaoConta(m_f.conta).trimmed()).arg(m_f.conta);
            });
        memObs->setPlainText(m_f.obs);
        // The filter stays locked until limpa, btCarregar included, so the fields cannot point to
        // another agreement or month while a stored closing is being edited.
        liberaFiltro(false);
    } else {
        // No stored closing for this month: the rows are a proposal, the filter stays free for
        // another load, and the bill fields keep what the user has typed.
        m_acao = 1;
        btCarregar->setEnabled(true);
    }
    mostraLinhas();
    ajustaBotoes();
    // Taken after the fields are filled, because the next line reads them back. SairClick compares
    // two records that both went through the widgets, so a value a widget shows differently from
    // the stored one does not count as a change. If the combo could not select an account, for
    // example, both sides read 0.
    m_carregado = m_f;
    colhe(m_carregado);  // as the fields show it
}

void TFrmFechamentoConvenio::colhe(FechamentoConvenio &f) const
{
    f.nfs = edNfs->text();
    f.nossoNumero = edNossoNumero->text();
    const int i = cbConta->currentIndex();
    // Vetor holds the account codes in the order of the combo's entries. With nothing selected the
    // index is -1 and the account becomes 0.
    f.conta = i >= 0 && i < cbConta->Vetor.size() ? cbConta->Vetor[i].toLongLong() : 0;
    f.obs = memObs->toPlainText();
}

// Saves a new closing or the changes to a stored one, as m_acao says. A new one clears the screen
// for the next agreement, a changed one closes the dialog, and a failure leaves the screen with
// the data as typed.
void TFrmFechamentoConvenio::GravarClick()
{
    if (m_f.linhas.isEmpty()) {
        Mensagem(FechamentoSemParcelas, MsgInformacao);
        edConvenio->edCodigo->setFocus();
        return;
    }
    // The bill fields are not copied as they are typed, so without this the save would miss them.
    colhe(m_f);
    // Off during the save, so that a second click cannot store the closing twice.
    btGravar->setEnabled(false);
    const bool novo = m_acao == 1;
    const Desfecho d = ComAguarde(AguardeGravandoFechamento, [&] {
        return novo ? GravaFechamentoConvenio(Dm(), m_f) : AlteraFechamentoConvenio(Dm(), m_f);
    });
    btGravar->setEnabled(true);
    if (!Apresenta(d, this)) return;
    if (novo) {
        limpa();
        return;
    }
    // Marks the exit as decided, so a reject() that arrives while the dialog is closing does not
    // ask again.
    m_saindo = true;
    accept();
}

// Takes the bill fields along as GravarClick does, so unsaved edits are stored with the closing.
// The user's name is the argument GravarClick leaves out when it calls the same function for a
// plain change.
void TFrmFechamentoConvenio::FecharClick()
{
    if (m_f.linhas.isEmpty()) {
        Mensagem(QStringLiteral("Não existem dados selecionados para fechar o convênio."), MsgInformacao);
        edConvenio->edCodigo->setFocus();
        return;
    }
    if (!Pergunta(QStringLiteral("Tem certeza que deseja fechar o convênio, após fechamento não será possível "
                                 "reabrí-lo, prossegue ?")))
        return;
    colhe(m_f);
    btFechar->setEnabled(false);
    // The changes and the closing go together or not at all.
    const Desfecho d = ComAguarde(AguardeGravandoFechamento,
                                  [&] { return AlteraFechamentoConvenio(Dm(), m_f, UsuarioLog()); });
    btFechar->setEnabled(true);
    // The screen is cleared, so printing what was just closed takes a new load: Imprimir shows for
    // a stored, closed record.
    if (Apresenta(d, this)) limpa();
}

void TFrmFechamentoConvenio::ReabrirClick()
{
    if (!Pergunta(QStringLiteral("Tem certeza que deseja reabrir o convênio, prossegue ?"))) return;
    btReabrir->setEnabled(false);
    const Desfecho d =
        ComAguarde(AguardeGravandoFechamento, [&] { return FechaConvenio(Dm(), m_f.codigo, QString()); });
    btReabrir->setEnabled(true);
    if (!Apresenta(d, this)) return;
    // The closing stays on the screen without another load. Clearing the flag swaps Re-abrir and
    // Imprimir for Excluir and Fechar and enables saving, and m_acao still says update.
    m_f.fechado = false;
    ajustaBotoes();
}

void TFrmFechamentoConvenio::ExcluirClick()
{
    // btGravar is disabled while the closing is closed, so its state stands for "still open" here.
    if (!btGravar->isEnabled()) {
        Mensagem(SoExcluiPendente, MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja realmente excluir esse fechamento de convênio ?"))) return;
    btExcluir->setEnabled(false);
    const Desfecho d = ExcluiFechamentoConvenio(Dm(), m_f);
    btExcluir->setEnabled(true);
    if (Apresenta(d, this)) limpa();
}

void TFrmFechamentoConvenio::LimparClick()
{
    if (Pergunta(QStringLiteral("Tem que deseja limpar os dados da tela, prossegue ?"))) limpa();
}

// Returns to the state for a new closing; saving a new one, closing, deleting and Limpar end here.
// m_f has to be emptied before mostraLinhas and ajustaBotoes, which both read it.
void TFrmFechamentoConvenio::limpa()
{
    // A stored closing had locked the filter.
    liberaFiltro(true);
    const Money perc = m_f.percDesconto;  // shown until the next load
    m_f = FechamentoConvenio{};
    m_f.percDesconto = perc;
    m_acao = 1;
    edConvenio->limpa();
    edNfs->clear();
    edNossoNumero->clear();
    memObs->clear();
    CarregaContasBoletoCombo(cbConta);  // without a stored closing's account that no longer issues slips
    edRef->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    mostraLinhas();
    ajustaBotoes();
    edConvenio->edCodigo->setFocus();
}

void TFrmFechamentoConvenio::SairClick()
{
    btCancelar->setEnabled(false);
    // The fields go into a copy, so a user who decides to stay has not changed m_f.
    FechamentoConvenio atual = m_f;
    colhe(atual);
    // A closed closing, or a stored one left as loaded, has nothing to lose.
    const bool sai = !FechamentoPorGravar(m_carregado, atual)
                         ? Pergunta(QStringLiteral("Deseja cancelar a operação "))
                         : Pergunta(QStringLiteral("Existe um fechamento aberto deseja sair mesmo assim, lembrando que "
                                                   "os dados não gravados serão perdidos ?"));
    btCancelar->setEnabled(true);
    if (!sai) return;
    // Set before leaving, so that reject() lets the exit through from now on.
    m_saindo = true;
    QDialog::reject();
}

// QDialog sends Esc and the closing of the window through this virtual, so both get the same
// question as the Sair button. SairClick calls QDialog::reject directly; calling this override
// before m_saindo is set would ask again.
void TFrmFechamentoConvenio::reject()
{
    if (m_saindo) {
        QDialog::reject();
        return;
    }
    SairClick();
}

void TFrmFechamentoConvenio::IncluirParcelasClick()
{
    if (m_f.linhas.isEmpty()) {
        Mensagem(QStringLiteral("Não existe associado para selecionar."), MsgInformacao);
        return;
    }
    // Without a current row currentRow() is -1, which becomes row 0. With five rows the result
    // lies between 0 and 4.
    const int i = qBound(0, grdTitulos->currentRow(), int(m_f.linhas.size()) - 1);
    // A copy, because the picker works on m_f.linhas itself and an insertion can move the list's
    // entries in memory.
    const LinhaFechamento atual = m_f.linhas[i];
    TFrmFechamentoConvenioSelTitulo seletor(this, m_f.linhas, m_f.naturezas, atual.titular, atual.membro,
                                            m_f.codigo);
    seletor.exec();
    // The dialog's result is not needed: an accepted title is already in the list, and after a
    // cancel the redraw shows the same rows.
    mostraLinhas();
}

void TFrmFechamentoConvenio::AlternaLinhaAtual()
{
    const int i = grdTitulos->currentRow();
    if (i < 0 || i >= m_f.linhas.size()) return;
    // The question is built from the row and not from the key pressed, and a "no" leaves the list
    // as it was.
    if (Pergunta(PerguntaAlternaLinha(m_f.linhas[i]))) AlternaLinha(m_f.linhas, i);
    mostraLinhas();
    // Keeps the cursor in place for the next key, also when the list got shorter: from row 4 of
    // five rows, with four left, it goes to row 3.
    if (!m_f.linhas.isEmpty()) grdTitulos->setCurrentCell(qMin(i, int(m_f.linhas.size()) - 1), 0);
}

void TFrmFechamentoConvenio::Imprime(int modelo)
{
    // The printouts are another screen's: without it the menu does nothing.
    ExecutaAcao(QStringLiteral("TFrmImpConvenio"), this, QVariantList{modelo, m_f.codigo});
}

bool TFrmFechamentoConvenio::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // Limited to the grid, so Delete still erases text in the edit fields. Both keys lead to the
    // same toggle.
    if (alvo == grdTitulos && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Insert)) {
        if (grdTitulos->rowCount() > 0) AlternaLinhaAtual();
        // Counts as handled on an empty grid too; the base class does not get these two keys from
        // the grid.
        return true;
    }
    return TFrmCadPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor
