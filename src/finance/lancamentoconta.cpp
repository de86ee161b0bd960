#include "finance/lancamentoconta.h"

#include "admin/fornecedores.h"
#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"
#include "finance/financeiro.h"
#include "finance/liquidacao.h"
#include "finance/textoaparado.h"
#include "members/buscasassociado.h"

#include <QSqlQuery>

namespace velkor::financeiro {

namespace {

QVariant texto(const QString &t) { return TextoValor(t, true); }
QVariant data(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

Desfecho confereLancamento(const LancamentoManual &l)
{
    QStringList faltam;
    if (l.planoConta <= 0) faltam << QStringLiteral("P.Contas");
    if (!l.emissao.isValid()) faltam << QStringLiteral("Emissão");
    if (!l.vencimento.isValid()) faltam << QStringLiteral("Vencimento");
    if (l.pessoa <= 0) faltam << QStringLiteral("Pessoa");
    if (l.centroCusto <= 0) faltam << QStringLiteral("C.Custos");
    if (l.historico.trimmed().isEmpty()) faltam << QStringLiteral("Histórico");
    if (l.tipo == meio::Cheque) {
        if (l.banco.trimmed().isEmpty()) faltam << QStringLiteral("Banco");
        if (l.agencia.trimmed().isEmpty()) faltam << QStringLiteral("Agência");
        if (l.contaCheque.trimmed().isEmpty()) faltam << QStringLiteral("Conta");
        if (l.numero.trimmed().isEmpty()) faltam << QStringLiteral("Número");
    }
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    if (l.valor <= Money{}) return Desfecho::recusado(ValorLancamentoZero);
    for (const QDate &d : {l.emissao, l.vencimento, l.conciliacao})
        if (d.isValid() && !LancamentoRetroativoPermitido(d)) return Desfecho::recusado(LancamentoRetroativo);
    return Desfecho::feito();
}

// The codes typed, checked again as their lookups check them when the field
// is left (a save can come without that): a posting chart account with a
// nature, within the user's allowed accounts; a known supplier; a cost
// centre within the user's allowed ones (unless the entry takes it from the
// company). Refused with the lookup's own message.
Desfecho confereCodigos(const LancamentoManual &l)
{
    struct Codigo {
        const char *busca;
        qint64 codigo;
        bool confere;
    };
    const Codigo codigos[] = {{"PlanoConta", l.planoConta, true},
                              {"Fornecedor", l.pessoa, true},
                              {"CentroCusto", l.centroCusto, l.centroCustoDigitado}};
    for (const Codigo &c : codigos) {
        if (!c.confere) continue;
        const ResultadoBusca r = BuscaDescricao(QString::fromLatin1(c.busca), QString::number(c.codigo));
        if (!r.achou) return Desfecho::recusado(r.mensagem);
    }
    return Desfecho::feito();
}

// The movement as the read-only view shows it; bxa_codigo leads to its titles.
const ColunasRegistro<LancamentoManual> &colunasLancamentoManual()
{
    using L = LancamentoManual;
    static const auto c = ColunasRegistro<L>()
        .codigo(QStringLiteral("cta_codigo"), &L::conta)
        .codigo(QStringLiteral("pes_codigo"), &L::pessoa)
        .inteiro(QStringLiteral("bcx_tipo"), &L::tipo)
        .texto(QStringLiteral("bcx_conta"), &L::contaCheque)
        .data(QStringLiteral("bcx_dtemissao"), &L::emissao)
        .data(QStringLiteral("bcx_dtvencimento"), &L::vencimento)
        .data(QStringLiteral("bcx_dtconciliacao"), &L::conciliacao)
        .texto(QStringLiteral("bcx_documento"), &L::documento)
        .texto(QStringLiteral("bcx_banco"), &L::banco)
        .texto(QStringLiteral("bcx_agencia"), &L::agencia)
        .leitura(QStringLiteral("bcx_historico"), TextoAparado(&L::historico))
        .valor(QStringLiteral("bcx_valor"), &L::valor)
        .texto(QStringLiteral("bcx_ncheque"), &L::numero)
        .inteiro(QStringLiteral("bcx_origem"), &L::origem)
        .codigo(QStringLiteral("plc_codigo"), &L::planoConta)
        .codigo(QStringLiteral("ctc_codigo"), &L::centroCusto);
    return c;
}

const ColunasRegistro<TituloDoMovimento> &colunasTituloDoMovimento()
{
    using T = TituloDoMovimento;
    static const auto c = ColunasRegistro<T>()
        .texto(QStringLiteral("pes_nome"), &T::pessoa)
        .texto(QStringLiteral("rpg_documento"), &T::documento)
        .texto(QStringLiteral("rpg_pcldesc"), &T::parcela)
        .texto(QStringLiteral("plc_conta"), &T::planoConta)
        .data(QStringLiteral("rpg_dtvencimento"), &T::vencimento)
        .valor(QStringLiteral("bxa_total"), &T::valor);
    return c;
}

}  // namespace

// A closing holds every slot of its desk: an entry that waited for it is
// written again in a fresh transaction (the writers repeat), finds the desk
// closed and goes without a desk instead of failing.
int CaixaDoLancamento(TDm &dm, int caixaDoDia)
{
    if (caixaDoDia <= 0) return SemCaixa;
    OcupaVagaCaixa(dm, caixaDoDia);
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from caixa where cai_codigo = ? and cai_status = ?"),
                             {caixaDoDia, CaixaAberto});
    return ProximaLinha(dm, q) ? caixaDoDia : SemCaixa;
}

Desfecho GravaLancamentoManual(TDm &dm, const LancamentoManual &l, qint64 *movimento)
{
    if (Desfecho d = confereLancamento(l); !d.ok()) return d;
    QString ultimo;  // the statement running, with its values, for the error log
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmCadMovContaCorrente");
    o.falha = ErroLancamento;
    o.sqlDoLog = &ultimo;
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // In the writing transaction, on every run of it: what another
        // workstation changed since the screen looked the codes up counts,
        // the chart account's nature (which way the money goes) first.
        const QVariant lida = PrimeiroValor(
            dm, QStringLiteral("select coalesce(plc_natureza, '') from planoconta where plc_codigo = ?"),
            {l.planoConta});
        const QString natureza = lida.toString().trimmed();
        if (natureza != Credito && natureza != Debito) {
            Desfecho d = Desfecho::recusado(lida.isNull() ? PlanoContaNaoEncontrado : PlanoContaSemNatureza);
            d.campos = {QStringLiteral("P.Contas")};
            return d;
        }
        if (Desfecho d = confereCodigos(l); !d.ok()) return d;
        const int tipoTitulo = TipoTituloNatureza(natureza);
        // The title is the supplier's, a credit as much as a debit: "Pessoa"
        // is a supplier code, and the member who may hold the same code has
        // nothing to do with it. The movement of a credit names a member by
        // his contract number; of a debit the supplier by code.
        const qint64 pessoaMov =
            natureza == Credito && l.pessoaPorContrato ? BuscaCodigoAssociado(QString::number(l.pessoa)) : l.pessoa;
        const int caixa = CaixaDoLancamento(dm, l.caixa);
        const qint64 titulo = dm.GeraCodigo(QStringLiteral("gen_recpag"));
        ExecutaRegistrando(
            dm, ultimo,
            QStringLiteral("insert into recpag (rpg_codigo,rpg_parcela,plc_codigo,pes_codigo,pes_natureza,rpg_origem,"
                           "rpg_dtemissao,rpg_dtvencimento,rpg_valor,rpg_historico,rpg_juros,rpg_multa,"
                           "rpg_vlrpago,rpg_documento,rpg_dtbaixa,rpg_desconto,rpg_pcldesc,cai_codigo,emp_codigo,"
                           "rpg_microloggerou,rpg_dthrgerou,rpg_tipo) "
                           "values (?,1,?,?,?,?,?,?,?,?,0,0,0,?,?,0,'01/01',?,?,?,current_timestamp,?)"),
            {titulo, l.planoConta, l.pessoa, NaturezaFornecedor, OrigemLancamentoManual, l.emissao, l.vencimento,
             l.valor.toVariant(), texto(l.historico), texto(l.documento), l.emissao, caixa, l.empresa, UsuarioLog(),
             tipoTitulo});
        ExecutaRegistrando(dm, ultimo,
                           QStringLiteral("insert into rpgctcusto (ctc_codigo,rpg_codigo,rpg_parcela,rpc_valor) "
                                          "values (?,?,1,?)"),
                           {l.centroCusto, titulo, l.valor.toVariant()});

        Liquidacao liq;
        liq.tipoTitulo = tipoTitulo;
        liq.caixa = caixa;
        liq.conta = l.conta;
        liq.origem = l.origem;
        liq.natureza = natureza;
        liq.data = l.emissao;
        liq.historico = l.historico;
        liq.form = o.form;
        ParcelaLiquidada p;
        p.codigo = titulo;
        p.parcela = 1;
        p.pendenteListado = l.valor;
        p.valor = l.valor;
        liq.parcelas.push_back(p);
        MeioLiquidacao m;
        m.tipo = l.tipo;
        m.valor = l.valor;
        m.banco = l.banco;
        m.agencia = l.agencia;
        m.conta = l.contaCheque;
        m.numero = l.numero;
        m.vencimento = l.vencimento;
        liq.meios.push_back(m);
        std::vector<qint64> movs;
        if (Desfecho d = GravaLiquidacao(dm, liq, nullptr, &movs); !d.ok()) return d;
        // What the settlement writer leaves to the entry: the chart account,
        // the person, the document and the dates as typed.
        ExecutaRegistrando(dm, ultimo,
                           QStringLiteral("update bancocaixa set plc_codigo = ?, pes_codigo = ?, bcx_documento = ?, "
                                          "bcx_dtvencimento = ?, bcx_dtconciliacao = ? where bcx_codigo = ?"),
                           {l.planoConta, pessoaMov, texto(l.documento), l.vencimento, data(l.conciliacao),
                            movs.front()});
        if (movimento) *movimento = movs.front();
        return Desfecho::feito();
    });
}

Desfecho GravaTransferencia(TDm &dm, const TransferenciaConta &t, qint64 *debito, qint64 *credito)
{
    QStringList faltam;
    if (t.origem <= 0) faltam << QStringLiteral("Origem");
    if (t.destino <= 0) faltam << QStringLiteral("Destino");
    if (!t.emissao.isValid()) faltam << QStringLiteral("Emissão");
    if (!t.vencimento.isValid()) faltam << QStringLiteral("Vencimento");
    if (t.historico.trimmed().isEmpty()) faltam << QStringLiteral("Histórico");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    if (t.origem == t.destino) return Desfecho::recusado(MesmaConta);
    if (t.valor <= Money{}) return Desfecho::recusado(ValorTransferenciaZero);

    QString ultimo;  // the side being written, with its values, for the error log
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmTransfMovContaCorrente");
    o.falha = FalhaTransferencia;
    o.comMotivo = true;
    o.caixa = MsgInformacao;
    o.sqlDoLog = &ultimo;
    qint64 a = 0, b = 0;
    // As the transfer's screen names its texts.
    const RotulosDaGravacao rotulos(dm, {{"bcx_documento", "Docto"}, {"bcx_historico", "Histórico"}});
    Desfecho d = ExecutaGravacaoRepetindo(dm, o, [&] {
        const int caixa = CaixaDoLancamento(dm, t.caixa);
        a = dm.GeraCodigo(QStringLiteral("gen_bancocaixa"));
        b = dm.GeraCodigo(QStringLiteral("gen_bancocaixa"));
        const QString sql = QStringLiteral(
            "insert into bancocaixa (bcx_caixa,bcx_codigo,cta_codigo,bcx_origem,bcx_natureza,bcx_dtemissao,"
            "bcx_dtvencimento,bcx_dtconciliacao,bcx_documento,bcx_historico,bcx_valor,cai_codigo,bcx_codtransf,"
            "bcx_situacao,bcx_ctaaux,bcx_microloggerou,bcx_dthrgerou,bcx_tipo) "
            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,current_timestamp,?)");
        const QString usuario = UsuarioLog();
        auto lado = [&](int noCaixa, qint64 codigo, qint64 conta, const QString &nat, int caixa, qint64 par,
                        qint64 aux) {
            ExecutaRegistrando(dm, ultimo, sql,
                               {noCaixa, codigo, conta, t.origemMov, nat, t.emissao, t.vencimento,
                                data(t.conciliacao), texto(t.documento), texto(t.historico), t.valor.toVariant(),
                                caixa, par, SituacaoDinheiro, aux, usuario, meio::Dinheiro});
        };
        lado(NoCaixa, a, t.origem, Debito, caixa, b, t.destino);
        lado(ForaDoCaixa, b, t.destino, Credito, SemCaixa, a, 0);
        return Desfecho::feito(TransferenciaEfetuada);
    });
    if (d.ok()) {
        if (debito) *debito = a;
        if (credito) *credito = b;
    }
    return d;
}

const ColunasRegistro<ChequeTransferivel> &ColunasChequeTransferivel()
{
    using C = ChequeTransferivel;
    static const auto c = ColunasRegistro<C>()
        .codigo(QStringLiteral("bcx_codigo"), &C::movimento)
        .texto(QStringLiteral("bcx_banco"), &C::banco)
        .texto(QStringLiteral("bcx_agencia"), &C::agencia)
        .texto(QStringLiteral("bcx_conta"), &C::conta)
        .texto(QStringLiteral("bcx_ncheque"), &C::numero)
        .texto(QStringLiteral("bcx_historico"), &C::historico)
        .valor(QStringLiteral("bcx_valor"), &C::valor)
        .data(QStringLiteral("bcx_dtvencimento"), &C::vencimento);
    return c;
}

std::vector<ChequeTransferivel> ChequesParaTransferir(TDm &dm, int caixa, qint64 conta, int situacao)
{
    const QList<ChequeTransferivel> r = ColunasChequeTransferivel().lista(
        dm,
        QStringLiteral("select bcx_codigo,bcx_banco,bcx_agencia,bcx_conta,bcx_ncheque,bcx_valor,"
                       "bcx_historico,bcx_dtvencimento from bancocaixa where bcx_tipo = ? "
                       "and chs_codigo = ? and cai_codigo = ? and coalesce(bcx_ctaatual, cta_codigo) = ? "
                       "and coalesce(bcx_caixa, ?) = ? and coalesce(bcx_entregue, 0) = 0 "
                       "order by bcx_codigo"),
        {meio::Cheque, situacao, caixa, conta, NoCaixa, NoCaixa});
    return {r.begin(), r.end()};
}

namespace {

// One side of a cheque transfer, in the caller's transaction: a row on
// `conta` pointing at the cheque's movement, dated today and due on the later
// of today and the cheque's due date (`vencimento`): money moved today is not
// due on an earlier day, whose statements are past, and a post-dated cheque
// moved early is still due when it is. Reconciled today until
// AcompanhaConciliacaoCheque gives it the state it follows; the debit side
// also records the cheque's event when the origin description is given.
// Database errors reach the caller.
void GravaTransferenciaCheque(TDm &dm, const QString &natureza, qint64 chequeMov, qint64 conta, int origem,
                              const QString &numero, const QString &historico, const Money &valor, int caixa,
                              const QDate &vencimento, const QString &descOrigem, const QString &descDestino)
{
    const bool deb = natureza == Debito;
    const qint64 codigo = dm.GeraCodigo(QStringLiteral("gen_bancocaixa"));
    const QDate hoje = QDate::currentDate();
    const QDate vence = vencimento.isValid() && vencimento > hoje ? vencimento : hoje;
    dm.executa(QStringLiteral("insert into bancocaixa (bcx_codigo,bcx_codtransf,cta_codigo,bcx_origem,bcx_natureza,"
                              "bcx_dtemissao,bcx_dtvencimento,bcx_dtconciliacao,bcx_documento,bcx_historico,bcx_valor,"
                              "cai_codigo,bcx_situacao,bcx_microloggerou,bcx_dthrgerou,bcx_tipo,bcx_caixa) "
                              "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,current_timestamp,?,?)"),
               {codigo, chequeMov, conta, origem, natureza, hoje, vence, hoje,
                QStringLiteral("T.CHE.") + numero,
                texto(deb ? QStringLiteral("DÉB.REF.TRANSF.CHE. BCO:") + historico : historico), valor.toVariant(),
                caixa, SituacaoDinheiro, UsuarioLog(), deb ? meio::DebitoTransfCheque : meio::CreditoTransfCheque,
                NoCaixa});
    if (deb && !descOrigem.isEmpty())
        GravaEventoCheque(chequeMov, codigo, QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"),
                          QStringLiteral("DE: ") + descOrigem + QStringLiteral(" PARA: ") + descDestino);
}

}  // namespace

// A cheque that left its desk (through the desk's own transfer, or outside
// it once, which handed it over with the desk's closing) is not the desk's
// to move again, whatever became of that exit.
int CaixaDaSaidaCheque(TDm &dm, qint64 cheque, int *doCheque, bool *saiu)
{
    QSqlQuery q = dm.executa(QStringLiteral("select cai_codigo, coalesce(bcx_caixa, 1), coalesce(bcx_entregue, 0) "
                                            "from bancocaixa where bcx_codigo = ?"),
                             {cheque});
    const bool achou = ProximaLinha(dm, q);
    const int caixa = achou && !q.value(0).isNull() ? q.value(0).toInt() : SemCaixa;
    const bool noCaixa = achou && q.value(1).toInt() == NoCaixa && q.value(2).toInt() == 0;
    q.finish();
    if (doCheque) *doCheque = caixa;
    if (saiu) *saiu = achou && !noCaixa;
    return noCaixa ? CaixaDoLancamento(dm, caixa) : SemCaixa;
}

void GravaSaidaCheque(TDm &dm, const ChequeTransferivel &c, qint64 conta, qint64 destino, int origem, int caixa,
                      const QString &descOrigem, const QString &descDestino)
{
    QSqlQuery q = dm.executa(QStringLiteral("select bcx_dtvencimento from bancocaixa where bcx_codigo = ?"),
                             {c.movimento});
    const QDate vencimento = ProximaLinha(dm, q) ? q.value(0).toDate() : QDate();
    q.finish();
    GravaTransferenciaCheque(dm, Credito, c.movimento, destino, origem, c.numero, c.historico, c.valor, caixa,
                             vencimento, descOrigem, descDestino);
    GravaTransferenciaCheque(dm, Debito, c.movimento, conta, origem, c.numero,
                             c.banco + QStringLiteral(" AG:") + c.agencia + QStringLiteral(" CC:") + c.conta +
                                 QStringLiteral(" Nº:") + c.numero + QStringLiteral(" PARA ") + descDestino,
                             c.valor, caixa, vencimento, descOrigem, descDestino);
    // Out of the desk's view (bcx_caixa) when it left from the desk. Outside
    // it, a cheque still in its desk's view is handed over; one that had
    // already left through its desk was not the desk's to hand over.
    if (caixa > 0)
        dm.executa(QStringLiteral("update bancocaixa set bcx_ctaatual = nullif(?, cta_codigo), bcx_caixa = ? "
                                  "where bcx_codigo = ?"),
                   {destino, ForaDoCaixa, c.movimento});
    else
        dm.executa(QStringLiteral("update bancocaixa set bcx_ctaatual = nullif(?, cta_codigo), "
                                  "bcx_entregue = iif(coalesce(bcx_caixa, ?) = ?, 1, bcx_entregue) "
                                  "where bcx_codigo = ?"),
                   {destino, NoCaixa, NoCaixa, c.movimento});
    AcompanhaConciliacaoCheque(dm, c.movimento);
}

void AcompanhaConciliacaoCheque(TDm &dm, qint64 cheque)
{
    // On the account of the cheque's own row every line of its moves takes
    // the cheque's state: its exits there cancel the row (and what came
    // back cancels what left) in every statement, cleared or pending.
    dm.executa(QStringLiteral("update bancocaixa t set t.bcx_dtconciliacao = "
                              "(select c.bcx_dtconciliacao from bancocaixa c where c.bcx_codigo = ?) "
                              "where t.bcx_codtransf = ? and t.bcx_tipo in (?, ?) and t.cta_codigo = "
                              "(select c.cta_codigo from bancocaixa c where c.bcx_codigo = ?)"),
               {cheque, cheque, meio::CreditoTransfCheque, meio::DebitoTransfCheque, cheque});
    // Elsewhere a credit the cheque left again by a later exit is settled
    // by it, as that exit's debit was; the one that brought it where it is
    // now is that account's line of the cheque and takes its state.
    dm.executa(QStringLiteral("update bancocaixa t set t.bcx_dtconciliacao = coalesce(t.bcx_dtconciliacao, "
                              "(select first 1 coalesce(u.bcx_dtconciliacao, u.bcx_dtemissao) from bancocaixa u "
                              "where u.bcx_codtransf = t.bcx_codtransf and u.bcx_tipo = ? "
                              "and u.cta_codigo = t.cta_codigo and u.bcx_codigo > t.bcx_codigo order by u.bcx_codigo)) "
                              "where t.bcx_codtransf = ? and t.bcx_tipo = ? and t.bcx_dtconciliacao is null "
                              "and t.cta_codigo is distinct from (select c.cta_codigo from bancocaixa c "
                              "where c.bcx_codigo = ?)"),
               {meio::DebitoTransfCheque, cheque, meio::CreditoTransfCheque, cheque});
    dm.executa(QStringLiteral("update bancocaixa t set t.bcx_dtconciliacao = "
                              "(select c.bcx_dtconciliacao from bancocaixa c where c.bcx_codigo = ?) "
                              "where t.bcx_codigo = (select max(k.bcx_codigo) from bancocaixa k "
                              "join bancocaixa c on c.bcx_codigo = k.bcx_codtransf where k.bcx_codtransf = ? "
                              "and k.bcx_tipo = ? and k.cta_codigo = c.bcx_ctaatual)"),
               {cheque, cheque, meio::CreditoTransfCheque});
}

QString CondicaoChequeNaConta(const QString &tabela)
{
    return QStringLiteral(" and coalesce(%1.bcx_ctaatual, %1.cta_codigo) = %1.cta_codigo and not (%1.bcx_tipo in "
                          "(%2, %3) and %1.cta_codigo is not distinct from (select c.cta_codigo from bancocaixa c "
                          "where c.bcx_codigo = %1.bcx_codtransf))")
        .arg(tabela)
        .arg(meio::CreditoTransfCheque)
        .arg(meio::DebitoTransfCheque);
}

Desfecho TransfereCheques(TDm &dm, const TransferenciaCheques &t)
{
    if (t.cheques.empty()) return Desfecho::recusado(NenhumChequeMarcado);
    if (t.destino <= 0) return Desfecho::faltam({QStringLiteral("Destino")});
    if (t.destino == t.contaOrigem) return Desfecho::recusado(MesmaConta);
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmTransfChequeContaCorrente");
    o.falha = ErroTransferirCheques;
    o.caixa = MsgInformacao;
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        for (qint64 cheque : t.cheques) {
            // Taken only while it is still a cheque on the origin account.
            const std::optional<ChequeTransferivel> c = ColunasChequeTransferivel().primeiro(
                dm,
                QStringLiteral("select bcx_codigo,bcx_banco,bcx_agencia,bcx_conta,bcx_ncheque,bcx_valor,"
                               "bcx_historico from bancocaixa where bcx_codigo = ? and "
                               "coalesce(bcx_ctaatual, cta_codigo) = ? and bcx_tipo = ? with lock"),
                {cheque, t.contaOrigem, meio::Cheque});
            if (!c) return Desfecho::recusado(ErroTransferirCheques);
            // The desk's own transfer moves the cheques of the open desk only.
            int doCheque = SemCaixa;
            bool saiu = false;
            const int caixa = CaixaDaSaidaCheque(dm, cheque, &doCheque, &saiu);
            if (doCheque > 0 && caixa == SemCaixa)
                return Desfecho::recusado((saiu ? ChequeJaSaiuDoCaixa : ChequeDeCaixaFechado).arg(c->numero));
            GravaSaidaCheque(dm, *c, t.contaOrigem, t.destino, t.origemMov, caixa, t.descOrigem, t.descDestino);
        }
        return Desfecho::feito(ChequesTransferidos);
    });
}

std::optional<LancamentoManual> CarregaMovimento(TDm &dm, qint64 movimento, std::vector<TituloDoMovimento> *titulos)
{
    const Linhas m = LeLinhas(
        dm,
        QStringLiteral("select a.cta_codigo, d.pes_codigo, a.bcx_tipo, a.bcx_conta, a.bcx_dtemissao, a.bcx_dtvencimento, "
                       "a.bcx_dtconciliacao, a.bcx_documento, a.bcx_banco, a.bcx_agencia, a.bcx_historico, a.bcx_valor, "
                       "a.bcx_ncheque, b.bxa_codigo, a.bcx_origem, d.plc_codigo, "
                       "(select iif(count(*) = 1, max(x.ctc_codigo), 0) from rpgctcusto x "
                       "where x.rpg_codigo = d.rpg_codigo and x.rpg_parcela = d.rpg_parcela) as ctc_codigo "
                       "from bancocaixa a "
                       "join baixa b on a.bxa_codigo = b.bxa_codigo "
                       "join recpag d on d.rpg_codigo = b.rpg_codigo and d.rpg_parcela = b.rpg_parcela "
                       "where a.bcx_codigo = ?"),
        {movimento});
    if (m.vazio()) return std::nullopt;
    const LancamentoManual l = colunasLancamentoManual().registros(m).front();
    if (titulos) {
        const QList<TituloDoMovimento> t = colunasTituloDoMovimento().lista(
            dm,
            QStringLiteral("select p.pes_nome, r.rpg_documento, r.rpg_pcldesc, r.rpg_dtvencimento, b.bxa_total, "
                           "c.plc_conta from baixa b join recpag r on r.rpg_codigo = b.rpg_codigo and "
                           "r.rpg_parcela = b.rpg_parcela left join pessoa p on p.pes_codigo = r.pes_codigo and "
                           "p.pes_natureza = r.pes_natureza left join planoconta c on "
                           "c.plc_codigo = r.plc_codigo where b.bxa_codigo = ? order by r.rpg_codigo, r.rpg_parcela"),
            {m.valor(0, QStringLiteral("bxa_codigo")).toLongLong()});
        titulos->assign(t.begin(), t.end());
    }
    return l;
}

}  // namespace velkor::financeiro
