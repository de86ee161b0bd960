/*
 * Runs the dialog in which a cashier finds a member's instalments, marks those being paid, enters
 * the means of payment and records the settlement. The member comes from a typed contract, a
 * booklet bar code or a slip number, and the search fills m_parcelas and its grid. Marking rows
 * moves m_selecionado, while adding means fills m_meios and moves m_recebido; those two totals
 * decide when receiving is allowed. The same dialog can be opened for one preset series through
 * setSQLAuxConsulta, which locks the search fields. In the paid view it reprints receipts and
 * authenticates instalments instead.
 */
#include "finance/telas/frmrecmensalidade.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/consultas.h"
#include "core/forms/vinculos.h"
#include "core/shell/aguarde.h"
#include "core/shell/titulopainel.h"
#include "finance/reciborecebimento.h"
#include "finance/telas/frmpclvlrbaixa.h"
#include "finance/telas/reciborecebimento.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/frmavisoassociado.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int F2Associado = 8;
constexpr int AguardeConsulta = 1;
constexpr int AguardeCodigoBarras = 11;
constexpr int AguardeBaixa = 49;
// These texts are both the choices in cbFpgto and the first column of stFinanceiro. tipoDoMeio
// compares them exactly, so the combo must be filled from these same constants.
const QString Dinheiro = QStringLiteral("DINHEIRO");
const QString Cheque = QStringLiteral("CHEQUE");
const QString Cartao = QStringLiteral("CARTAO");

// Instalment grid columns.
enum Col { CMarca, CNome, CLetra, CParcela, CVencimento, CValor, CVlrPago, CPendente, CCodigo, CDtBaixa, CContrato,
           CRemocao, CDesconto, CRecebimento, CPorcComissao, CComissao, CRef };

// Anything that is neither cheque nor card counts as cash, including an empty text.
int tipoDoMeio(const QString &texto)
{
    if (texto == Cheque) return meio::Cheque;
    if (texto == Cartao) return meio::Cartao;
    return meio::Dinheiro;
}
// The inverse of tipoDoMeio, with the same fallback to cash.
QString textoDoMeio(int tipo) { return tipo == meio::Cheque ? Cheque : tipo == meio::Cartao ? Cartao : Dinheiro; }
}  // namespace

// Held in a replaceable function object, so the modal loop can be swapped without touching marca.
// Its result is ignored there; the dialog's own bConfirmou decides.
std::function<int(QDialog &)> TFrmRecMensalidade::ExibeDialogo = [](QDialog &d) { return d.exec(); };
// Returns the position of the chosen owner in the options, or -1 when the cashier cancels.
// btBuscarClick uses that position as an index into the owners, so the options must be in the
// owners' order.
std::function<int(QWidget *, const QStringList &)> TFrmRecMensalidade::EscolheDono =
    [](QWidget *dono, const QStringList &opcoes) {
        bool ok = false;
        const QString escolhido = QInputDialog::getItem(dono, QStringLiteral("Nosso número"), NossoNumeroDeVarios,
                                                        opcoes, 0, false, &ok);
        return ok ? int(opcoes.indexOf(escolhido)) : -1;
    };

TFrmRecMensalidade::TFrmRecMensalidade(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRecMensalidade"));
    setWindowTitle(constantes::TituloSistema);
    // Without the title bar's close button, leaving goes through btSair, which can ask for
    // confirmation first.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    resize(1000, 640);
    // Looks up today's cash desk when the dialog is built and stores it in the shared session.
    // btReceberClick refuses to receive while this code is zero or negative.
    sessao().InfoUsuario.Usr_CaiCodigo = BuscaCaixaDia(QDate::currentDate());

    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("Recebimento de mensalidade"), corpo));

    pnFiltro = new QWidget(corpo);
    auto *f = new QHBoxLayout(pnFiltro);
    edAssociado = CriaEditNumero(pnFiltro, QStringLiteral("edAssociado"), 13);
    btConsultaAssociado = new QToolButton(pnFiltro);
    btConsultaAssociado->setText(QStringLiteral("..."));
    btConsultaAssociado->setToolTip(QStringLiteral("Consulta associado."));
    edAssociado->btConsulta = btConsultaAssociado;
    edNome = new QLineEdit(pnFiltro);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setReadOnly(true);
    // The order matters: aVencer tests for index 0, so the open instalments must stay the first
    // choice.
    cbTipo = CriaCombo(pnFiltro, QStringLiteral("cbTipo"), {QStringLiteral("A VENCER"), QStringLiteral("PAGAS")});
    edNossoNumero = CriaEditDigitos(pnFiltro, QStringLiteral("edNossoNumero"));
    btBuscar = new QPushButton(QStringLiteral("Buscar"), pnFiltro);
    btBuscar->setObjectName(QStringLiteral("btBuscar"));
    btBuscar->setToolTip(QStringLiteral("Inicia busca de parcelas."));
    f->addWidget(CriaRotulo(pnFiltro, QStringLiteral("Associado"), edAssociado, false));
    f->addWidget(edAssociado);
    f->addWidget(btConsultaAssociado);
    f->addWidget(edNome, 1);
    f->addWidget(CriaRotulo(pnFiltro, QStringLiteral("Tipo"), cbTipo, false));
    f->addWidget(cbTipo);
    f->addWidget(CriaRotulo(pnFiltro, QStringLiteral("NN"), edNossoNumero, false));
    f->addWidget(edNossoNumero);
    f->addWidget(btBuscar);
    l->addWidget(pnFiltro);

    // The two discount columns get a width when the setting is 1, and zero otherwise.
    const bool desconto = sessao().InfoCfg.Cfg_DescontoRec == 1;
    // The 17 headings and 17 widths follow the order of Col, from CMarca at 0 to CRef at 16. A new
    // column has to be added to the enum, to both lists here and to the cells in preencheLinha.
    stMensalidade = CriaGrade(corpo, QStringLiteral("stMensalidade"),
                              {QString(), QStringLiteral("Associado"), QString(), QStringLiteral("Parcela"),
                               QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Valor Pago"),
                               QStringLiteral("Valor Pendente"), QString(), QStringLiteral("Pago em"), QString(),
                               QString(), QStringLiteral("Desconto"), QStringLiteral("Recebimento"), QString(), QString(),
                               QStringLiteral("Ref.")},
                              {20, 260, 25, 50, 90, 90, 0, 90, 0, 0, 0, 0, desconto ? 80 : 0, desconto ? 80 : 0, 0, 0,
                               100});
    l->addWidget(stMensalidade, 1);

    pnRecebimento = new QWidget(corpo);
    auto *r = new QGridLayout(pnRecebimento);
    // Cash must stay first, because btIncluirClick goes back to it with index 0.
    cbFpgto = CriaCombo(pnRecebimento, QStringLiteral("cbFpgto"), {Dinheiro, Cheque, Cartao});
    edVlrPago = CriaEditDecimal(pnRecebimento, QStringLiteral("edVlrPago"));
    edBanco = CriaEdit(pnRecebimento, QStringLiteral("edBanco"), 20, true);
    edAgencia = CriaEdit(pnRecebimento, QStringLiteral("edAgencia"), 20, true);
    edConta = CriaEdit(pnRecebimento, QStringLiteral("edConta"), 20, true);
    edNcheque = CriaEdit(pnRecebimento, QStringLiteral("edNcheque"), 20, true);
    edVencimento = CriaData(pnRecebimento, QStringLiteral("edVencimento"));
    edEmitente = CriaEdit(pnRecebimento, QStringLiteral("edEmitente"));
    edCpf = CriaEdit(pnRecebimento, QStringLiteral("edCpf"));
    edRg = CriaEdit(pnRecebimento, QStringLiteral("edRg"));
    // The issuer's details are filled by the lookup in buscaEmitente, not typed.
    for (QLineEdit *e : {edEmitente, edCpf, edRg}) e->setReadOnly(true);
    btIncluir = new QPushButton(QStringLiteral("Incluir"), pnRecebimento);
    btIncluir->setObjectName(QStringLiteral("btIncluir"));
    btIncluir->setToolTip(QStringLiteral("Incluir recebimento."));
    btIncluir->setEnabled(false);
    LinhaNaGrade(r, 0, {{QStringLiteral("Forma de pagamento"), cbFpgto}, {QStringLiteral("Valor"), edVlrPago},
                        {QStringLiteral("Banco"), edBanco}, {QStringLiteral("Agência"), edAgencia}});
    LinhaNaGrade(r, 1, {{QStringLiteral("Conta"), edConta}, {QStringLiteral("Número"), edNcheque},
                        {QStringLiteral("Vencimento"), edVencimento}});
    r->addWidget(btIncluir, 1, 6, 1, 2);
    LinhaNaGrade(r, 2, {{QStringLiteral("Emitente"), edEmitente}, {QStringLiteral("CPF"), edCpf},
                        {QStringLiteral("RG"), edRg}});
    stFinanceiro = CriaGrade(pnRecebimento, QStringLiteral("stFinanceiro"),
                             {QStringLiteral("Forma de pagamento"), QStringLiteral("Valor"), QStringLiteral("Banco"),
                              QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Número"),
                              QStringLiteral("Vencimento")},
                             {170, 80, 50, 50, 80, 80, 80});
    r->addWidget(stFinanceiro, 3, 0, 1, 8);
    l->addWidget(pnRecebimento);

    auto *valores = new QHBoxLayout;
    lbPendente = new QLabel(QStringLiteral("0,00"), corpo);
    lbCaixa = new QLabel(sessao().InfoUsuario.Usr_Nome, corpo);
    lbParcelas = new QLabel(QStringLiteral("0"), corpo);
    lbSelecionado = new QLabel(QStringLiteral("0,00"), corpo);
    const std::pair<const char *, QLabel *> rotulos[] = {
        {"Pendente", lbPendente}, {"Caixa", lbCaixa}, {"Parcelas", lbParcelas}, {"Selecionado", lbSelecionado}};
    // Each caption doubles as the end of the object name, so "Pendente" yields lbPendente;
    // changing a caption renames the label too.
    for (const auto &[t, lb] : rotulos) {
        valores->addWidget(new QLabel(QString::fromUtf8(t), corpo));
        lb->setObjectName(QStringLiteral("lb") + QString::fromUtf8(t));
        valores->addWidget(lb);
    }
    l->addLayout(valores);
    lbAjuda = new QLabel(QStringLiteral("Pressione F2 para efetuar a consulta."), corpo);
    lbAjuda->setVisible(false);
    l->addWidget(lbAjuda);

    btAutent = AdicionaBotao(QStringLiteral("Autent."), QStringLiteral("btAutent"),
                             QStringLiteral("Autenticar carnê das parcelas selecionadas."));
    btRecibo = AdicionaBotao(QStringLiteral("Recibo"), QStringLiteral("btRecibo"),
                             QStringLiteral("Imprimir recibo das parcelas selecionadas."));
    btReceber = AdicionaBotao(QStringLiteral("Receber"), QStringLiteral("btReceber"),
                              QStringLiteral("Confirmar recebimento das mensalidades selecionadas."));
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"),
                           QStringLiteral("Sair do recebimento de mensalidade."));
    // Nothing is listed or selected yet. Switching to the paid view enables the first two, and the
    // totals enable the third.
    for (QPushButton *b : {btAutent, btRecibo, btReceber}) b->setEnabled(false);
    DefineTeclas(btAutent, btSair, false);

    connect(btConsultaAssociado, &QToolButton::clicked, this, [this] { ConsultaF2(F2Associado, edAssociado); });
    connect(edAssociado, &QLineEdit::editingFinished, this, &TFrmRecMensalidade::edAssociadoExit);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmRecMensalidade::btBuscarClick);
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TFrmRecMensalidade::cbTipoChange);
    connect(stMensalidade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { marca(linha); });
    connect(cbFpgto, &QComboBox::currentIndexChanged, this, &TFrmRecMensalidade::cbFpgtoChange);
    // These are the fields AtualizaIncluir reads. The account number is left out because a cheque
    // can be added without it.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edVlrPago), edBanco, edAgencia, edNcheque,
                         static_cast<QLineEdit *>(edVencimento)})
        connect(e, &QLineEdit::textChanged, this, &TFrmRecMensalidade::AtualizaIncluir);
    // Leaving any one of the three looks the issuer up again, and the event filter lets an empty
    // one be refilled with the last bank data used.
    for (QLineEdit *e : {edBanco, edAgencia, edConta}) {
        connect(e, &QLineEdit::editingFinished, this, &TFrmRecMensalidade::buscaEmitente);
        e->installEventFilter(this);
    }
    edVlrPago->installEventFilter(this);
    edAssociado->installEventFilter(this);
    connect(btIncluir, &QPushButton::clicked, this, &TFrmRecMensalidade::btIncluirClick);
    connect(btReceber, &QPushButton::clicked, this, &TFrmRecMensalidade::btReceberClick);
    connect(btRecibo, &QPushButton::clicked, this, &TFrmRecMensalidade::btReciboClick);
    connect(btAutent, &QPushButton::clicked, this, &TFrmRecMensalidade::btAutentClick);
    connect(btSair, &QPushButton::clicked, this, &TFrmRecMensalidade::btSairClick);
    // No signal has fired yet, so the initial state of the payment fields is set by a direct call.
    cbFpgtoChange();
}

// Marking, receiving and the due-date colouring apply to this view; receipts and authentication
// apply to the other one.
bool TFrmRecMensalidade::aVencer() const { return cbTipo->currentIndex() == 0; }

// Opens the dialog on one series instead of a member search. A nonzero m_serieConsulta marks this
// mode for the rest of the class: it skips the member lookup, uses the caller's history text and
// closes the dialog after a successful receipt.
void TFrmRecMensalidade::setSQLAuxConsulta(const QString &pSql, const QString &pAssociado, const QString &pHist)
{
    // Text that is not a number converts to 0, which leaves the dialog in its ordinary member
    // mode.
    m_serieConsulta = pSql.trimmed().toLongLong();
    for (QWidget *w : {static_cast<QWidget *>(cbTipo), static_cast<QWidget *>(edAssociado),
                       static_cast<QWidget *>(edNossoNumero), static_cast<QWidget *>(btConsultaAssociado)})
        w->setEnabled(false);
    edAssociado->setText(pAssociado);
    sHisticoBxClinica = pHist;
    if (const auto m = MembroDoContrato(Dm(), pAssociado)) {
        iCodAssoc = m->codigo;
        edNome->setText(m->nome);
    }
    // The contract and the series must be in place before this call, since the search filter is
    // built from them.
    btBuscarClick();
    // The first instalment is marked for the cashier, so the focus can go straight to the means of
    // payment.
    if (!m_parcelas.empty()) marca(0);
    cbFpgto->setFocus();
}

// Turns what was typed into a member when editing ends. A contract just shows the member and waits
// for the search button, while a booklet bar code is first resolved to its contract and then
// searched at once. A member not found or not accepted ends the attempt.
void TFrmRecMensalidade::edAssociadoExit()
{
    lbAjuda->setVisible(false);
    QString texto = edAssociado->text().trimmed();
    // In series mode the field was filled by the caller, so there is nothing to look up.
    if (m_serieConsulta != 0) return;
    // "Associado" cleared: no member is shown any more, nor his instalments.
    if (texto.isEmpty()) {
        // With no member shown there is nothing to undo. A list found by slip number alone
        // therefore stays when the focus leaves the empty field.
        if (iCodAssoc == 0 && edNome->text().isEmpty()) return;
        iCodAssoc = 0;
        edNome->clear();
        sBarrasAux.clear();
        limpaListas();
        return;
    }
    const bool barras = EhCodigoBarrasCarne(texto);
    if (barras) {
        // Kept so that the next search can filter by the code that was read. Each refusal below
        // clears it, otherwise it would narrow a later search for someone else.
        sBarrasAux = texto;
        MostraAguarde(AguardeCodigoBarras);
        texto = ContratoDoCodigoBarras(Dm(), texto);
        FechaAguarde();
        // The field then shows the contract, which the search also passes in its filter.
        edAssociado->setText(texto);
    }
    const auto membro = MembroDoContrato(Dm(), texto);
    if (!membro) {
        sBarrasAux.clear();
        AvisaAssociadoNaoEncontrado(edAssociado);
        return;
    }
    if (!aceitaMembro(*membro)) {
        sBarrasAux.clear();
        return;
    }
    if (barras) {
        btBuscarClick();
        if (!m_parcelas.empty()) {
            marca(0);
            cbFpgto->setFocus();
        }
    }
}

// Shows the member and makes him current, or returns false with the focus back on the field. Typed
// contracts, bar codes and owners found by slip number all pass through here, so a new rule on who
// may be received belongs in this method.
bool TFrmRecMensalidade::aceitaMembro(const MembroRecebimento &membro)
{
    const auto &u = sessao().InfoUsuario;
    // A user limited to his own portfolio may receive from members whose collector code equals his
    // user code: user 7 is refused a member whose cobrador is 9.
    if (u.Usr_BxCarteira == 1 && membro.cobrador != u.Usr_Codigo) {
        Mensagem(QStringLiteral("Esse associado não pertence a sua carteira, por favor entre em contato com a gerência."),
                 MsgInformacao);
        edAssociado->clear();
        edAssociado->setFocus();
        return false;
    }
    edNome->setText(membro.nome);
    iCodAssoc = membro.codigo;
    // A true result means the member is not to be taken. Clearing the name is enough for
    // btBuscarClick to treat the screen as showing nobody, since it tests both the code and the
    // name.
    if (VerificaSituacaoAssociado(this, iCodAssoc)) {
        edNome->clear();
        edAssociado->setFocus();
        return false;
    }
    return true;
}

// Row numbers index straight into m_parcelas and m_meios, so both vectors and both grids are
// emptied together, and the three totals go back to zero with them.
void TFrmRecMensalidade::limpaListas()
{
    m_parcelas.clear();
    m_meios.clear();
    stMensalidade->setRowCount(0);
    stFinanceiro->setRowCount(0);
    m_selecionado = m_pendente = m_recebido = Money{};
    mostraTotais();
}

// Changes to the selection pass through here, so the receive button is re-evaluated together with
// the labels.
void TFrmRecMensalidade::mostraTotais()
{
    lbParcelas->setText(QString::number(m_parcelas.size()));
    lbPendente->setText(m_pendente.toBr());
    lbSelecionado->setText(m_selecionado.toBr());
    atualizaReceber();
}

// Called after each change to either total; the decision depends on the view as well as on the two
// amounts.
void TFrmRecMensalidade::atualizaReceber() { btReceber->setEnabled(PodeReceber(m_selecionado, m_recebido, aVencer())); }

// Works in three stages: read the slip number, settle whose instalments are meant, then query and
// fill the grid. The stages before the query can return early, leaving btBuscar enabled.
void TFrmRecMensalidade::btBuscarClick()
{
    // True for a preset series with a contract, which may be searched without a member name or
    // slip number.
    const bool unico = m_serieConsulta != 0 && !edAssociado->text().trimmed().isEmpty();
    // A slip's bar code or digitable line stands for its number, shown as such.
    const BoletoLido lido = LeNossoNumero(Dm(), edNossoNumero->text());
    // A number that cannot be accepted stays in the field, selected, so that typing replaces it.
    if (!lido.recusa.isEmpty()) {
        Mensagem(lido.recusa, MsgInformacao);
        edNossoNumero->setFocus();
        edNossoNumero->selectAll();
        return;
    }
    const QString nossoNumero = lido.nossoNumero;
    if (nossoNumero != edNossoNumero->text()) edNossoNumero->setText(nossoNumero);
    if (edNome->text().trimmed().isEmpty() && nossoNumero.isEmpty() && !unico) {
        Mensagem(QStringLiteral("Selecione um associado ou digite um nosso número, para efetuar o recebimento."),
                 MsgInformacao);
        edAssociado->setFocus();
        return;
    }
    // A slip number names its own title whoever the screen shows: the
    // member shown when it is his, otherwise its member, taken as if his
    // contract were typed (the cashier told the slip is another member's); a
    // number of several members or accounts is the cashier's choice. A slip
    // read from its code is of its accounts: the number's titles of another are not.
    qint64 contaBoleto = lido.contas.size() == 1 ? lido.contas.front() : 0;
    const bool mostrado = iCodAssoc != 0 && !edNome->text().trimmed().isEmpty();
    // Owners are looked up for a slip number in member mode; otherwise the result is empty and the
    // member shown stays. A zero member code tells the lookup that nobody is on screen.
    const DonosNaTela naTela =
        m_serieConsulta == 0 && !nossoNumero.isEmpty() ? DonosDoBoletoNaTela(Dm(), lido, mostrado ? iCodAssoc : 0)
                                                       : DonosNaTela{};
    // Uses the name still on screen, so it has to come before edNome is cleared below.
    if (naTela.deOutro) Mensagem(NossoNumeroDeOutroAssociado.arg(nossoNumero, edNome->text().trimmed()), MsgInformacao);
    // The slip belongs to the member shown and has a single owner entry, so that entry's account
    // is the one to search.
    if (mostrado && !naTela.deOutro && !lido.contas.isEmpty() && naTela.donos.size() == 1)
        contaBoleto = naTela.donos.front().conta;
    // Entered when nobody is shown or the slip is another member's; the member is then taken from
    // the slip's owners.
    if ((!mostrado || naTela.deOutro) && m_serieConsulta == 0) {
        iCodAssoc = 0;
        edNome->clear();
        // Nothing of the member shown before stays on the screen.
        if (naTela.deOutro) {
            edAssociado->clear();
            limpaListas();
        }
        const std::vector<DonoNossoNumero> &donos = naTela.donos;
        // No owner gives -1 and the search goes on by number alone; a single owner is taken
        // without asking.
        int escolhido = donos.empty() ? -1 : 0;
        if (donos.size() > 1) {
            QStringList opcoes;
            for (const DonoNossoNumero &d : donos) opcoes << TextoDonoNossoNumero(d);
            escolhido = EscolheDono(this, opcoes);
            // A cancelled choice gives -1, and an index past the end is treated the same way. The
            // search stops before any query.
            if (escolhido < 0 || escolhido >= int(donos.size())) {
                edAssociado->setFocus();
                return;
            }
            contaBoleto = donos[size_t(escolhido)].conta;
        }
        if (escolhido >= 0) {
            const DonoNossoNumero &membro = donos[size_t(escolhido)];
            if (!lido.contas.isEmpty()) contaBoleto = membro.conta;
            edAssociado->setText(membro.contrato);
            // The owner found by slip passes the same checks as a typed contract; a refusal ends
            // the search.
            if (!aceitaMembro(membro)) return;
        }
    }
    // Disabled while the query runs, and enabled again before the result is examined, so the empty
    // result gets it back too.
    btBuscar->setEnabled(false);
    limpaListas();
    // The filter carries everything known at this point: member, view, bar code, slip number with
    // its account, series, contract and name.
    FiltroParcelas f;
    f.membro = iCodAssoc;
    f.pagas = !aVencer();
    f.barras = sBarrasAux;
    f.nossoNumero = edNossoNumero->text().trimmed();
    f.contaBoleto = contaBoleto;
    f.serie = m_serieConsulta;
    f.contrato = edAssociado->text().trimmed();
    f.nome = edNome->text();
    // A bar code serves one search; it is dropped as soon as the filter holds it.
    sBarrasAux.clear();
    MostraAguarde(AguardeConsulta);
    m_parcelas = BuscaParcelas(Dm(), f);
    // Asked just when nothing was found. A non-empty answer says the slip is already paid and
    // replaces the general message.
    const QString pago = m_parcelas.empty() ? BoletoJaPago(Dm(), f) : QString();
    FechaAguarde();
    btBuscar->setEnabled(true);
    if (m_parcelas.empty()) {
        Mensagem(pago.isEmpty() ? QStringLiteral("Não foram encontradas parcelas para esse associado.") : pago,
                 MsgInformacao);
        edAssociado->setFocus();
        mostraTotais();
        return;
    }
    if (const QString alterado = AvisoBoletoAlterado(lido, m_parcelas); !alterado.isEmpty())
        Mensagem(alterado, MsgInformacao);
    // Grid row i shows m_parcelas[i]; marking, receipts and authentication all rely on this match.
    stMensalidade->setRowCount(int(m_parcelas.size()));
    for (int i = 0; i < int(m_parcelas.size()); ++i) {
        preencheLinha(i);
        // Totals the pending amounts from the zero left by limpaListas: instalments of 80,00 and
        // 50,00 show 130,00.
        m_pendente += m_parcelas[i].pendente;
    }
    // Overdue instalments in red, when there is more than one to choose from.
    if (aVencer() && m_parcelas.size() >= 2)
        for (int i = 0; i < int(m_parcelas.size()); ++i)
            if (m_parcelas[size_t(i)].vencimento < QDate::currentDate())
                for (int c = CNome; c <= CRef; ++c) stMensalidade->item(i, c)->setForeground(Qt::red);
    mostraTotais();
    // In series mode the focus is left to setSQLAuxConsulta, which moves it to the means of
    // payment.
    if (m_serieConsulta == 0) stMensalidade->setFocus();
}

// Writes one instalment into its grid row, creating an item for each column. marca and the
// colouring in btBuscarClick use those items directly, so no column may be left without one.
void TFrmRecMensalidade::preencheLinha(int linha)
{
    const ParcelaListada &p = m_parcelas[size_t(linha)];
    const auto &u = sessao().InfoUsuario;
    // The cells are listed in the order of Col and picked by column number in the loop below, so
    // their positions must match the enum.
    const QString celulas[] = {p.marcada ? QStringLiteral("-") : QString(),
                               p.nome,
                               p.letra,
                               QString::number(p.parcela),
                               formataData(p.vencimento),
                               p.valor.toBr(),
                               p.vlrPago.toBr(),
                               p.pendente.toBr(),
                               QString::number(p.codigo),
                               p.dtBaixa.isValid() ? formataData(p.dtBaixa) : QString(),
                               p.contrato,
                               QString::number(p.remocao),
                               p.desconto.toBr(),
                               QString(),
                               u.Usr_Comissao.to<2>().toBr(),
                               ComissaoParcela(p.pendente, u.Usr_Comissao).toBr(),
                               p.referencia()};
    for (int c = 0; c <= CRef; ++c) {
        // Flags the four money columns for CelulaGrade.
        const bool valor = c == CValor || c == CVlrPago || c == CPendente || c == CDesconto;
        stMensalidade->setItem(linha, c, CelulaGrade(celulas[c], valor));
    }
}

// Switches the screen between open and paid instalments. The payment panel serves the first view,
// the receipt and authentication buttons the second. The lists are emptied because rows of one
// view have no meaning in the other, so a new search is needed.
void TFrmRecMensalidade::cbTipoChange()
{
    const bool pagas = !aVencer();
    btAutent->setEnabled(pagas);
    btRecibo->setEnabled(pagas);
    pnRecebimento->setEnabled(!pagas);
    stMensalidade->setColumnHidden(CMarca, pagas);
    stMensalidade->setColumnHidden(CVlrPago, !pagas);
    stMensalidade->setColumnHidden(CDtBaixa, !pagas);
    // The discount columns need both the setting and the open view.
    const bool desconto = sessao().InfoCfg.Cfg_DescontoRec == 1 && !pagas;
    stMensalidade->setColumnHidden(CDesconto, !desconto);
    stMensalidade->setColumnHidden(CRecebimento, !desconto);
    limpaListas();
    if (!edNome->text().isEmpty())
        btBuscar->setFocus();
    else
        edAssociado->setFocus();
}

// Toggles the mark on an instalment, from a double click, the space bar or the automatic marking
// of the first row. Rows out of range and the paid view are ignored, so callers may pass a current
// row of -1.
void TFrmRecMensalidade::marca(int linha)
{
    if (linha < 0 || linha >= int(m_parcelas.size()) || !aVencer()) return;
    ParcelaListada &p = m_parcelas[size_t(linha)];
    const bool comDesconto = sessao().InfoCfg.Cfg_DescontoRec != 0;
    if (p.marcada) {
        p.marcada = false;
        // The selected total moves by the pending amount in both directions: with 80,00 and 50,00
        // marked it is 130,00, and unmarking the first leaves 50,00.
        m_selecionado -= p.pendente;
        if (comDesconto) {
            // A discount belongs to the mark it was given with, so it goes when the mark does.
            p.desconto = Money{};
            stMensalidade->item(linha, CRecebimento)->setText(QString());
        }
    } else {
        if (comDesconto) {
            TFrmPclVlrBaixa valores(this, p.valor.toBr(), p.pendente.toBr(), QStringLiteral("0"), QStringLiteral("0"),
                                    QStringLiteral("0"), linha, TFrmPclVlrBaixa::TelaReceber);
            ExibeDialogo(valores);
            // Leaving before anything is changed keeps the row unmarked and the totals as they
            // were.
            if (!valores.bConfirmou) return;
            // Only a discount the dialog set is a settlement discount.
            p.desconto = valores.valores().desconto;
            stMensalidade->item(linha, CRecebimento)->setText(valores.valores().valorPago.toBr());
        }
        p.marcada = true;
        m_selecionado += p.pendente;
    }
    stMensalidade->item(linha, CMarca)->setText(p.marcada ? QStringLiteral("-") : QString());
    stMensalidade->item(linha, CDesconto)->setText(p.desconto.toBr());
    mostraTotais();
}

// Adapts the payment fields to the chosen means: bank, branch and account for cheques, number and
// due date for cheques and cards. All of them are cleared, so details of one kind cannot be saved
// with another.
void TFrmRecMensalidade::cbFpgtoChange()
{
    const int tipo = tipoDoMeio(cbFpgto->currentText());
    const bool cheque = tipo == meio::Cheque;
    const bool cartao = tipo == meio::Cartao;
    for (QLineEdit *e : {edBanco, edAgencia, edConta}) e->setEnabled(cheque);
    edNcheque->setEnabled(cheque || cartao);
    edVencimento->setEnabled(cheque || cartao);
    for (QLineEdit *e : {edBanco, edAgencia, edConta, edNcheque, static_cast<QLineEdit *>(edVencimento), edEmitente,
                         edCpf, edRg})
        e->clear();
    // The issuer found for the previous cheque must not be attached to the next one.
    m_emitente.esquece();
    // Clearing a field that is already empty emits no textChanged, so the button is updated
    // explicitly.
    AtualizaIncluir();
}

// Decides whether the means typed so far can be added, with extra fields required for cheques and
// cards.
void TFrmRecMensalidade::AtualizaIncluir()
{
    const int tipo = tipoDoMeio(cbFpgto->currentText());
    const auto valor = LeValor(edVlrPago);
    // Needs a readable value above zero and something left to cover: with 100,00 selected, the
    // button is off once 100,00 is received and can be on at 60,00.
    bool pode = valor && *valor > Money{} && m_recebido < m_selecionado;
    const bool vencimento = edVencimento->data().isValid();
    if (tipo == meio::Cheque)
        pode = pode && !edBanco->text().trimmed().isEmpty() && !edAgencia->text().trimmed().isEmpty() &&
               !edNcheque->text().trimmed().isEmpty() && vencimento;
    if (tipo == meio::Cartao) pode = pode && !edNcheque->text().trimmed().isEmpty() && vencimento;
    btIncluir->setEnabled(pode);
}

void TFrmRecMensalidade::buscaEmitente()
{
    // The combo is checked because these fields can still report the end of editing; the issuer
    // matters for cheques alone.
    if (tipoDoMeio(cbFpgto->currentText()) != meio::Cheque) return;
    m_emitente.busca(this, edBanco->text().trimmed(), edAgencia->text().trimmed(), edConta->text().trimmed(), edRg,
                     edCpf, edEmitente);
}

// Adds the typed means to the payment, updates its grid and total, then returns the fields to cash
// for the next one.
void TFrmRecMensalidade::btIncluirClick()
{
    if (!ConfereValor(edVlrPago)) return;
    // Marking instalments changes m_selecionado without refreshing this button, so its state is
    // worked out again before it is trusted.
    AtualizaIncluir();
    if (!btIncluir->isEnabled()) return;
    MeioLiquidacao m;
    m.tipo = tipoDoMeio(cbFpgto->currentText());
    m.valor = LeValorConferido(edVlrPago);
    m.banco = edBanco->text().trimmed();
    m.agencia = edAgencia->text().trimmed();
    m.conta = edConta->text().trimmed();
    m.numero = edNcheque->text().trimmed();
    m.vencimento = edVencimento->data();
    // Zero stands for no issuer on cash and card payments.
    m.emitente = m.tipo == meio::Cheque ? m_emitente.codigo() : 0;
    // The index tells where the means ended up. With two rows listed, index 1 means it was joined
    // to the second row, while index 2 means a new third row.
    const size_t indice = IncluiMeio(m_meios, m);
    if (int(indice) < stFinanceiro->rowCount()) {  // added to a line already listed
        stFinanceiro->item(int(indice), 1)->setText(m_meios[indice].valor.toBr());
    } else {
        const int linha = stFinanceiro->rowCount();
        stFinanceiro->setRowCount(linha + 1);
        const QString celulas[] = {textoDoMeio(m.tipo), m.valor.toBr(), m.banco, m.agencia, m.conta, m.numero,
                                   m.vencimento.isValid() ? formataData(m.vencimento) : QString()};
        for (int c = 0; c < 7; ++c) stFinanceiro->setItem(linha, c, CelulaGrade(celulas[c], c == 1));
    }
    // Adds the amount just entered; when it was joined to a listed line, that line's total already
    // includes earlier amounts.
    m_recebido += m.valor;
    // Remembered so that eventFilter can offer the same bank, branch and account for the next
    // cheque.
    m_banco = m.banco;
    m_agencia = m.agencia;
    m_conta = m.conta;
    m_numero = m.numero;
    cbFpgto->setCurrentIndex(0);
    // Setting index 0 emits no signal when cash was already chosen, so the fields are reset by a
    // direct call.
    cbFpgtoChange();
    edVlrPago->setText(QStringLiteral("0,00"));
    atualizaReceber();
    cbFpgto->setFocus();
}

// Removes the selected means after confirmation. The grid row is used as the index into m_meios,
// which is why both are removed at the same position.
void TFrmRecMensalidade::excluiMeio()
{
    const int linha = stFinanceiro->currentRow();
    if (m_meios.empty() || linha < 0 || linha >= int(m_meios.size())) {
        Mensagem(QStringLiteral("Náo existe financeiro para ser excluído."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Confirma exclusão desse recebimento ?"))) return;
    // The amount is read before the erase, which would make the index refer to the next line. A
    // joined line leaves with its whole value.
    m_recebido -= m_meios[size_t(linha)].valor;
    m_meios.erase(m_meios.begin() + linha);
    stFinanceiro->removeRow(linha);
    // A smaller received total can affect both buttons: receiving may no longer be allowed, and
    // adding another means may be possible again.
    atualizaReceber();
    AtualizaIncluir();
}

// Records the payment and follows it up. After the checks, the marked instalments and the means
// are assembled into one settlement and saved. The receipt is offered after a successful save,
// then a preset series closes the dialog, while member mode makes the next booklet and clears the
// screen.
void TFrmRecMensalidade::btReceberClick()
{
    // Tested again at the moment of receiving, independently of the button's state.
    if (!PodeReceber(m_selecionado, m_recebido, aVencer())) return;
    // The money lands in the user's desk of the day; without one nothing is received.
    if (sessao().InfoUsuario.Usr_CaiCodigo <= 0) {
        Mensagem(QStringLiteral("O Caixa do dia %1 ainda não foi aberto.").arg(formataData(QDate::currentDate())),
                 MsgInformacao);
        return;
    }
    const bool membro = m_serieConsulta == 0;
    // Searching and a second receipt are blocked while the settlement is being written.
    pnFiltro->setEnabled(false);
    btReceber->setEnabled(false);
    // A preset series keeps the caller's text. In member mode it is rebuilt from the due dates of
    // the marked instalments, with the contract and name of the first one listed.
    QString historico = sHisticoBxClinica;
    if (membro) {
        std::vector<QDate> vencimentos;
        for (const ParcelaListada &p : m_parcelas)
            if (p.marcada) vencimentos.push_back(p.vencimento);
        historico = HistoricoRecebimento(m_parcelas.front().contrato, vencimentos, m_parcelas.front().nome);
    }
    MostraAguarde(AguardeBaixa);
    qint64 codigo = 0;
    Liquidacao recebimento = MontaRecebimento(m_parcelas, m_meios, historico);
    // His next booklet goes with the money: made below, or by the next run if this one stops before.
    if (membro) recebimento.carne = iCodAssoc;
    // codigo receives the settlement's code, which the receipt below needs.
    const Desfecho d = GravaLiquidacao(Dm(), recebimento, &codigo);
    FechaAguarde();
    pnFiltro->setEnabled(true);
    // After a failure, member mode clears the screen, so the cashier searches again and sees
    // current data. A preset series keeps its rows, and the button is re-evaluated for another
    // attempt.
    if (!d.ok()) {
        Apresenta(d, this);
        if (membro) limpaTela();
        atualizaReceber();
        return;
    }
    Mensagem(MensalidadesRecebidas, MsgInformacao);
    // The conditions run in order: the receipt must be offered, then accepted, and the message
    // appears if printing it fails. The payment is already saved by then, so a failed print does
    // not undo it.
    if (OfereceReciboAposRecebimento() && Pergunta(QStringLiteral("Deseja imprimir o recibo ?")) &&
        !ImprimeReciboBaixa(this, codigo))
        Mensagem(ReciboNaoImpresso, MsgInformacao);
    // The caller of a preset series learns of the receipt through the accepted result.
    if (!membro) {
        accept();
        return;
    }
    // Must come before limpaTela, which sets iCodAssoc to zero.
    Apresenta(GeraCarneDoRecebimento(Dm(), iCodAssoc), this);
    limpaTela();
}

// Returns the dialog to its starting point for the next member, including the current member code,
// and puts the focus on the member field.
void TFrmRecMensalidade::limpaTela()
{
    limpaListas();
    edAssociado->clear();
    edNome->clear();
    edNossoNumero->clear();
    iCodAssoc = 0;
    pnFiltro->setEnabled(true);
    btReceber->setEnabled(false);
    edAssociado->setFocus();
}

// Prints the receipt of the settlement that paid the current row, so it works in the paid view and
// ignores marks.
void TFrmRecMensalidade::btReciboClick()
{
    const int linha = stMensalidade->currentRow();
    if (aVencer() || linha < 0 || linha >= int(m_parcelas.size())) return;
    const ParcelaListada &p = m_parcelas[size_t(linha)];
    // The settlement found and the receipt printed of one moment.
    const auto momento = LeituraDeUmMomento::DoPrograma();
    const qint64 baixa = BaixaDaParcela(Dm(), p.codigo, p.parcela);
    // Zero means no settlement was found; the cashier gets the same message as for a failed print.
    if (baixa != 0 && ImprimeReciboBaixa(this, baixa))
        Mensagem(ReciboImpresso, MsgInformacao);
    else
        Mensagem(ReciboNaoImpresso, MsgInformacao);
}

// Writes an authentication line for the current paid instalment to the receipt printer set for the
// user. The line carries the present date and time, the instalment's code and value, and the
// user's code.
void TFrmRecMensalidade::btAutentClick()
{
    const int linha = stMensalidade->currentRow();
    if (aVencer() || linha < 0 || linha >= int(m_parcelas.size())) return;
    const ParcelaListada &p = m_parcelas[size_t(linha)];
    const auto &u = sessao().InfoUsuario;
    const QString texto = LinhaAutenticacao(QDateTime::currentDateTime(), p.codigo, p.valor, u.Usr_Codigo);
    // SaidaParaDispositivo gives back a writer for the named device; a false result from it is
    // reported with the device's name.
    if (!SaidaParaDispositivo(u.Usr_MiniImpressora)(texto))
        Mensagem(QStringLiteral("Não foi possível escrever na impressora de recibos (%1).").arg(u.Usr_MiniImpressora),
                 MsgErro);
}

void TFrmRecMensalidade::btSairClick()
{
    // Asks when open instalments are listed, even if none is marked yet. An empty list or the paid
    // view closes at once.
    if (m_parcelas.empty() || !aVencer() ||
        Pergunta(QStringLiteral("Existe um recebimento em andamento, deseja realmente sair ?")))
        reject();
}

// Handles the dialog's shortcuts and returns true for the keys it consumes; the rest go to the
// base class.
bool TFrmRecMensalidade::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F3) {
        // F3 goes through click, so it does nothing while the button is disabled, but the key is
        // still consumed.
        if (btRecibo->isEnabled()) btRecibo->click();
        return true;
    }
    if (e->key() == Qt::Key_F4) {
        edAssociado->setFocus();
        return true;
    }
    // Space and Delete act when the key was pressed in the matching grid, so they keep their
    // normal meaning in the text fields.
    if (alvo == stMensalidade && e->key() == Qt::Key_Space) {
        marca(stMensalidade->currentRow());
        return true;
    }
    if (alvo == stFinanceiro && e->key() == Qt::Key_Delete) {
        excluiMeio();
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

// Prepares a field as it gains the focus. It sees the member, value and bank fields, where the
// constructor installed it, and still passes the event on to the base class.
bool TFrmRecMensalidade::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // The help line stays visible until edAssociadoExit hides it.
        if (objeto == edAssociado) lbAjuda->setVisible(true);
        // A value the field refused comes back as typed, for correction.
        const auto valor = LeValor(edVlrPago);
        // Suggests what is still to be covered: with 150,00 selected and 100,00 received, the
        // field shows 50,00. This replaces a readable value each time the field is entered.
        if (objeto == edVlrPago && valor) edVlrPago->setText((m_selecionado - m_recebido).toBr());
        // An empty bank field takes the bank data of the last means entered.
        auto *e = qobject_cast<QLineEdit *>(objeto);
        // Requires a value above zero, so passing through the bank fields before an amount is
        // typed fills nothing. Text already present is kept.
        if (e && e->text().isEmpty() && valor && *valor > Money{}) {
            if (e == edBanco) e->setText(m_banco);
            if (e == edAgencia) e->setText(m_agencia);
            if (e == edConta) e->setText(m_conta);
        }
    }
    return TDialogoPadrao::eventFilter(objeto, evento);
}

}  // namespace velkor
