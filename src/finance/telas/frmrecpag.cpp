/*
 * Lists payable or receivable instalments from a filter panel and acts on the current line.
 * listaRecPag hands the base a callback, so a search builds its statement from the fields through
 * filtro(). The line actions read the current grid row back by field name through campoLinha,
 * valorLinha, codigoLinha and parcelaLinha; no separate record is kept. The editor and the
 * settlement detail are both opened with the code and instalment read that way. TFrmDetBaixa loads
 * the settlements of that instalment once, in its constructor, and then only switches the file
 * details as the selected line changes.
 */
#include "finance/telas/frmrecpag.h"

#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/vinculos.h"
#include "core/report/relatorio.h"
#include "core/shell/visualizacao.h"
#include "core/shell/aguarde.h"
#include "core/shell/teclado.h"
#include "finance/financeiro.h"
#include "finance/telas/frmcadcontapagar.h"
#include "finance/titulos.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Describes the grid to the base class. The constructor passes `this` while the base is still
// being built, so this function may only keep the pointer: filtro() reads m_tipo and the filter
// fields, which are set after the base and in the constructor body. Reading a member of `tela`
// directly here would read it uninitialised.
ConfiguracaoLista listaRecPag(TFrmRecPag *tela)
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmRecPag");
    c.titulo = QStringLiteral("Contas a pagar e receber");
    const QString dinheiro = QStringLiteral(",0.00");
    c.campos = {
        Campo(QStringLiteral("RPG_CODIGO"), QStringLiteral("Código"), 0),
        Campo(QStringLiteral("RPG_PARCELA"), QStringLiteral("Parcela"), 0),
        Campo(QStringLiteral("RPG_DTEMISSAO"), QStringLiteral("Emissão"), 0),
        Campo(QStringLiteral("RPG_DTVENCIMENTO"), QStringLiteral("Vencimento"), 0),
        Campo(QStringLiteral("RPG_DOCUMENTO"), QStringLiteral("Documento"), 0),
        Campo(QStringLiteral("PES_RAZAO"), QStringLiteral("Nome"), 0),
        Campo(QStringLiteral("RPG_VALOR"), QStringLiteral("Valor"), 0, dinheiro),
        Campo(QStringLiteral("RPG_VLRPAGO"), QStringLiteral("Vlr.Pago"), 0, dinheiro),
        Campo(QStringLiteral("RPG_VLRPENDENTE"), QStringLiteral("Vlr.Pendente"), 0, dinheiro),
    };
    // Added with false as the last argument and the field name as caption, because the screen
    // needs their values and not their display: RPG_ORIGEM decides in Excluir whether a line may
    // be deleted, while PES_CPFCNPJ, CID_CIDUF, EMP_FANTASIA and others fill the detail tab.
    for (const char *oculto : {"RPG_VLRTOTAL", "PES_NOME", "PES_CPFCNPJ", "PES_RGIE", "PES_ENDERECO", "PES_BAIRRO",
                               "CID_CIDUF", "PES_FONE", "PES_FAX", "PES_SAC", "RPG_ORIGEM", "EMP_FANTASIA", "RPG_TIPO"})
        c.campos.push_back(Campo(QString::fromLatin1(oculto), QString::fromLatin1(oculto), 0, {}, false));
    // The code alone does not single out a line, since the instalments of one title share it. Code
    // that has to find or open a line pairs it with RPG_PARCELA, as localizaParcela does.
    c.chave = QStringLiteral("RPG_CODIGO");
    // The whole statement comes from the filter panel, so the base's own
    // search after a delete runs the same view again.
    c.filtro = [tela] { return ConsultaTitulos(tela->filtro()); };
    return c;
}

// Each pair takes two grid columns, the label at `coluna` and the field right after it, so callers
// count 0, 2, 4, 6. The label is returned for the two captions that cbStatusChange alters later,
// lbEmissao and lbVencimento; the other calls ignore it.
QLabel *rotuloFiltro(QGridLayout *g, int linha, int coluna, const QString &texto, QWidget *campo)
{
    auto *l = new QLabel(texto, campo->parentWidget());
    l->setBuddy(campo);
    g->addWidget(l, linha, coluna);
    g->addWidget(campo, linha, coluna + 1);
    return l;
}

}  // namespace

// The captions test only for TituloReceber, so another value gets the payables texts, while m_tipo
// keeps the number as received and passes it to the filter and the editor.
TFrmRecPag::TFrmRecPag(QWidget *owner, int pOperacao) : TFrmPadraoMov(owner, listaRecPag(this)), m_tipo(pOperacao)
{
    const bool receber = pOperacao == financeiro::TituloReceber;
    setObjectName(QStringLiteral("FrmRecPag"));
    const QString caption = receber ? QStringLiteral("Contas a receber") : QStringLiteral("Contas a pagar");
    Label16->setText(caption);
    setWindowTitle(caption);

    auto *g = new QGridLayout(pnFiltro);
    g->setContentsMargins(30, 2, 4, 2);
    edNome = CriaEdit(pnFiltro, QStringLiteral("edNome"), 100, true);
    edDocumento = CriaEdit(pnFiltro, QStringLiteral("edDocumento"), 30, true);
    edEmissaoDe = CriaData(pnFiltro, QStringLiteral("edEmissaoDe"));
    edEmissaoAte = CriaData(pnFiltro, QStringLiteral("edEmissaoAte"));
    edVencimentoDe = CriaData(pnFiltro, QStringLiteral("edVencimentoDe"));
    edVencimentoAte = CriaData(pnFiltro, QStringLiteral("edVencimentoAte"));
    // The order of the entries is part of the logic: baixados() tests for index 1, so a new status
    // must not go before "Baixado".
    cbStatus = CriaCombo(pnFiltro, QStringLiteral("cbStatus"), {QStringLiteral("Pendente"), QStringLiteral("Baixado")});
    edValorDe = CriaEditDecimalOpcional(pnFiltro, QStringLiteral("edValorDe"));
    edValorAte = CriaEditDecimalOpcional(pnFiltro, QStringLiteral("edValorAte"));
    cbEmpresa = new TZNCombo(pnFiltro);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMostraCheckbox(true);
    CarregaEmpresas(cbEmpresa);
    // Filling a combo box makes its first item current; -1 leaves none shown. The filter reads the
    // checked companies in VetSel and not the current index.
    cbEmpresa->setCurrentIndex(-1);

    rotuloFiltro(g, 0, 0, receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), edNome);
    rotuloFiltro(g, 0, 2, QStringLiteral("Dcto"), edDocumento);
    lbEmissao = rotuloFiltro(g, 1, 0, QStringLiteral("Emissão"), edEmissaoDe);
    rotuloFiltro(g, 1, 2, QStringLiteral("Até"), edEmissaoAte);
    lbVencimento = rotuloFiltro(g, 1, 4, QStringLiteral("Vencimento"), edVencimentoDe);
    rotuloFiltro(g, 1, 6, QStringLiteral("Até"), edVencimentoAte);
    rotuloFiltro(g, 2, 0, QStringLiteral("Status"), cbStatus);
    rotuloFiltro(g, 2, 2, QStringLiteral("Valor"), edValorDe);
    rotuloFiltro(g, 2, 4, QStringLiteral("Até"), edValorAte);
    rotuloFiltro(g, 2, 6, QStringLiteral("Empresa"), cbEmpresa);

    auto *pagina = new QWidget(pcDetalhe);
    auto *det = new QGridLayout(pagina);
    // Puts a fixed caption and an empty value label side by side and returns the value label,
    // which stays blank until mostraDetalheLinha fills it. Here too a pair takes two columns,
    // hence 0, 2 and 4 in the calls below.
    const auto rotulo = [pagina, det](int linha, int coluna, const QString &titulo) {
        auto *l = new QLabel(pagina);
        det->addWidget(new QLabel(titulo, pagina), linha, coluna);
        det->addWidget(l, linha, coluna + 1);
        return l;
    };
    lbNome = rotulo(0, 0, QStringLiteral("Nome"));
    lbEndereco = rotulo(1, 0, QStringLiteral("Endereço"));
    lbCpfCnpj = rotulo(2, 0, QStringLiteral("CPF/CNPJ"));
    lbRgIe = rotulo(3, 0, QStringLiteral("RG/IE"));
    lbBairro = rotulo(0, 2, QStringLiteral("Bairro"));
    lbCidade = rotulo(1, 2, QStringLiteral("Cidade"));
    lbFone = rotulo(2, 2, QStringLiteral("Fone"));
    lbFax = rotulo(3, 2, QStringLiteral("Fax"));
    lbSac = rotulo(0, 4, QStringLiteral("Sac"));
    lbEmpresa = rotulo(1, 4, QStringLiteral("Empresa"));
    pcDetalhe->addTab(pagina, receber ? QStringLiteral("&1 - Informações do cliente")
                                      : QStringLiteral("&1 - Informações do fornecedor"));

    btImprimir->setVisible(true);
    btAux1->setText(QStringLiteral("Ver Baixa"));
    btAux1->setToolTip(QStringLiteral("Ver baixas desse título."));
    btAux1->setVisible(true);
    connect(btImprimir, &QToolButton::clicked, this, [this] { EnquantoDesabilitado(btImprimir, [this] { btImprimirClick(); }); });
    connect(btAux1, &QToolButton::clicked, this, [this] { EnquantoDesabilitado(btAux1, [this] { btVerBaixaClick(); }); });
    connect(cbStatus, &QComboBox::currentIndexChanged, this, &TFrmRecPag::cbStatusChange);
    // Connected last, when the labels the slot writes to already exist. The connection belongs to
    // this selection model: a view that is given another model also gets a new selection model,
    // and the detail tab would then stop following the current line unless connected again.
    connect(dbResultado->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFrmRecPag::mostraDetalheLinha);
}

bool TFrmRecPag::baixados() const { return cbStatus->currentIndex() == 1; }

// Takes the fields as they stand and validates nothing itself. In the settled view the same
// vencimentoDe and vencimentoAte carry the period the screen labels "Baixa"; the `baixados` flag
// travelling with them tells ConsultaTitulos which view is wanted.
FiltroTitulos TFrmRecPag::filtro() const
{
    FiltroTitulos f;
    f.tipo = m_tipo;
    f.baixados = baixados();
    f.nome = edNome->text();
    f.documento = edDocumento->text();
    // A date left in the disabled emission fields still applies.
    f.emissaoDe = edEmissaoDe->data();
    f.emissaoAte = edEmissaoAte->data();
    f.vencimentoDe = edVencimentoDe->data();
    f.vencimentoAte = edVencimentoAte->data();
    // Dates and amounts the fields refuse are refused before a search (ExecutaPesquisa).
    f.valorDe = LeValor(edValorDe).value_or(Money{});
    f.valorAte = LeValor(edValorAte).value_or(Money{});
    f.empresas = cbEmpresa->VetSel;
    return f;
}

// Adapts captions and enabled fields to the chosen status and runs no search, so the listed lines
// remain those of the previous one. The due-date fields serve both views, which is why only their
// label changes, while the emission fields are disabled for settled titles.
void TFrmRecPag::cbStatusChange()
{
    const bool b = baixados();
    lbEmissao->setEnabled(!b);
    edEmissaoDe->setEnabled(!b);
    edEmissaoAte->setEnabled(!b);
    lbVencimento->setText(b ? QStringLiteral("Baixa") : QStringLiteral("Vencimento"));
    // The settled view shows the due date and the settlement date in these columns.
    DefineTituloColuna(QStringLiteral("RPG_DTEMISSAO"), b ? QStringLiteral("Vencimento") : QStringLiteral("Emissão"));
    DefineTituloColuna(QStringLiteral("RPG_DTVENCIMENTO"), b ? QStringLiteral("Baixa") : QStringLiteral("Vencimento"));
}

// A refused search ends here with no further message, leaving "Nenhum registro encontrado" for one
// that ran and found nothing. The detail tab is refreshed explicitly so that an empty list clears
// it too, without relying on a change of the current line.
void TFrmRecPag::Pesquisa()
{
    if (!ExecutaPesquisa()) return;
    if (linhas() == 0) Mensagem(QStringLiteral("Nenhum registro encontrado, por favor verifique"), MsgInformacao);
    mostraDetalheLinha();
}

// Base of the line accessors. Without a current cell it returns an empty string, which toLongLong
// and toInt turn into 0, so codigoLinha and parcelaLinha give 0 in that case. Going by field name
// keeps the callers independent of the column order.
QString TFrmRecPag::campoLinha(const QString &campo) const
{
    const QModelIndex atual = dbResultado->currentIndex();
    return atual.isValid() ? valor(atual.row(), campo) : QString();
}

// Turns the Brazilian text of the grid back into an amount, "1.234,56" into 1234.56, so that
// amounts are compared as Money and not as strings. Text that fromBr refuses counts as zero.
Money TFrmRecPag::valorLinha(const QString &campo) const
{
    return Money::fromBr(campoLinha(campo)).value_or(Money());
}

qint64 TFrmRecPag::codigoLinha() const { return campoLinha(QStringLiteral("RPG_CODIGO")).toLongLong(); }

int TFrmRecPag::parcelaLinha() const { return campoLinha(QStringLiteral("RPG_PARCELA")).toInt(); }

// Scans from the top and stops at the first match. In the settled view an instalment can have
// several lines, one per settlement, so the first of them becomes current, not necessarily the one
// the user had selected. When nothing matches, the current line is left alone.
bool TFrmRecPag::localizaParcela(qint64 codigo, int parcela)
{
    for (int r = 0; r < linhas(); ++r) {
        if (valor(r, QStringLiteral("RPG_CODIGO")).toLongLong() == codigo &&
            valor(r, QStringLiteral("RPG_PARCELA")).toInt() == parcela) {
            dbResultado->setCurrentIndex(dbResultado->model()->index(r, 0));
            return true;
        }
    }
    return false;
}

// Slot of the line change, also called after a search. Each label is paired with its field in this
// table, so a new detail needs an entry here as well as a field in listaRecPag. With no current
// line all the labels become blank.
void TFrmRecPag::mostraDetalheLinha()
{
    const std::pair<QLabel *, const char *> campos[] = {
        {lbNome, "PES_RAZAO"},   {lbEndereco, "PES_ENDERECO"}, {lbCpfCnpj, "PES_CPFCNPJ"}, {lbRgIe, "PES_RGIE"},
        {lbBairro, "PES_BAIRRO"}, {lbCidade, "CID_CIDUF"},      {lbFone, "PES_FONE"},       {lbFax, "PES_FAX"},
        {lbSac, "PES_SAC"},       {lbEmpresa, "EMP_FANTASIA"}};
    for (const auto &[rotulo, campo] : campos) rotulo->setText(campoLinha(QString::fromLatin1(campo)));
}

void TFrmRecPag::abreEditor(ModoCadastro modo)
{
    // Code and instalment are read before the editor opens, because the search after a
    // confirmation rebuilds the lines and the current one can no longer be trusted. A new title
    // has neither yet and passes 0 for both.
    const qint64 codigo = modo == ModoCadastro::Inclusao ? 0 : codigoLinha();
    const int parcela = modo == ModoCadastro::Inclusao ? 0 : parcelaLinha();
    try {
        TFrmCadContaPagar editor(this, m_tipo, parcela);
        editor.DefineModo(modo, codigo);
        editor.exec();
        // ExecutaPesquisa is used instead of Pesquisa so that a list left empty by the edit brings
        // up no "not found" message. The return to the line is skipped for a new title, whose code
        // is 0 here.
        if (editor.bConfirmou) ExecutaPesquisa();
        if (codigo > 0) localizaParcela(codigo, parcela);
        dbResultado->setFocus();
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), sultQry, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
    }
}

void TFrmRecPag::Incluir() { abreEditor(ModoCadastro::Inclusao); }

// The settled view never reaches Alteracao. There a title of 100,00 with 40,00 pending is refused,
// while one with 100,00 still pending opens in Leitura. In the open view PodeAlterarParcela
// consults the database for the instalment, and a false from Apresenta keeps the editor closed.
void TFrmRecPag::Alterar()
{
    if (baixados()) {
        // A settled line opens read-only, and only when nothing of it was paid.
        if (valorLinha(QStringLiteral("RPG_VLRPENDENTE")) != valorLinha(QStringLiteral("RPG_VALOR"))) {
            Mensagem(TituloJaBaixadoAlterar, MsgInformacao);
            return;
        }
        Mensagem(QStringLiteral("Essa conta não foi lançado pelo cadastro, sendo assim será aberta como somente leitura."),
                 MsgInformacao);
        abreEditor(ModoCadastro::Leitura);
        return;
    }
    if (!Apresenta(PodeAlterarParcela(Dm(), codigoLinha(), parcelaLinha()), this)) return;
    abreEditor(ModoCadastro::Alteracao);
}

void TFrmRecPag::SomenteLeitura() { abreEditor(ModoCadastro::Leitura); }

// Two conditions come before the question to the user: the origin must be the typed payable, and
// the pending amount must still equal the value. A title of 100,00 with 99,00 pending is already
// partly settled and stays. Nothing is reloaded here, since the base searches again after a
// delete.
void TFrmRecPag::Excluir()
{
    if (campoLinha(QStringLiteral("RPG_ORIGEM")).toInt() != financeiro::OrigemPagarDigitado) {
        Mensagem(SoExcluiContasPagar, MsgInformacao);
        return;
    }
    if (valorLinha(QStringLiteral("RPG_VLRPENDENTE")) != valorLinha(QStringLiteral("RPG_VALOR"))) {
        Mensagem(TituloJaBaixadoExcluir, MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja realmente excluir esse registro ?"))) return;
    Apresenta(ExcluiParcela(Dm(), codigoLinha(), parcelaLinha(), Label16->text()), this);
}

// Enter on the company combo, the last filter field, starts the search. A letter typed on the grid
// is offered to LetraParaPesquisa together with edNome. What neither branch consumes goes on to
// the base, so its own keys keep working.
bool TFrmRecPag::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == cbEmpresa && TeclaEnter(e)) {
        Pesquisa();
        return true;
    }
    if (alvo == dbResultado) {
        const int tecla = e->key();
        // Shift is masked out so that capitals count as letters too, while Ctrl+A or Alt+S keeps a
        // modifier, fails the test and falls through to the base.
        if ((e->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier && tecla >= Qt::Key_A && tecla <= Qt::Key_Z &&
            LetraParaPesquisa(e, edNome))
            return true;
    }
    return TFrmPadraoMov::FormKeyDown(alvo, e);
}

void TFrmRecPag::dbResultadoDblClick()
{
    if (!baixados()) TFrmPadraoMov::dbResultadoDblClick();
}

// Takes the texts from the grid, so the printout has the same lines in the same order as the
// screen. The position of each value is what identifies it in the report. In the settled view
// RPG_DTVENCIMENTO holds the settlement date, and that is the date printed.
std::vector<QVariantList> TFrmRecPag::linhasListadas() const
{
    std::vector<QVariantList> r;
    for (int i = 0; i < linhas(); ++i)
        r.push_back({valor(i, QStringLiteral("RPG_CODIGO")), valor(i, QStringLiteral("RPG_PARCELA")),
                     valor(i, QStringLiteral("RPG_DTVENCIMENTO")), valor(i, QStringLiteral("RPG_DOCUMENTO")),
                     valor(i, QStringLiteral("PES_RAZAO")), valor(i, QStringLiteral("RPG_VALOR"))});
    return r;
}

QStringList TFrmRecPag::linhasFiltro() const
{
    // One filled end is enough to print the period; with both dates blank only the label remains
    // on the header line.
    const auto periodo = [](const TData *de, const TData *ate) {
        return de->data().isValid() || ate->data().isValid()
                   ? formataData(de->data()) + QStringLiteral(" ATÉ ") + formataData(ate->data())
                   : QString();
    };
    QStringList r;
    r << QStringLiteral("Fornecedor : ") + edNome->text() << QStringLiteral("Emissão : ") + periodo(edEmissaoDe, edEmissaoAte)
      << QStringLiteral("Vencimento : ") + periodo(edVencimentoDe, edVencimentoAte)
      << QStringLiteral("Docto : ") + edDocumento->text() << QStringLiteral("Status : ") + cbStatus->currentText()
      << QStringLiteral("Valor : ") + edValorDe->text() + QStringLiteral(" ATÉ ") + edValorAte->text();
    return r;
}

void TFrmRecPag::btImprimirClick()
{
    const auto rows = linhasListadas();
    if (rows.empty()) {
        Mensagem(QStringLiteral("Não existe registros para impressão."), MsgInformacao);
        return;
    }
    relatorio::VisualizaRelatorio(RelatorioRecPag(rows, linhasFiltro())->gera(), this);
}

// Requires a paid amount above zero, so a title without settlements opens no empty detail. The
// dialog loads its data in its constructor, which is why the wait window surrounds the
// construction and closes before exec() blocks.
void TFrmRecPag::btVerBaixaClick()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um título para verificar as baixas."), MsgInformacao);
        return;
    }
    if (valorLinha(QStringLiteral("RPG_VLRPAGO")) <= Money()) {
        Mensagem(QStringLiteral("Esse título não possui baixas."), MsgInformacao);
        dbResultado->setFocus();
        return;
    }
    MostraAguarde(62);
    TFrmDetBaixa detalhe(this, codigoLinha(), parcelaLinha());
    FechaAguarde();
    detalhe.exec();
}

// ---------------------------------------------------------------- settlement detail

TFrmDetBaixa::TFrmDetBaixa(QWidget *owner, qint64 pRpgCodigo, int pRpgParcela) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmDetBaixa"));
    setWindowTitle(QStringLiteral("Detalhamento da baixa"));
    resize(980, 460);
    auto *v = new QVBoxLayout(corpo);
    auto *titulo = new QLabel(QStringLiteral("Detalhamento da baixa"), corpo);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);

    sgBaixas = CriaGrade(corpo, QStringLiteral("sgBaixas"),
                                   {QStringLiteral("Conta"), QStringLiteral("Data"), QStringLiteral("Valor do Título"),
                                    QStringLiteral("Juros"), QStringLiteral("Multa"), QStringLiteral("Desconto"),
                                    QStringLiteral("Total do título"), QStringLiteral("Total da baixa"),
                                    QStringLiteral("Valor da baixa"), QStringLiteral("Pendente"), QStringLiteral("Tipo"),
                                    QStringLiteral("Usuário"), QStringLiteral("Ocorrência")},
                                   {});
    sgBaixas->setZebrado(true);
    v->addWidget(sgBaixas, 1);

    pcInfo = new QTabWidget(corpo);
    pcInfo->setFixedHeight(120);
    // Builds one information tab. The labels come in as references to pointers, so the lambda
    // assigns the members themselves and the two calls below give sending and return the same
    // layout.
    const auto pagina = [this](const QString &nome, QLabel *&data, QLabel *&hora, QLabel *&usuario, QLabel *&arquivo) {
        auto *p = new QWidget(pcInfo);
        auto *form = new QFormLayout(p);
        data = new QLabel(p);
        hora = new QLabel(p);
        usuario = new QLabel(p);
        arquivo = new QLabel(p);
        form->addRow(QStringLiteral("Data"), data);
        form->addRow(QStringLiteral("Hora"), hora);
        form->addRow(QStringLiteral("Usuário"), usuario);
        form->addRow(QStringLiteral("Arquivo"), arquivo);
        pcInfo->addTab(p, nome);
    };
    pagina(QStringLiteral("&2 - Info.Remessa"), lbRemData, lbRemHora, lbRemUsuario, lbRemArquivo);
    pagina(QStringLiteral("&3- Info.Retorno"), lbRetData, lbRetHora, lbRetUsuario, lbRetArquivo);
    v->addWidget(pcInfo);

    auto *btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QStringLiteral("Sair da tela de detalhamento."));
    DefineTeclas(nullptr, btSair, true);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);

    // Kept as a member because mostraArquivos reads it again on each line change. Grid row i shows
    // m_linhas row i, so the grid must not be sorted or filtered on its own.
    m_linhas = CarregaDetalheBaixa(Dm(), pRpgCodigo, pRpgParcela);
    sgBaixas->setRowCount(m_linhas.tamanho());
    const auto dinheiro = [this](int i, const char *campo) {
        return Money::fromVariant(m_linhas.valor(i, QString::fromLatin1(campo)));
    };
    for (int i = 0; i < m_linhas.tamanho(); ++i) {
        // The total of the title is worked out here for each settlement from value, interest, fine
        // and discount, whereas the total of the settlement comes stored in BXA_TOTAL.
        const Money total = TotalDoTitulo(dinheiro(i, "RPG_VALOR"), dinheiro(i, "BXA_JUROS"), dinheiro(i, "BXA_MULTA"),
                                          dinheiro(i, "BXA_DESCONTO"));
        const QStringList celulas = {
            m_linhas.valor(i, QStringLiteral("CTA_DESCRICAO")).toString(),
            formataData(m_linhas.valor(i, QStringLiteral("BXA_DTBAIXA")).toDate()),
            dinheiro(i, "RPG_VALOR").toBr(),
            dinheiro(i, "BXA_JUROS").toBr(),
            dinheiro(i, "BXA_MULTA").toBr(),
            dinheiro(i, "BXA_DESCONTO").toBr(),
            total.toBr(),
            dinheiro(i, "BXA_TOTAL").toBr(),
            dinheiro(i, "BCX_VALOR").toBr(),
            dinheiro(i, "RPG_VLRPENDENTE").toBr(),
            financeiro::DescricaoMeio(m_linhas.valor(i, QStringLiteral("BCX_TIPO")).toInt()),
            m_linhas.valor(i, QStringLiteral("BXA_MICROLOG")).toString(),
            m_linhas.valor(i, QStringLiteral("RPG_OCOBOLETO")).toString(),
        };
        // The texts follow the order of the thirteen titles given to CriaGrade. Columns 2 to 9,
        // from "Valor do Título" to "Pendente", hold the amounts, so a column inserted before them
        // moves this range too.
        for (int c = 0; c < celulas.size(); ++c) sgBaixas->setItem(i, c, CelulaGrade(celulas[c], c >= 2 && c <= 9));
    }
    // Connected only after the grid is filled, so the slot finds the cells and m_linhas complete
    // when setCurrentCell fires it for the first line.
    connect(sgBaixas, &QTableWidget::currentCellChanged, this, [this](int linha) { mostraArquivos(linha); });
    if (m_linhas.tamanho() > 0) sgBaixas->setCurrentCell(0, 0);
    mostraArquivos(0);
}

// Fills both file tabs from one settlement row. Only a plain QDate goes through formataData; other
// types, a QDateTime included, show the QVariant's own text, which is empty for a null value.
void TFrmDetBaixa::mostraArquivos(int linha)
{
    const auto texto = [this, linha](const char *campo) {
        const QVariant v = m_linhas.valor(linha, QString::fromLatin1(campo));
        return v.typeId() == QMetaType::QDate ? formataData(v.toDate()) : v.toString();
    };
    lbRemData->setText(texto("REM_DATA"));
    lbRemHora->setText(texto("REM_HORA"));
    lbRemUsuario->setText(texto("REM_USUARIO"));
    lbRemArquivo->setText(texto("REM_ARQUIVO"));
    lbRetData->setText(texto("RET_DATA"));
    lbRetHora->setText(texto("RET_HORA"));
    lbRetUsuario->setText(texto("RET_USUARIO"));
    lbRetArquivo->setText(texto("RET_ARQUIVO"));
}

}  // namespace velkor
