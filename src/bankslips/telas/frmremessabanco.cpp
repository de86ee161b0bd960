/*
 * Searches the titles of a slip account, lets the user mark some of them and generates the bank
 * remittance file from the marked ones. btBuscarClick fills m_titulos and the grid side by side,
 * so that row i shows m_titulos[i]; the mark lives in the grid's Marca column alone, and the
 * values sent come from m_titulos. A change of marks has to end in atualizaTotais. btGravar
 * follows the folder field: it is on when edLocal has text, and a search empties that field. After
 * a successful file the search runs again with the filters still on screen.
 */
#include "bankslips/telas/frmremessabanco.h"

#include "bankslips/telas/controlesboleto.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultaf2.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "core/shell/teclado.h"
#include "members/buscasassociado.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int AguardeMensalidades = 1;
}  // namespace

TFrmRemessaBanco::TFrmRemessaBanco(QWidget *owner) : TFrmAuxPadrao(owner)
{
    auto *layout =
        IniciaTelaBoleto(this, QStringLiteral("FrmRemessaBanco"), QStringLiteral("Gerar remessa bancária"));
    DefineDicas(Dicas::Processo);

    auto *pnConta = new QGroupBox(corpo);
    auto *lc = new QGridLayout(pnConta);
    cbConta = CriaCombo(pnConta, QStringLiteral("cbConta"));
    edBanco = CampoLeituraBoleto(pnConta, QStringLiteral("edBanco"));
    edAgencia = CampoLeituraBoleto(pnConta, QStringLiteral("edAgencia"));
    edConta = CampoLeituraBoleto(pnConta, QStringLiteral("edConta"));
    edCedente = CampoLeituraBoleto(pnConta, QStringLiteral("edCedente"));
    lbCnab = new QLabel(pnConta);
    lbCnab->setObjectName(QStringLiteral("lbCnab"));
    LinhaNaGrade(lc, 0, {{"Conta ", cbConta}, {"Banco", edBanco}, {"Agência", edAgencia}, {"Conta", edConta}});
    RotuloNaGrade(lc, 2, 0, QStringLiteral("Cedente"), edCedente, 3);
    lc->addWidget(lbCnab, 2, 4);
    layout->addWidget(pnConta);

    auto *pnFiltro = new QGroupBox(corpo);
    auto *lf = new QGridLayout(pnFiltro);
    const CampoAssociadoBoleto associado = CriaCampoAssociadoBoleto(pnFiltro, QStringLiteral("Consulta de cliente."));
    edAssociado = associado.contrato;
    btConAssociado = associado.consulta;
    edNomeAssociado = associado.nome;
    DefineTag(edAssociado, 1);
    edEmissaoIni = CriaData(pnFiltro, QStringLiteral("edEmissaoIni"));
    edEmissaoFim = CriaData(pnFiltro, QStringLiteral("edEmissaoFim"));
    edVencimentoIni = CriaData(pnFiltro, QStringLiteral("edVencimentoIni"));
    edVencimentoFim = CriaData(pnFiltro, QStringLiteral("edVencimentoFim"));
    btBuscar = BotaoBoleto(pnFiltro, QStringLiteral("Buscar"), QStringLiteral("btBuscar"),
                     QStringLiteral("Iniciar a busca de títulos."));
    lf->addWidget(CriaRotulo(pnFiltro, QStringLiteral("Associado"), edAssociado, false), 0, 0);
    lf->addLayout(associado.linha, 0, 1, 1, 7);
    LinhaNaGrade(lf, 1, {{"Emissão", edEmissaoIni}, {"até", edEmissaoFim}, {"Vencimento", edVencimentoIni},
                         {"até", edVencimentoFim}});
    lf->addWidget(btBuscar, 1, 8);
    layout->addWidget(pnFiltro);

    // The empty caption of the columns that have no title. Captions and widths are matched by
    // position: eight visible columns, the first of them for the mark, then untitled ones that
    // have width 0 except the last, with 64.
    const QString n;
    stTitulos = CriaGrade(corpo, QStringLiteral("stTitulos"),
                          {n, QStringLiteral("Associado"), QStringLiteral("Documento"), QStringLiteral("Pcl"),
                           QStringLiteral("Emissao"), QStringLiteral("Vencimento"), QStringLiteral("Vlr. Título"),
                           QStringLiteral("Nosso número"), n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n},
                          {20, 240, 80, 50, 80, 80, 80, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64});
    layout->addWidget(stTitulos, 1);

    auto *rodape = new QHBoxLayout;
    edLocal = CampoLeituraBoleto(corpo, QStringLiteral("edLocal"));
    btDiretorio = BotaoBoleto(corpo, QStringLiteral("..."), QStringLiteral("btDiretorio"),
                        QStringLiteral("Selecionar diretório para salvar arquivo de remessa bancária."));
    btDiretorio->setFixedWidth(32);
    lbTitulos = new QLabel(QStringLiteral("0"), corpo);
    lbTitulos->setObjectName(QStringLiteral("lbTitulos"));
    lbValorTotal = new QLabel(QStringLiteral("0,00"), corpo);
    lbValorTotal->setObjectName(QStringLiteral("lbValorTotal"));
    btTodas = BotaoBoleto(corpo, QStringLiteral("&Todas"), QStringLiteral("btTodas"),
                    QStringLiteral("Selecionar todas as parcelas."));
    btNenhuma = BotaoBoleto(corpo, QStringLiteral("&Nenhuma"), QStringLiteral("btNenhuma"),
                      QStringLiteral("Desmarcar todas as parcelas selecionadas."));
    rodape->addWidget(CriaRotulo(corpo, QStringLiteral("Local"), edLocal));
    rodape->addWidget(edLocal, 3);
    rodape->addWidget(btDiretorio);
    rodape->addWidget(new QLabel(QStringLiteral("Títulos"), corpo));
    rodape->addWidget(lbTitulos);
    rodape->addWidget(new QLabel(QStringLiteral("Valor total"), corpo));
    rodape->addWidget(lbValorTotal);
    rodape->addStretch();
    rodape->addWidget(btTodas);
    rodape->addWidget(btNenhuma);
    layout->addLayout(rodape);

    btGravar->setText(QStringLiteral("Gerar"));
    btGravar->setToolTip(QStringLiteral("Gerar remessa para os títulos selecionados."));
    btCancelar->setToolTip(QStringLiteral("Cancelar geração da remessa."));
    resize(1000, 640);

    // The folder dialog sits behind a function member, so the way a folder is chosen can be
    // replaced without touching btDiretorioClick.
    escolhePasta = [](QWidget *dono, const QString &inicio) {
        return QFileDialog::getExistingDirectory(dono, QStringLiteral("Selecionar diretório"), inicio);
    };

    // Opening: the slip accounts with the user's folders; the first one chosen.
    m_contas = CarregaContasBoleto(sessao().InfoUsuario.Usr_Codigo);
    PreencheContasBoleto(cbConta, m_contas);

    connect(cbConta, &QComboBox::currentIndexChanged, this, [this] { cbContaChange(); });
    // Clicking the button does not take focus from the contract field, so the name is looked up
    // here rather than through editingFinished.
    connect(btConAssociado, &QPushButton::clicked, this, [this] {
        ConsultaF2(F2AssociadoBoleto, edAssociado);
        edAssociadoExit();
    });
    connect(edAssociado, &QLineEdit::editingFinished, this, &TFrmRemessaBanco::edAssociadoExit);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmRemessaBanco::btBuscarClick);
    // A double click on any column toggles the mark of its row, as the space bar does through the
    // event filter.
    connect(stTitulos, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { alterna(l); });
    stTitulos->installEventFilter(this);
    connect(btTodas, &QPushButton::clicked, this, &TFrmRemessaBanco::btTodasClick);
    connect(btNenhuma, &QPushButton::clicked, this, &TFrmRemessaBanco::btNenhumaClick);
    connect(btDiretorio, &QPushButton::clicked, this, &TFrmRemessaBanco::btDiretorioClick);
    // The one rule for enabling btGravar, whether the text comes from the account, from the folder
    // dialog or from a search that clears it. Marks play no part in it.
    connect(edLocal, &QLineEdit::textChanged, this, [this](const QString &t) { btGravar->setEnabled(!t.isEmpty()); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmRemessaBanco::btGravarClick);
    disconnect(btCancelar, nullptr, this, nullptr);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmRemessaBanco::btCancelarClick);

    // Has to be set by hand: textChanged fires on a change of text alone, so an account without a
    // folder leaves the empty field as it was and the handler is not called.
    btGravar->setEnabled(false);
    cbConta->setCurrentIndex(cbConta->count() > 0 ? 0 : -1);
    // The combo may already stand on item 0 from being filled, before its signal was connected, in
    // which case setCurrentIndex emits nothing. This call fills the account boxes either way.
    cbContaChange();
}

// Combo positions are one behind those of m_contas, whose entry 0 is not offered, so the index
// goes through ContaDoItem.
const TInfoCta &TFrmRemessaBanco::contaAtual() const { return ContaDoItem(m_contas, cbConta->currentIndex()); }

void TFrmRemessaBanco::cbContaChange()
{
    const TInfoCta &c = contaAtual();
    edBanco->setText(c.cta_banco);
    edAgencia->setText(c.cta_agencia);
    edConta->setText(c.cta_conta);
    // Replaces a folder chosen by hand with the one stored for the account and, through
    // textChanged, switches btGravar on or off.
    edLocal->setText(c.cta_dir);
    edCedente->setText(c.cta_cnpjCedente + QStringLiteral(" - ") + c.cta_cedente);
    // 0 selects the "CNB 240" label; any other value shows "CNB 400".
    lbCnab->setText(c.cta_cnab == 0 ? QStringLiteral("CNB 240") : QStringLiteral("CNB 400"));
}

void TFrmRemessaBanco::edAssociadoExit()
{
    const QString contrato = edAssociado->text().trimmed();
    // An empty contract skips the lookup. One that is not found just blanks the name, with no
    // message; the name is for display, and btBuscarClick looks up the code itself.
    const DadosAssociado d = contrato.isEmpty() ? DadosAssociado{} : BuscaDadosAssociado(contrato);
    edNomeAssociado->setText(d.achou ? d.campos.value(1) : QString());
}

void TFrmRemessaBanco::limpaGrade()
{
    // The list must go before the rows. atualizaTotais reads a Marca cell for each entry of
    // m_titulos, and with entries left but no rows it would follow null items.
    m_titulos.clear();
    stTitulos->setRowCount(0);
    atualizaTotais();
}

void TFrmRemessaBanco::btBuscarClick()
{
    // Checks the filter panel, the parent of the four date fields. When it refuses, the current
    // list, its marks and the folder stay as they are.
    if (!ConfereDigitacao(edEmissaoIni->parentWidget())) return;
    // Also turns btGravar off through textChanged, so after a search a folder has to be set again
    // before a file can be generated.
    edLocal->clear();
    limpaGrade();
    FiltroRemessa f;
    f.conta = contaAtual().cta_codigo;
    // With no contract typed, f.membro keeps its default value.
    if (const QString contrato = edAssociado->text().trimmed(); !contrato.isEmpty())
        f.membro = BuscaCodigoAssociado(contrato);
    f.emissaoDe = edEmissaoIni->data();
    f.emissaoAte = edEmissaoFim->data();
    f.vencimentoDe = edVencimentoIni->data();
    f.vencimentoAte = edVencimentoFim->data();
    QList<TituloRemessa> titulos;
    AguardandoBoleto(btBuscar, AguardeMensalidades, [&] { titulos = BuscaTitulosRemessa(Dm(), f); });
    // The old list is already gone at this point, so a search that finds nothing leaves an empty
    // grid and zero totals.
    if (titulos.isEmpty()) {
        Mensagem(QStringLiteral("Não foram encontrados títulos com esse filtro."), MsgInformacao);
        edAssociado->setFocus();
        return;
    }
    m_titulos = titulos;
    stTitulos->setRowCount(int(m_titulos.size()));
    for (int i = 0; i < m_titulos.size(); ++i) {
        // Row i and m_titulos[i] are the same title, and the marking, the totals and the
        // generation depend on it. Sorting the grid or removing a single row would make them act
        // on the wrong titles.
        const TituloRemessa &t = m_titulos.at(i);
        // Starts with one empty string per column; those not assigned below, Marca among them,
        // stay empty, so new rows begin unmarked.
        QStringList c(Colunas);
        c[Associado] = t.nome;
        c[Documento] = t.contrato;
        c[Pcl] = t.parcelaTexto;
        c[Emissao] = formataData(t.emissao);
        c[Vencimento] = formataData(t.vencimento);
        c[Valor] = t.valor.toBr();
        c[NossoNumero] = t.nossoNumero;
        c[Endereco] = t.endereco;
        c[Cidade] = t.cidade;
        c[CpfCnpj] = t.cpfCnpj;
        c[Bairro] = t.bairro;
        c[Uf] = t.uf;
        c[Cep] = t.cep;
        c[RpgCodigo] = QString::number(t.codigo);
        c[RpgParcela] = QString::number(t.parcela);
        c[CtaCodigo] = QString::number(t.conta);
        c[Col17] = QStringLiteral("0,00");
        c[Col19] = QStringLiteral("1");
        c[Numero] = t.numero;
        // Creates an item in each column, even for empty text. alterna, marcadas and
        // atualizaTotais use item(i, Marca) without a null check and rely on this. The flag is set
        // for the Valor column alone.
        for (int col = 0; col < Colunas; ++col) stTitulos->setItem(i, col, CelulaGrade(c.at(col), col == Valor));
    }
    atualizaTotais();
    stTitulos->setFocus();
}

bool TFrmRemessaBanco::eventFilter(QObject *alvo, QEvent *e)
{
    // Space is taken before the grid handles it, and returning true stops it there.
    if (alvo == stTitulos && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
        alterna(stTitulos->currentRow());
        return true;
    }
    return TFrmAuxPadrao::eventFilter(alvo, e);
}

void TFrmRemessaBanco::alterna(int linha)
{
    // currentRow gives -1 when the grid has no current cell, for example after a search without
    // result.
    if (linha < 0 || linha >= m_titulos.size()) return;
    QTableWidgetItem *marca = stTitulos->item(linha, Marca);
    // A row counts as marked when this cell has any text; "-" is just the sign shown.
    marca->setText(marca->text().isEmpty() ? QStringLiteral("-") : QString());
    atualizaTotais();
}

int TFrmRemessaBanco::marcadas() const
{
    int n = 0;
    for (int i = 0; i < m_titulos.size(); ++i)
        if (!stTitulos->item(i, Marca)->text().isEmpty()) ++n;
    return n;
}

// Recounts from the start instead of adjusting the old figures, so it is right after one toggle or
// a change of the whole list. The values come from m_titulos, not from the formatted cells: of
// titles worth 10,00, 20,00 and 30,00 with the first and third marked, it shows 2 and 40,00.
void TFrmRemessaBanco::atualizaTotais()
{
    Money total;
    int n = 0;
    for (int i = 0; i < m_titulos.size(); ++i)
        if (!stTitulos->item(i, Marca)->text().isEmpty()) {
            ++n;
            total += m_titulos.at(i).valor;
        }
    lbTitulos->setText(QString::number(n));
    lbValorTotal->setText(total.toBr());
}

void TFrmRemessaBanco::btTodasClick()
{
    if (m_titulos.isEmpty()) {
        Mensagem(QStringLiteral("Não existem títulos listados."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja marcar todas as parcelas ?"))) return;
    // Writes the mark directly, because alterna would unmark the rows already marked and recount
    // the totals for each row.
    for (int i = 0; i < m_titulos.size(); ++i) stTitulos->item(i, Marca)->setText(QStringLiteral("-"));
    atualizaTotais();
}

void TFrmRemessaBanco::btNenhumaClick()
{
    // Goes by marks, not by rows: a full grid without a mark also stops here.
    if (marcadas() == 0) {
        Mensagem(QStringLiteral("Não existem títulos listados."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja desmarcar todas as parcelas ?"))) return;
    for (int i = 0; i < m_titulos.size(); ++i) stTitulos->item(i, Marca)->setText(QString());
    atualizaTotais();
}

void TFrmRemessaBanco::btDiretorioClick()
{
    btDiretorio->setEnabled(false);
    const QString pasta = escolhePasta(this, edLocal->text());
    // The folder dialog returns an empty string when cancelled; the folder already shown is then
    // kept.
    if (!pasta.isEmpty()) edLocal->setText(pasta);
    btDiretorio->setEnabled(true);
}

void TFrmRemessaBanco::btGravarClick()
{
    PedidoRemessa p;
    p.conta = contaAtual();
    // Copies the marked titles in grid order. An empty selection is not stopped here; it goes to
    // GeraArquivoRemessa, and the SemTitulosSelecionados answer is handled at the end.
    for (int i = 0; i < m_titulos.size(); ++i)
        if (!stTitulos->item(i, Marca)->text().isEmpty()) p.titulos << m_titulos.at(i);
    p.pasta = edLocal->text();
    p.usuario = sessao().InfoUsuario.Usr_Nome;
    p.agora = QDateTime::currentDateTime();
    // Off while the file is generated, so a second click cannot start another one.
    btGravar->setEnabled(false);
    const Desfecho d = GeraArquivoRemessa(Dm(), p);
    Apresenta(d, this);
    if (d.ok()) {
        // The titles sent leave the list; a folder must be chosen again.
        btBuscarClick();
        return;
    }
    // After a failure the button goes back to the folder rule. The list and its marks are
    // untouched, so the user can correct the cause and try again.
    btGravar->setEnabled(!edLocal->text().isEmpty());
    // Puts the user in the grid, where Space marks the current title.
    if (d.texto == SemTitulosSelecionados) stTitulos->setFocus();
}

void TFrmRemessaBanco::btCancelarClick()
{
    // Asks just when titles are marked; a list without marks is dropped without a question.
    if (marcadas() > 0 && !Pergunta(QStringLiteral("Deseja cancelar a geração do arquivo de remessa ?"))) return;
    reject();
}

}  // namespace velkor
