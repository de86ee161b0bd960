/*
 * Searches open supplier titles, lets the user mark the ones to pay, builds a list of cash or
 * cheque lines and hands both to PagaTitulos. m_titulos and m_linhas hold the real state; the two
 * grids are drawn from them, with the row number as the index. Changes to marks or lines lead to
 * mostraTotais, which recomputes the sums and decides whether Pagar and Incluir are enabled. A
 * search or a successful payment empties both lists, while a failed payment keeps them. The value,
 * account and cheque fields become a line through linhaDigitada.
 */
#include "finance/telas/frmpgto.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/validacoesedit.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/forms/vinculos.h"
#include "core/shell/aguarde.h"
#include "core/shell/titulopainel.h"
#include "finance/telas/frmpclvlrbaixa.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int F2FornecedorPg = 9;
constexpr int AguardeConsultaPg = 3;
constexpr int AguardeBaixaPg = 49;
constexpr int CaixaSimplesPg = 1;
const QString DinheiroPg = QStringLiteral("DINHEIRO");
const QString ChequePg = QStringLiteral("CHEQUE");

// Titles grid columns.
enum ColPg { CMarcaPg, CFornecedorPg, CDocumentoPg, CPclPg, CEmissaoPg, CVencimentoPg, CValorPg, CVlrPagoPg, CPendentePg, CJurosPg, CMultaPg,
           // This is also the order of the headers and widths given to CriaGrade and of celulas in
           // mostraTitulo, so a new column has to be added in all of them. The last four have
           // width 0 and carry codes and a raw value rather than text for the user.
           CDescontoPg, CPagamentoPg, CCodigoPg, CPagoPg, CParcelaPg, COrigemPg };

qint64 codigoComboPg(const TZNCombo *c) { return c->Vetor.value(c->currentIndex()).toLongLong(); }
QString dataOuVazioPg(const QDate &d) { return d.isValid() ? formataData(d) : QString(); }
}  // namespace

// marca ignores the returned int and reads bConfirmou, so a replacement has to leave that flag
// set, for instance by calling btSelecionarClick, for a title to be marked.
std::function<int(QDialog &)> TFrmPgto::ExibeDialogo = [](QDialog &d) { return d.exec(); };

TFrmPgto::TFrmPgto(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmPgto"));
    setWindowTitle(constantes::TituloSistema);
    resize(1100, 680);
    const auto &u = sessao().InfoUsuario;
    m_caixaDia = BuscaCaixaDia(QDate::currentDate());
    // The result is also stored in the session, so opening this window changes Usr_CaiCodigo for
    // other code that reads it; m_caixaDia keeps the copy used when paying.
    sessao().InfoUsuario.Usr_CaiCodigo = m_caixaDia;
    const bool simples = u.Usr_TpCaixa == CaixaSimplesPg;

    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("Pagamento"), corpo));

    auto *filtro = new QGridLayout;
    edFornecedor = new TCampoConsulta(corpo, QStringLiteral("edFornecedor"), QStringLiteral("Fornecedor"), F2FornecedorPg);
    edFornecedor->btConsulta->setToolTip(QStringLiteral("Consulta fornecedor."));
    edDcto = CriaEdit(corpo, QStringLiteral("edDcto"), 30, true);
    edEmissaoDe = CriaData(corpo, QStringLiteral("edEmissaoDe"));
    edEmissaoAte = CriaData(corpo, QStringLiteral("edEmissaoAte"));
    edVencimentoDe = CriaData(corpo, QStringLiteral("edVencimentoDe"));
    edVencimentoAte = CriaData(corpo, QStringLiteral("edVencimentoAte"));
    edValorDe = CriaEditDecimalOpcional(corpo, QStringLiteral("edValorDe"));
    edValorAte = CriaEditDecimalOpcional(corpo, QStringLiteral("edValorAte"));
    edNN = CriaEdit(corpo, QStringLiteral("edNN"), 30);
    edNN->setToolTip(QStringLiteral("(Nosso número)"));
    cbEmpresa = new TZNCombo(corpo);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    CarregaEmpresas(cbEmpresa);
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setObjectName(QStringLiteral("btBuscar"));
    btBuscar->setToolTip(QStringLiteral("Iniciar a busca de títulos."));
    RotuloNaGrade(filtro, 0, 0, QStringLiteral("Fornecedor"), edFornecedor, 3);
    LinhaNaGrade(filtro, 1, {{QStringLiteral("Dcto"), edDcto}, {QStringLiteral("Emissão"), edEmissaoDe},
                             {QStringLiteral("Até"), edEmissaoAte}, {QStringLiteral("Vencimento"), edVencimentoDe},
                             {QStringLiteral("Até"), edVencimentoAte}});
    LinhaNaGrade(filtro, 2, {{QStringLiteral("Valor"), edValorDe}, {QStringLiteral("Até"), edValorAte},
                             {QStringLiteral("NN"), edNN}, {QStringLiteral("Empresa"), cbEmpresa}});
    filtro->addWidget(btBuscar, 2, 8, 1, 2);
    l->addLayout(filtro);

    stTitulos = CriaGrade(corpo, QStringLiteral("stTitulos"),
                          {QString(), QStringLiteral("Fornecedor"), QStringLiteral("Documento"), QStringLiteral("Pcl"),
                           QStringLiteral("Emissao"), QStringLiteral("Vencimento"), QStringLiteral("Vlr.Título"),
                           QStringLiteral("Vlr.Pago"), QStringLiteral("Valor"), QStringLiteral("Juros"),
                           QStringLiteral("Multa"), QStringLiteral("Desc."), QStringLiteral("Pagamento"), QString(),
                           QString(), QString(), QString()},
                          {20, 270, 125, 45, 65, 65, 70, 70, 70, 40, 40, 40, 60, 0, 0, 0, 0});
    l->addWidget(stTitulos, 1);

    auto *totais = new QHBoxLayout;
    lbTitulos = new QLabel(QStringLiteral("0"), corpo);
    lbAberto = new QLabel(QStringLiteral("0,00"), corpo);
    lbDesc = new QLabel(QStringLiteral("0,00"), corpo);
    lbMulta = new QLabel(QStringLiteral("0,00"), corpo);
    lbJuros = new QLabel(QStringLiteral("0,00"), corpo);
    lbTotal = new QLabel(QStringLiteral("0,00"), corpo);
    const std::pair<const char *, QLabel *> rotulos[] = {{"Títulos", lbTitulos}, {"Aberto", lbAberto},
                                                         {"Desc.", lbDesc},      {"Multa", lbMulta},
                                                         {"Juros", lbJuros},     {"Total", lbTotal}};
    for (const auto &[t, lb] : rotulos) {
        totais->addWidget(new QLabel(QString::fromUtf8(t), corpo));
        totais->addWidget(lb);
    }
    edBaixa = CriaData(corpo, QStringLiteral("edBaixa"));
    edBaixa->setText(formataData(QDate::currentDate()));
    totais->addWidget(CriaRotulo(corpo, QStringLiteral("Baixa"), edBaixa, false));
    totais->addWidget(edBaixa);
    l->addLayout(totais);

    auto *p = new QGridLayout;
    cbFpgto = CriaCombo(corpo, QStringLiteral("cbFpgto"), {DinheiroPg, ChequePg});
    edValor = CriaEditDecimal(corpo, QStringLiteral("edValor"));
    cbConta = new TZNCombo(corpo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    edBanco = CriaEdit(corpo, QStringLiteral("edBanco"), 20, true);
    edAgencia = CriaEdit(corpo, QStringLiteral("edAgencia"), 20, true);
    edConta = CriaEdit(corpo, QStringLiteral("edConta"), 20, true);
    edNumero = CriaEdit(corpo, QStringLiteral("edNumero"), 20, true);
    edVencimento = CriaData(corpo, QStringLiteral("edVencimento"));
    edEmitente = CriaEdit(corpo, QStringLiteral("edEmitente"));
    edCpf = CriaEdit(corpo, QStringLiteral("edCpf"));
    edRg = CriaEdit(corpo, QStringLiteral("edRg"));
    for (QLineEdit *e : {edEmitente, edCpf, edRg}) e->setReadOnly(true);
    btIncluir = new QPushButton(QStringLiteral("Incluir"), corpo);
    btIncluir->setObjectName(QStringLiteral("btIncluir"));
    btIncluir->setToolTip(QStringLiteral("Incluir pagamento."));
    btIncluir->setEnabled(false);
    LinhaNaGrade(p, 0, {{QStringLiteral("F.Pagamento"), cbFpgto}, {QStringLiteral("Valor"), edValor},
                        {QStringLiteral("Conta/Caixa"), cbConta, 3}});
    LinhaNaGrade(p, 1, {{QStringLiteral("Banco"), edBanco}, {QStringLiteral("Agência"), edAgencia},
                        {QStringLiteral("Conta"), edConta}, {QStringLiteral("Número"), edNumero},
                        {QStringLiteral("Vencimento"), edVencimento}});
    LinhaNaGrade(p, 2, {{QStringLiteral("Emitente"), edEmitente, 3}, {QStringLiteral("CPF"), edCpf},
                        {QStringLiteral("RG"), edRg}});
    p->addWidget(btIncluir, 0, 8, 1, 2);
    stPagamentos = CriaGrade(corpo, QStringLiteral("stPagamentos"),
                             {QStringLiteral("Forma de pagamento"), QStringLiteral("Conta"), QStringLiteral("Valor"),
                              QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"),
                              QStringLiteral("Número"), QStringLiteral("Vencimento"), QString(), QString()},
                             {140, 140, 80, 50, 50, 80, 80, 80, 0, 0});
    stPagamentos->setMaximumHeight(130);
    p->addWidget(stPagamentos, 3, 0, 1, 10);
    l->addLayout(p);

    btPagar = AdicionaBotao(QStringLiteral("Pagar"), QStringLiteral("btPagar"), QStringLiteral("Confirmar pagamento."));
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QStringLiteral("Sair da tela de pagamento."));
    btPagar->setEnabled(false);
    DefineTeclas(btPagar, btSair, false);

    // A simple desk pays only from the user's own account, of his company.
    if (simples) {
        CarregaContas(cbConta, QStringLiteral("T"), QStringLiteral("L"), 1, false);
        cbConta->setEnabled(false);
        cbEmpresa->setCurrentIndex(IndiceComboValor(cbEmpresa, QString::number(u.Usr_EmpCodigo)));
        cbEmpresa->setEnabled(false);
    } else {
        CarregaContas(cbConta, QStringLiteral("T"), QStringLiteral("N"), 1, false);
    }

    // The signals are connected after the combos are loaded, so filling them runs none of these
    // handlers. The closing cbFpgtoChange call therefore sets the first state of the cheque fields
    // and of Incluir by hand.
    connect(btBuscar, &QPushButton::clicked, this, &TFrmPgto::btBuscarClick);
    connect(stTitulos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { marca(linha); });
    connect(cbFpgto, &QComboBox::currentIndexChanged, this, &TFrmPgto::cbFpgtoChange);
    connect(cbConta, &QComboBox::currentIndexChanged, this, &TFrmPgto::cbContaChange);
    // textChanged also fires for setText and clear, so Incluir is re-evaluated when code changes
    // these fields as well as when the user types.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edValor), edBanco, edAgencia, edNumero,
                         static_cast<QLineEdit *>(edVencimento)})
        connect(e, &QLineEdit::textChanged, this, &TFrmPgto::AtualizaIncluir);
    // editingFinished comes from Enter or from leaving the field, not from setText, so the bank
    // data filled in by cbContaChange does not start an issuer lookup by itself.
    for (QLineEdit *e : {edBanco, edAgencia, edConta, edNumero})
        connect(e, &QLineEdit::editingFinished, this, &TFrmPgto::buscaEmitente);
    connect(edBaixa, &QLineEdit::editingFinished, this, [this] { ValidaLancamentoRetroativo(edBaixa); });
    edValor->installEventFilter(this);
    connect(btIncluir, &QPushButton::clicked, this, &TFrmPgto::btIncluirClick);
    connect(btPagar, &QPushButton::clicked, this, &TFrmPgto::btPagarClick);
    connect(btSair, &QPushButton::clicked, this, &TFrmPgto::btSairClick);
    cbFpgtoChange();
}

bool TFrmPgto::cheque() const { return cbFpgto->currentText() == ChequePg; }

// Marks and payment lines are dropped together, since the lines were measured against the marked
// total. mostraTotais runs last so that labels and buttons reflect the emptied lists.
void TFrmPgto::limpaListas()
{
    m_titulos.clear();
    m_linhas.clear();
    stTitulos->setRowCount(0);
    stPagamentos->setRowCount(0);
    mostraTotais();
}

void TFrmPgto::btBuscarClick()
{
    // Refused input stops here, before anything is cleared, so a typing mistake does not cost the
    // user the marks and lines already made. Past this point they are gone even if the search
    // finds nothing.
    if (!ConfereDigitacao({edEmissaoDe, edEmissaoAte, edVencimentoDe, edVencimentoAte, edValorDe, edValorAte}))
        return;
    // The button stays disabled and the grid hidden until the query returns; both are restored
    // before the empty-result branch can return early.
    btBuscar->setEnabled(false);
    stTitulos->setVisible(false);
    limpaListas();
    edBaixa->setText(formataData(QDate::currentDate()));
    FiltroPagar f;
    f.empresa = int(codigoComboPg(cbEmpresa));
    f.fornecedor = edFornecedor->codigo();
    f.emissaoDe = edEmissaoDe->data();
    f.emissaoAte = edEmissaoAte->data();
    f.vencimentoDe = edVencimentoDe->data();
    f.vencimentoAte = edVencimentoAte->data();
    f.valorDe = LeValorConferido(edValorDe);
    f.valorAte = LeValorConferido(edValorAte);
    f.documento = edDcto->text();
    f.nossoNumero = edNN->text();
    MostraAguarde(AguardeConsultaPg);
    m_titulos = BuscaTitulosPagar(Dm(), f);
    FechaAguarde();
    stTitulos->setVisible(true);
    btBuscar->setEnabled(true);
    if (m_titulos.empty()) {
        mostraTotais();
        Mensagem(NenhumTituloPagar, MsgInformacao);
        if (edFornecedor->edCodigo->isEnabled())
            edFornecedor->edCodigo->setFocus();
        else
            btBuscar->setFocus();
        return;
    }
    stTitulos->setRowCount(int(m_titulos.size()));
    for (int i = 0; i < int(m_titulos.size()); ++i) mostraTitulo(i);
    mostraTotais();
    stTitulos->setFocus();
}

// Rebuilds the whole row from m_titulos, so it serves the first fill as well as a change of mark.
// Interest, fine, discount and payment stay blank until the title is marked.
void TFrmPgto::mostraTitulo(int linha)
{
    const TituloAPagar &t = m_titulos[size_t(linha)];
    const auto valorMarcado = [&t](const Money &m) { return t.marcada ? m.toBr() : QString(); };
    const QString celulas[] = {t.marcada ? QStringLiteral("-") : QString(),
                               t.nome,
                               t.documento,
                               t.pclDesc,
                               dataOuVazioPg(t.emissao),
                               dataOuVazioPg(t.vencimento),
                               t.vlrTotal.toBr(),
                               t.vlrPago.toBr(),
                               t.pendente.toBr(),
                               valorMarcado(t.juros),
                               valorMarcado(t.multa),
                               valorMarcado(t.desconto),
                               valorMarcado(t.pagamento),
                               QString::number(t.codigo),
                               t.vlrPago.toSql(),
                               QString::number(t.parcela),
                               QString::number(t.origem)};
    // Overdue and unmarked, when there is more than one to choose from.
    const bool vencida = m_titulos.size() >= 2 && !t.marcada && t.vencimento < QDate::currentDate();
    // With two titles found, an unmarked one due yesterday turns red and one due today does not; a
    // single title keeps the normal colour. New items replace the old ones, so marking a row also
    // removes its red.
    for (int c = 0; c <= COrigemPg; ++c) {
        QTableWidgetItem *item = CelulaGrade(celulas[c], c >= CValorPg && c <= CPagamentoPg);
        if (vencida) item->setForeground(Qt::red);
        stTitulos->setItem(linha, c, item);
    }
}

// Common step after the lists change. lbTitulos counts the titles found, not the marked ones.
// Incluir is refreshed here too, because PodeIncluirLinha depends on the sums of the titles and on
// the lines already entered.
void TFrmPgto::mostraTotais()
{
    const TotaisPagamento t = SomaTitulos(m_titulos);
    lbTitulos->setText(QString::number(m_titulos.size()));
    lbAberto->setText(t.aberto.toBr());
    lbDesc->setText(t.desconto.toBr());
    lbMulta->setText(t.multa.toBr());
    lbJuros->setText(t.juros.toBr());
    lbTotal->setText(t.total.toBr());
    btPagar->setEnabled(PodePagar(t, m_linhas));
    AtualizaIncluir();
}

// Toggles one title: a marked one is unmarked at once, an unmarked one goes through the values
// dialog first. The range check is needed because currentRow() is -1 when no cell is current.
// Payment lines are left as they are, and mostraTotais then judges them against the new sum.
void TFrmPgto::marca(int linha)
{
    if (linha < 0 || linha >= int(m_titulos.size())) return;
    TituloAPagar &t = m_titulos[size_t(linha)];
    if (t.marcada) {
        DesmarcaTitulo(t);
    } else {
        // The three empty texts appear as "0,00" in the dialog. bConfirmou is read as soon as
        // ExibeDialogo returns, so the dialog has to be shown modally.
        TFrmPclVlrBaixa valores(this, t.vlrTotal.toBr(), t.pendente.toBr(), QString(), QString(), QString(), linha,
                                TFrmPclVlrBaixa::TelaPagar);
        ExibeDialogo(valores);
        if (!valores.bConfirmou) return;
        const ValoresBaixa v = valores.valores();
        MarcaTitulo(t, v.juros, v.multa, v.desconto, v.valorPago);
    }
    mostraTitulo(linha);
    mostraTotais();
}

// Order matters: the fields and the remembered issuer are cleared first, then cbContaChange
// refills bank, branch and account from the selected account when the form is cheque. Called the
// other way round, the clearing would wipe that data.
void TFrmPgto::cbFpgtoChange()
{
    const bool ch = cheque();
    for (QLineEdit *e : {edBanco, edAgencia, edConta, edNumero, static_cast<QLineEdit *>(edVencimento)}) {
        e->setEnabled(ch);
        e->clear();
    }
    for (QLineEdit *e : {edEmitente, edCpf, edRg}) e->clear();
    m_emitente.esquece();
    cbContaChange();
}

// Bank data follows the selected account for a cheque only; with cash, or with no account selected
// (index -1), the three fields are emptied.
void TFrmPgto::cbContaChange()
{
    if (cheque() && cbConta->currentIndex() >= 0) {
        const BancoDaConta b = DadosBancoConta(Dm(), codigoComboPg(cbConta));
        edBanco->setText(b.banco);
        edAgencia->setText(b.agencia);
        edConta->setText(b.conta);
    } else {
        for (QLineEdit *e : {edBanco, edAgencia, edConta}) e->clear();
    }
    AtualizaIncluir();
}

void TFrmPgto::buscaEmitente()
{
    if (!cheque()) return;
    m_emitente.busca(this, edBanco->text().trimmed(), edAgencia->text().trimmed(), edConta->text().trimmed(), edRg,
                     edCpf, edEmitente);
}

// Builds a line from the fields without judging it; acceptance is left to PodeIncluirLinha. The
// result is empty only when edValor cannot be read. No selected account gives code 0, and for cash
// the cheque members keep their defaults, whatever the widgets hold.
std::optional<LinhaPagamento> TFrmPgto::linhaDigitada() const
{
    const auto valor = LeValor(edValor);
    if (!valor) return std::nullopt;
    LinhaPagamento l;
    l.tipo = cheque() ? meio::Cheque : meio::Dinheiro;
    l.conta = cbConta->currentIndex() >= 0 ? codigoComboPg(cbConta) : 0;
    l.contaDescricao = cbConta->currentText();
    l.valor = *valor;
    if (cheque()) {
        l.banco = edBanco->text().trimmed();
        l.agencia = edAgencia->text().trimmed();
        l.contaCheque = edConta->text().trimmed();
        l.numero = edNumero->text().trimmed();
        l.vencimento = edVencimento->data();
        l.emitente = m_emitente.codigo();
    }
    return l;
}

void TFrmPgto::AtualizaIncluir()
{
    const auto linha = linhaDigitada();
    btIncluir->setEnabled(linha && PodeIncluirLinha(*linha, m_linhas, SomaTitulos(m_titulos)));
}

// Row i shows m_linhas[i], and excluiLinha relies on this when it uses the grid's current row as
// an index. Hence the full redraw after a line is added or removed.
void TFrmPgto::mostraLinhas()
{
    stPagamentos->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const LinhaPagamento &x = m_linhas[size_t(i)];
        const QString celulas[] = {x.tipo == meio::Cheque ? ChequePg : DinheiroPg,
                                   x.contaDescricao,
                                   x.valor.toBr(),
                                   x.banco,
                                   x.agencia,
                                   x.contaCheque,
                                   x.numero,
                                   dataOuVazioPg(x.vencimento),
                                   QString::number(x.conta),
                                   QString::number(x.emitente)};
        for (int c = 0; c < 10; ++c) stPagamentos->setItem(i, c, CelulaGrade(celulas[c], c == 2));
    }
}

void TFrmPgto::btIncluirClick()
{
    // The due date is checked for a cheque only. The button state is then recomputed, so the
    // enabled test below speaks for the current fields; it also guarantees that linhaDigitada()
    // has a value when it is dereferenced.
    if (!ConfereValor(edValor) || (cheque() && !ConfereValor(edVencimento))) return;
    AtualizaIncluir();
    if (!btIncluir->isEnabled()) return;
    IncluiLinha(m_linhas, *linhaDigitada());
    mostraLinhas();
    for (QLineEdit *e : {static_cast<QLineEdit *>(edValor), edBanco, edAgencia, edNumero,
                         static_cast<QLineEdit *>(edVencimento)})
        e->clear();
    // Index 0 is DINHEIRO, but currentIndexChanged is emitted only if the index really changes.
    // The explicit call covers a line that was already cash, and it also clears edConta, which the
    // loop above leaves out.
    cbFpgto->setCurrentIndex(0);
    cbFpgtoChange();
    mostraTotais();
    cbFpgto->setFocus();
}

void TFrmPgto::excluiLinha()
{
    const int linha = stPagamentos->currentRow();
    if (!Pergunta(QStringLiteral("Deseja excluir esse pagamento da sua lista ?"))) return;
    if (linha < 0 || linha >= int(m_linhas.size())) return;
    // Erasing moves the later lines to the next lower index, so the grid is redrawn whole;
    // mostraTotais then decides on Pagar again for the lines that remain.
    m_linhas.erase(m_linhas.begin() + linha);
    mostraLinhas();
    mostraTotais();
    cbFpgto->setFocus();
}

void TFrmPgto::btPagarClick()
{
    // The date is checked before the button is disabled, so a refused date leaves Pagar available.
    // Disabling it then keeps a second click from starting the payment again while this one runs.
    if (!btPagar->isEnabled() || !ConfereValor(edBaixa)) return;
    btPagar->setEnabled(false);
    Pagamento p;
    // The whole search result is passed, unmarked titles included; each carries its marcada flag.
    p.titulos = m_titulos;
    p.linhas = m_linhas;
    p.data = edBaixa->data();
    p.caixa = CaixaDoPagamento(sessao().InfoUsuario.Usr_TpCaixa, m_caixaDia);
    p.situacaoCheque = sessao().InfoEmp.Chs_padrao;
    MostraAguarde(AguardeBaixaPg);
    const Desfecho d = PagaTitulos(Dm(), p);
    FechaAguarde();
    if (!d.ok()) {
        // The marks and the lines stay for another try.
        Apresenta(d, this);
        // Pagar was switched off above; this enables it again if the sums still allow the payment.
        mostraTotais();
        return;
    }
    Mensagem(d.texto, MsgInformacao);
    // Emptying both lists keeps the titles just paid from being submitted again; a new search is
    // needed to go on.
    limpaListas();
    edBaixa->setText(formataData(QDate::currentDate()));
}

void TFrmPgto::btSairClick()
{
    if (SomaTitulos(m_titulos).total > Money{} &&
        !Pergunta(QStringLiteral("Existem pagamentos em andamento, deseja realmente sair ?")))
        return;
    reject();
}

// Space and Delete act only when the grid itself is the target, so both keep their usual meaning
// in the text fields. Other keys go on to the base class.
bool TFrmPgto::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == stTitulos && e->key() == Qt::Key_Space) {
        marca(stTitulos->currentRow());
        return true;
    }
    if (alvo == stPagamentos && e->key() == Qt::Key_Delete) {
        excluiLinha();
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

// With 500,00 marked and lines of 200,00, entering the field proposes 300,00. The proposal
// replaces an amount typed earlier and, through textChanged, refreshes Incluir. The event still
// goes to the base class afterwards, so it is not consumed here.
bool TFrmPgto::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering the value proposes what is still to pay; a value the field
    // refused comes back as typed, for correction.
    if (objeto == edValor && evento->type() == QEvent::FocusIn && LeValor(edValor))
        edValor->setText((SomaTitulos(m_titulos).total - SomaLinhas(m_linhas)).toBr());
    return TDialogoPadrao::eventFilter(objeto, evento);
}

}  // namespace velkor
