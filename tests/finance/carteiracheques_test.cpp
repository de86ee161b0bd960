// The cheque portfolio: the listing, each movement kind against each
// situation with its events, deposits and transfers, the summary, the
// returned-cheque lookup and the return it records.

#include "chequesteste.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "finance/caixadiario.h"
#include "finance/carteiracheques.h"
#include "finance/comprovantetransferencia.h"
#include "finance/conciliacao.h"
#include "finance/conferenciacaixa.h"
#include "finance/estornocaixa.h"
#include "finance/extratoconta.h"
#include "finance/lancamentoconta.h"

#include <QSqlQuery>

#include <functional>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

class Cheques : public teste::ComCheques {
protected:
    // The desk's own transfer of a cheque to the bank (account 2).
    static TransferenciaCheques doCaixaAoBanco(qint64 cheque)
    {
        TransferenciaCheques t;
        t.cheques = {cheque};
        t.contaOrigem = 1;
        t.destino = 2;
        t.descOrigem = QStringLiteral("CAIXA ANA");
        t.descDestino = QStringLiteral("BANCO");
        return t;
    }
    // The reversal of a cheque's last exit, by its debit.
    QString estornaUltimaSaida(qint64 cheque)
    {
        PedidoEstorno p;
        p.movimento = valor("select max(bcx_codigo) from bancocaixa where bcx_codtransf = ? and bcx_tipo = ?",
                            {cheque, meio::DebitoTransfCheque})
                          .toLongLong();
        return EstornaMovimento(dm(), p).texto;
    }
};

// The desk holding the three cheques (89,90 + 99,80 + 80,00), closed with
// its 269,70: the balance the desk conference lists, and the live sum of the
// desk's own movements.
class ChequesDeCaixaFechado : public Cheques {
protected:
    void SetUp() override
    {
        Cheques::SetUp();
        const Desfecho d = FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), true);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    }
    Money mostrado()
    {
        const std::vector<CaixaConferencia> v = CaixasParaConferencia(dm(), {});
        return v.size() == 1 ? v[0].saldo : Money::fromUnits(-1);
    }
    Money aoVivo()
    {
        return Money::fromVariant(valor("select cai_saldoatual from caixa where cai_codigo = ?", {Caixa}));
    }
    // The account the transfer receipt of the cash account's last line of today names.
    QString destinoDoComprovante()
    {
        FiltroExtrato deHoje{1};
        deHoje.emissaoIni = deHoje.emissaoFim = Hoje;
        const Extrato e = MontaExtrato(dm(), deHoje);
        ComprovanteTransferencia c;
        if (e.linhas.empty() || !MontaComprovante(dm(), &e.linhas.back(), QStringLiteral("CAIXA ANA"), &c).ok())
            return QStringLiteral("(sem comprovante)");
        return c.destino;
    }
    // The statement's lines of an account between two days: day, nature, value, balance.
    QStringList extrato(qint64 conta, const QDate &de, const QDate &ate)
    {
        FiltroExtrato f;
        f.conta = conta;
        f.emissaoIni = de;
        f.emissaoFim = ate;
        QStringList r;
        for (const LinhaExtrato &l : MontaExtrato(dm(), f).linhas)
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(l.emissao.toString(Qt::ISODate), l.natureza, l.valor.toBr(), l.saldo.toBr());
        return r;
    }
};

// The next day's deposit of one of its cheques takes 89,90 off the owner's
// account, outside the closed desk: neither what it shows nor the sum of
// its movements moves.
TEST_F(ChequesDeCaixaFechado, DepositoDoChequeNaoMudaOSaldo)
{
    EXPECT_EQ(mostrado(), mt("269,70"));
    std::vector<ChequeCarteira> v = lista();
    for (ChequeCarteira &c : v) c.marcado = c.codigo == codigos[0];
    ASSERT_EQ(MovimentaCheques(dm(), v, mov(TipoMovCheque::Deposito, 2)).movidos, 1);
    EXPECT_EQ(aoVivo(), mt("269,70"));
    EXPECT_EQ(mostrado(), mt("269,70"));
}

// Another cash account on the cashier's staff record: the desk keeps the
// account it was opened with.
TEST_F(ChequesDeCaixaFechado, OutraContaCaixaNaoMudaOSaldo)
{
    exec("update colaborador set cta_codigo = 2 where col_codigo = 3");
    EXPECT_EQ(aoVivo(), mt("269,70"));
    EXPECT_EQ(mostrado(), mt("269,70"));
}

TEST_F(Cheques, ListaComFiltros)
{
    EXPECT_EQ(lista().size(), 3u);
    situacao(codigos[1], Transito);
    exec("update bancocaixa set bcx_situacao = 6 where bcx_codigo = ?", {codigos[2]});
    std::vector<ChequeCarteira> v = lista();
    ASSERT_EQ(v.size(), 2u);  // out of the portfolio: not listed
    EXPECT_EQ(v[0].contaDescricao, QStringLiteral("CAIXA ANA"));
    EXPECT_EQ(v[0].situacaoDescricao, QStringLiteral("PENDENTE"));
    EXPECT_EQ(v[1].situacaoDescricao, QStringLiteral("EM TRÂNSITO"));
    // Every column in its member.
    exec("update bancocaixa set bcx_alineadev = '11', bcx_dtdevolucao = '2026-04-02', bcx_historico = 'CHQ' "
         "where bcx_codigo = ?",
         {codigos[1]});
    const ChequeCarteira c = lista()[1];
    EXPECT_EQ(c.codigo, codigos[1]);
    EXPECT_EQ(c.conta, 1);
    EXPECT_EQ(c.banco, QStringLiteral("001"));
    EXPECT_EQ(c.agencia, QStringLiteral("1234"));
    EXPECT_EQ(c.contaCheque, QStringLiteral("99887"));
    EXPECT_EQ(c.numero, QStringLiteral("000102"));
    EXPECT_EQ(c.emissao, Hoje);
    EXPECT_EQ(c.vencimento, Hoje.addDays(30));
    EXPECT_EQ(c.valor, mt("99,80"));
    EXPECT_EQ(c.situacao, Transito);
    EXPECT_EQ(c.alinea, QStringLiteral("11"));
    EXPECT_EQ(c.devolucao, QDate(2026, 4, 2));
    EXPECT_EQ(c.historico, QStringLiteral("CHQ"));
    EXPECT_EQ(c.baixa, valor("select bxa_codigo from bancocaixa where bcx_codigo = ?", {codigos[1]}).toLongLong());
    EXPECT_FALSE(c.marcado);
    EXPECT_EQ(v[0].valor, mt("89,90"));
    FiltroCheques f;
    f.situacao = Transito;
    EXPECT_EQ(lista(f).size(), 1u);
    f = {};
    f.numero = QStringLiteral("0102");
    ASSERT_EQ(lista(f).size(), 1u);
    EXPECT_EQ(lista(f)[0].codigo, codigos[1]);
    f = {};
    f.contaCheque = QStringLiteral("9988");  // received cheques keep it in bcx_conta
    EXPECT_EQ(lista(f).size(), 2u);
    f = {};
    f.conta = 2;
    EXPECT_TRUE(lista(f).empty());
    f = {};
    f.banco = QStringLiteral("'; delete from bancocaixa; --");
    EXPECT_TRUE(lista(f).empty());
    EXPECT_EQ(valor("select count(*) from bancocaixa").toInt(), 3);

    v[0].marcado = true;
    const TotaisCheques t = SomaCheques(v);
    EXPECT_EQ(t.selecionados, 1);
    EXPECT_EQ(t.marcados, mt("89,90"));
    EXPECT_EQ(t.listados, mt("189,70"));
}

// Each kind against each situation: what it becomes and the event it leaves.
TEST_F(Cheques, TabelaDeSituacoes)
{
    using T = ResultadoCheque::Tipo;
    const struct {
        const char *caso;
        int antes;
        TipoMovCheque tipo;
        T resultado;
        int depois;
        QString evento;
        QString motivo;
    } casos[] = {
        {"baixa do pendente", Pendente, TipoMovCheque::Baixa, T::Movido, Baixado, EventoConciliacao, {}},
        {"baixa em trânsito", Transito, TipoMovCheque::Baixa, T::Movido, Baixado, EventoConciliacao, {}},
        {"baixa do baixado", Baixado, TipoMovCheque::Baixa, T::Recusado, Baixado, {}, ConciliarSoPendente},
        {"baixa do devolvido", Devolvido, TipoMovCheque::Baixa, T::Recusado, Devolvido, {}, ConciliarSoPendente},
        {"pendente do baixado", Baixado, TipoMovCheque::Pendente, T::Movido, Pendente, EventoPendente, {}},
        {"pendente em trânsito", Transito, TipoMovCheque::Pendente, T::Movido, Pendente, EventoPendente, {}},
        {"pendente do pendente", Pendente, TipoMovCheque::Pendente, T::Recusado, Pendente, {},
         PendenteSoBaixadoOuTransito},
        {"depósito do pendente", Pendente, TipoMovCheque::Deposito, T::Movido, Pendente,
         QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"), {}},
        {"transferência do baixado", Baixado, TipoMovCheque::Transferencia, T::Movido, Baixado,
         QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"), {}},
        {"depósito em trânsito", Transito, TipoMovCheque::Deposito, T::EmTransito, Transito, {}, {}},
    };
    for (const auto &c : casos) {
        const qint64 ch = codigos[0];
        exec("update bancocaixa set cta_codigo = 1, bcx_ctaatual = null, bcx_dtconciliacao = null "
             "where bcx_codigo = ?",
             {ch});
        exec("delete from bancocaixacheque");
        exec("delete from bancocaixa where bcx_codtransf is not null");
        situacao(ch, c.antes);
        const ResultadoCheque r = MovimentaCheque(dm(), ch, mov(c.tipo, 2));
        EXPECT_EQ(r.tipo, c.resultado) << c.caso;
        EXPECT_EQ(r.motivo, c.motivo) << c.caso;
        EXPECT_EQ(valor("select chs_codigo from bancocaixa where bcx_codigo = ?", {ch}).toInt(), c.depois) << c.caso;
        const int total = valor("select count(*) from bancocaixacheque").toInt();
        EXPECT_EQ(total, c.evento.isEmpty() ? 0 : 1) << c.caso;
        if (!c.evento.isEmpty()) {
            EXPECT_EQ(eventos(ch, c.evento), 1) << c.caso;
        }
        const bool moveu = c.resultado == T::Movido &&
                           (c.tipo == TipoMovCheque::Deposito || c.tipo == TipoMovCheque::Transferencia);
        EXPECT_EQ(valor("select coalesce(bcx_ctaatual, cta_codigo) from bancocaixa where bcx_codigo = ?", {ch}).toInt(),
                  moveu ? 2 : 1)
            << c.caso;
    }
}

TEST_F(Cheques, BaixaDeDoisChequesGravaDataEEventos)
{
    std::vector<ChequeCarteira> v = lista();
    v[0].marcado = v[1].marcado = true;
    const ResultadoMovimentacao r = MovimentaCheques(dm(), v, mov(TipoMovCheque::Baixa));
    EXPECT_EQ(r.movidos, 2);
    EXPECT_TRUE(r.recusas.isEmpty());
    for (int i : {0, 1}) {
        QSqlQuery q = dm().executa(QStringLiteral("select b.bcx_dtconciliacao, b.chs_codigo, e.bcc_obs, "
                                                  "e.bcx_origemestelcto from bancocaixa b join bancocaixacheque e on "
                                                  "e.bcx_codigo = b.bcx_codigo where b.bcx_codigo = ?"),
                                   {v[i].codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDate(), QDate(2026, 6, 5));
        EXPECT_EQ(q.value(1).toInt(), Baixado);
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("CONCILIAÇÃO EM 05/06/2026"));
        EXPECT_EQ(q.value(3).toLongLong(), v[i].codigo);
        EXPECT_FALSE(q.next());
    }
    EXPECT_EQ(valor("select chs_codigo from bancocaixa where bcx_codigo = ?", {v[2].codigo}).toInt(), Pendente);
}

// While the cheque's desk is open the deposit's two sides are on the
// cheque's account and the desk's, and the cheque's row goes to the
// destination, out of the desk's view, as the desk's own transfer does.
// Once the desk is closed the deposit is written outside any desk: the
// credit on the destination, the debit on the cheque's account, and the
// cheque's row stays where it was received, on the destination since.
TEST_F(Cheques, DepositoEscreveOsDoisLadosEMudaAConta)
{
    exec("update recpag set rpg_valor = 150 where rpg_codigo = 901");  // listed value is the cheque's own
    exec("update bancocaixa set bcx_valor = 150 where bcx_codigo = ?", {codigos[2]});
    for (const bool aberto : {true, false}) {
        SCOPED_TRACE(aberto ? "caixa aberto" : "caixa fechado");
        exec("delete from bancocaixacheque");
        exec("delete from bancocaixa where bcx_codtransf is not null");
        exec("update bancocaixa set cta_codigo = 1, bcx_caixa = 1, bcx_ctaatual = null, bcx_entregue = null "
             "where bcx_codigo = ?",
             {codigos[2]});
        exec("update caixa set cai_status = ? where cai_codigo = ?", {aberto ? 0 : 1, Caixa});
        const int caixa = aberto ? Caixa : SemCaixa;
        std::vector<ChequeCarteira> v = lista();
        for (ChequeCarteira &c : v) c.marcado = c.codigo == codigos[2];
        const ResultadoMovimentacao r = MovimentaCheques(dm(), v, mov(TipoMovCheque::Deposito, 2));
        ASSERT_EQ(r.movidos, 1) << ResumoMovimentacao(r).toStdString();
        QSqlQuery q = dm().executa(QStringLiteral("select bcx_tipo, bcx_natureza, bcx_valor, cta_codigo, bcx_origem, "
                                                  "cai_codigo, bcx_historico from bancocaixa where bcx_codtransf = ? "
                                                  "order by bcx_codigo"),
                                   {codigos[2]});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), meio::CreditoTransfCheque);
        EXPECT_EQ(q.value(1).toString(), Credito);
        EXPECT_EQ(Money::fromVariant(q.value(2)), mt("150,00"));
        EXPECT_EQ(q.value(3).toInt(), 2);
        EXPECT_EQ(q.value(4).toInt(), origem::Cheque);
        EXPECT_EQ(q.value(5).toInt(), caixa);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), meio::DebitoTransfCheque);
        EXPECT_EQ(q.value(1).toString(), Debito);
        EXPECT_EQ(Money::fromVariant(q.value(2)), mt("150,00"));
        EXPECT_EQ(q.value(3).toInt(), 1);
        EXPECT_EQ(q.value(5).toInt(), caixa);
        EXPECT_EQ(q.value(6).toString(),
                  QStringLiteral("DÉB.REF.TRANSF.CHE. BCO:001 AG:1234 CC:99887 Nº:000103 PARA BANCO"));
        EXPECT_FALSE(q.next());
        EXPECT_EQ(eventos(codigos[2], QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS")), 1);
        // The bank's line of a pending cheque waits for it to clear, and so
        // does the debit that cancels the cheque's row on the cash account;
        // both are due when the cheque is.
        EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_codtransf = ? and bcx_dtconciliacao is null "
                        "and bcx_dtvencimento = (select c.bcx_dtvencimento from bancocaixa c where c.bcx_codigo = ?)",
                        {codigos[2], codigos[2]})
                      .toInt(),
                  2);
        EXPECT_EQ(valor("select cta_codigo from bancocaixa where bcx_codigo = ?", {codigos[2]}).toInt(), 1);
        EXPECT_EQ(valor("select coalesce(bcx_ctaatual, cta_codigo) from bancocaixa where bcx_codigo = ?", {codigos[2]})
                      .toInt(),
                  2);
        FiltroCheques noBanco;
        noBanco.conta = 2;
        ASSERT_EQ(lista(noBanco).size(), 1u);  // the portfolio lists it where it is
        EXPECT_EQ(lista(noBanco)[0].codigo, codigos[2]);
        EXPECT_EQ(valor("select bcx_caixa from bancocaixa where bcx_codigo = ?", {codigos[2]}).toInt(),
                  aberto ? ForaDoCaixa : NoCaixa);
        EXPECT_EQ(valor("select chs_codigo from bancocaixa where bcx_codigo = ?", {codigos[2]}).toInt(), Pendente);
    }
}

// A cheque sent to the bank by its desk's transfer and moved on to the
// treasury by the portfolio was not handed over by that move: it had left
// its desk already. Both moves reversed, it is back in its open desk, which
// sends it again; reversed again, a deposit from the portfolio is the
// desk's exit too.
TEST_F(Cheques, ChequeTrazidoDeVoltaPelosEstornosSaiDeNovoPeloCaixa)
{
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (5, 'TESOURARIA', 1)");
    const TransferenciaCheques doCaixa = doCaixaAoBanco(codigos[0]);
    const auto ultimaSaida = [&] { return estornaUltimaSaida(codigos[0]); };
    const auto marcas = [&] {
        return valor("select bcx_caixa || ' ' || coalesce(bcx_entregue, 0) || ' ' || coalesce(bcx_ctaatual, 0) "
                     "from bancocaixa where bcx_codigo = ?",
                     {codigos[0]})
            .toString();
    };
    ASSERT_EQ(TransfereCheques(dm(), doCaixa).texto, ChequesTransferidos);
    MovimentacaoCheque t = mov(TipoMovCheque::Transferencia, 5);
    t.destinoDescricao = QStringLiteral("TESOURARIA");
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], t).tipo, ResultadoCheque::Tipo::Movido);
    EXPECT_EQ(marcas(), QStringLiteral("0 0 5"));
    ASSERT_EQ(ultimaSaida(), LancamentoEstornado);
    ASSERT_EQ(ultimaSaida(), LancamentoEstornado);
    EXPECT_EQ(marcas(), QStringLiteral("1 0 0"));
    EXPECT_EQ(TransfereCheques(dm(), doCaixa).texto, ChequesTransferidos);
    ASSERT_EQ(ultimaSaida(), LancamentoEstornado);
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Deposito, 2)).tipo, ResultadoCheque::Tipo::Movido);
    EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_codtransf = ? and cai_codigo = ?", {codigos[0], Caixa})
                  .toInt(),
              2);
    EXPECT_EQ(marcas(), QStringLiteral("0 0 2"));
}

// A cheque that left its open desk (deposited by the portfolio, sent by the
// desk's own transfer, or deposited once the desk was closed and the desk
// reopened) and was brought back to the cashier's account by the portfolio
// is not the desk's to move again: the desk's transfer does not list it,
// and one marked anyway is refused for that reason, nothing written. The
// portfolio moves it on, outside the desk.
TEST_F(Cheques, ChequeTrazidoDeVoltaPelaCarteiraNaoEDoCaixa)
{
    const auto volta = [&](qint64 cheque) {
        MovimentacaoCheque m = mov(TipoMovCheque::Transferencia, 1);
        m.destinoDescricao = QStringLiteral("CAIXA ANA");
        return MovimentaCheque(dm(), cheque, m).tipo;
    };
    const auto listados = [&] {
        std::vector<qint64> r;
        for (const ChequeTransferivel &c : ChequesParaTransferir(dm(), Caixa, 1, Pendente)) r.push_back(c.movimento);
        return r;
    };
    const struct {
        const char *nome;
        std::function<bool(qint64)> sai;
    } casos[] = {
        {"depositado pela carteira com o caixa aberto",
         [&](qint64 c) { return MovimentaCheque(dm(), c, mov(TipoMovCheque::Deposito, 2)).tipo == ResultadoCheque::Tipo::Movido; }},
        {"transferido pelo caixa", [&](qint64 c) { return TransfereCheques(dm(), doCaixaAoBanco(c)).ok(); }},
        {"depositado com o caixa fechado, reaberto depois",
         [&](qint64 c) {
             return FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), true).ok() &&
                    MovimentaCheque(dm(), c, mov(TipoMovCheque::Deposito, 2)).tipo == ResultadoCheque::Tipo::Movido &&
                    ReabreCaixa(dm(), Caixa, QStringLiteral("Reabertura de caixa")).ok();
         }},
    };
    const QString numeros[] = {QStringLiteral("000101"), QStringLiteral("000102"), QStringLiteral("000103")};
    std::vector<qint64> noCaixa = codigos;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].nome);
        const qint64 cheque = codigos[i];
        ASSERT_EQ(listados(), noCaixa);
        ASSERT_TRUE(casos[i].sai(cheque));
        ASSERT_EQ(volta(cheque), ResultadoCheque::Tipo::Movido);
        EXPECT_EQ(valor("select coalesce(bcx_ctaatual, cta_codigo) from bancocaixa where bcx_codigo = ?", {cheque}).toInt(),
                  1);
        noCaixa.erase(noCaixa.begin());
        EXPECT_EQ(listados(), noCaixa);
        const int linhas = valor("select count(*) from bancocaixa").toInt();
        EXPECT_EQ(TransfereCheques(dm(), doCaixaAoBanco(cheque)).texto.toStdString(),
                  ChequeJaSaiuDoCaixa.arg(numeros[i]).toStdString());
        EXPECT_EQ(valor("select count(*) from bancocaixa").toInt(), linhas);
        const qint64 ultima = valor("select max(bcx_codigo) from bancocaixa").toLongLong();
        ASSERT_EQ(MovimentaCheque(dm(), cheque, mov(TipoMovCheque::Deposito, 2)).tipo, ResultadoCheque::Tipo::Movido);
        EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_codtransf = ? and bcx_codigo > ? and cai_codigo = ?",
                        {cheque, ultima, SemCaixa})
                      .toInt(),
                  2);
    }
}

// A cheque received on 31/12/2025 and deposited from the portfolio in January:
// the December statements of the cash account and the bank stay as they
// were; the deposit is a movement of its own day on both; moving it on to
// another account and reversing that leaves the earlier days alone too.
// A cheque deposited from the portfolio is no longer pending on the cash
// account it came in on: neither its "Não compensados" statement nor the
// candidates of a statement line offer it again.
TEST_F(ChequesDeCaixaFechado, ChequeDepositadoNaoFicaPendenteNaContaDeOrigem)
{
    FiltroExtrato pendentes;
    pendentes.conta = 1;
    pendentes.tipo = TipoExtrato::NaoCompensados;
    const auto temCheque = [&] {
        for (const LinhaExtrato &l : MontaExtrato(dm(), pendentes).linhas)
            if (!l.anterior && l.valor == mt("89,90") && l.natureza == Credito) return true;
        return false;
    };
    TOFCItem linha;
    linha.MovDate = Hoje;
    linha.Value = mt("89,90");
    const auto candidato = [&] {
        for (const MovimentoAberto &m : CandidatosLinhaExtrato(dm(), 1, linha))
            if (m.codigo == codigos[0]) return true;
        return false;
    };
    ASSERT_TRUE(temCheque());
    ASSERT_TRUE(candidato());
    std::vector<ChequeCarteira> v = lista();
    for (ChequeCarteira &c : v) c.marcado = c.codigo == codigos[0];
    ASSERT_EQ(MovimentaCheques(dm(), v, mov(TipoMovCheque::Deposito, 2)).movidos, 1);
    EXPECT_FALSE(temCheque());
    EXPECT_FALSE(candidato());
}

// The cheque of 89,90 deposited in the bank, moved on to the treasury and
// cleared there. The cash account's cleared balance never moves: the
// deposit's debit is pending with the cheque, and clears with it; its
// pending balance loses the cheque when it leaves. The bank the cheque
// passed through keeps neither a cleared nor a pending balance of it, and
// offers no candidate for it; the treasury has it pending, then cleared.
TEST_F(ChequesDeCaixaFechado, ChequeQuePassouPeloBancoFicaSoOndeEsta)
{
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (5, 'TESOURARIA', 1)");
    const auto saldo = [&](qint64 conta, TipoExtrato tipo) {
        FiltroExtrato f;
        f.conta = conta;
        f.tipo = tipo;
        return MontaExtrato(dm(), f).saldo().toBr();
    };
    const auto saldos = [&](qint64 conta) {
        return saldo(conta, TipoExtrato::Compensados) + u'/' + saldo(conta, TipoExtrato::NaoCompensados);
    };
    const auto candidatos = [&](qint64 conta) {
        TOFCItem linha;
        linha.MovDate = Hoje;
        linha.Value = mt("89,90");
        return CandidatosLinhaExtrato(dm(), conta, linha).size();
    };
    const QString caixaAntes = saldos(1);
    ASSERT_EQ(caixaAntes, saldo(1, TipoExtrato::Compensados) + QStringLiteral("/269,70"));
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Deposito, 2)).tipo, ResultadoCheque::Tipo::Movido);
    EXPECT_EQ(saldos(1), saldo(1, TipoExtrato::Compensados) + QStringLiteral("/179,80"));
    EXPECT_EQ(saldo(1, TipoExtrato::Compensados), caixaAntes.section(u'/', 0, 0));
    EXPECT_EQ(saldos(2), QStringLiteral("0,00/89,90"));
    EXPECT_EQ(candidatos(2), 1u);
    MovimentacaoCheque t = mov(TipoMovCheque::Transferencia, 5);
    t.destinoDescricao = QStringLiteral("TESOURARIA");
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], t).tipo, ResultadoCheque::Tipo::Movido);
    EXPECT_EQ(saldos(2), QStringLiteral("0,00/0,00"));
    EXPECT_EQ(candidatos(2), 0u);
    EXPECT_EQ(saldos(5), QStringLiteral("0,00/89,90"));
    EXPECT_EQ(candidatos(5), 1u);
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Baixa)).tipo, ResultadoCheque::Tipo::Movido);
    EXPECT_EQ(saldo(1, TipoExtrato::Compensados), caixaAntes.section(u'/', 0, 0));
    EXPECT_EQ(saldos(2), QStringLiteral("0,00/0,00"));
    EXPECT_EQ(saldos(5), QStringLiteral("89,90/0,00"));
    EXPECT_EQ(candidatos(5), 0u);
}

TEST_F(ChequesDeCaixaFechado, DepositoNaoMudaOExtratoDeUmPeriodoPassado)
{
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (5, 'TESOURARIA', 1)");
    exec("update bancocaixa set bcx_dtemissao = '2025-12-31' where bcx_codigo = ?", {codigos[0]});
    const QDate ini(2025, 12, 1), fim(2025, 12, 31), depois = Hoje;
    const QStringList caixaDezembro = extrato(1, ini, fim), bancoDezembro = extrato(2, ini, fim);
    ASSERT_TRUE(caixaDezembro.contains(QStringLiteral("2025-12-31 C 89,90 89,90")));
    ASSERT_EQ(bancoDezembro.size(), 1);  // the previous balance alone
    const QStringList caixaHoje = extrato(1, depois, depois);

    std::vector<ChequeCarteira> v = lista();
    for (ChequeCarteira &c : v) c.marcado = c.codigo == codigos[0];
    ASSERT_EQ(MovimentaCheques(dm(), v, mov(TipoMovCheque::Deposito, 2)).movidos, 1);
    EXPECT_EQ(extrato(1, ini, fim), caixaDezembro);
    EXPECT_EQ(extrato(2, ini, fim), bancoDezembro);
    // The day of the deposit: the cheque leaves the cash account and reaches the bank.
    const Money saldoCaixa = MontaExtrato(dm(), {1}).saldo();
    const QStringList caixaDepois = extrato(1, depois, depois);
    EXPECT_EQ(caixaDepois.size(), caixaHoje.size() + 1);
    EXPECT_TRUE(caixaDepois.last().startsWith(depois.toString(Qt::ISODate) + QStringLiteral(" D 89,90")))
        << caixaDepois.join(u'|').toStdString();
    EXPECT_EQ(extrato(2, depois, depois).last(), depois.toString(Qt::ISODate) + QStringLiteral(" C 89,90 89,90"));
    EXPECT_EQ(MontaExtrato(dm(), {2}).saldo(), mt("89,90"));
    // Its receipt names the account the deposit went to.
    EXPECT_EQ(destinoDoComprovante(), QStringLiteral("BANCO"));
    EXPECT_EQ(aoVivo(), mt("269,70"));
    EXPECT_EQ(mostrado(), mt("269,70"));

    // The bank's line of the cheque clears with it, and is pending again with it.
    const auto conciliadoNoBanco = [&] {
        return valor("select bcx_dtconciliacao from bancocaixa where cta_codigo = 2 and bcx_codtransf = ?", {codigos[0]});
    };
    EXPECT_TRUE(conciliadoNoBanco().isNull());
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Baixa)).tipo, ResultadoCheque::Tipo::Movido);
    EXPECT_EQ(conciliadoNoBanco().toDate(), QDate(2026, 6, 5));
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Pendente)).tipo, ResultadoCheque::Tipo::Movido);
    EXPECT_TRUE(conciliadoNoBanco().isNull());

    // On to the treasury and back: the bank's deposit day keeps its credit.
    MovimentacaoCheque t = mov(TipoMovCheque::Transferencia, 5);
    t.destinoDescricao = QStringLiteral("TESOURARIA");
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], t).tipo, ResultadoCheque::Tipo::Movido);
    EXPECT_EQ(MontaExtrato(dm(), {2}).saldo(), Money());
    EXPECT_EQ(MontaExtrato(dm(), {5}).saldo(), mt("89,90"));
    PedidoEstorno p;
    p.movimento = valor("select max(bcx_codigo) from bancocaixa where bcx_codtransf = ? and bcx_tipo = ?",
                        {codigos[0], meio::DebitoTransfCheque})
                      .toLongLong();
    ASSERT_EQ(EstornaMovimento(dm(), p).texto, LancamentoEstornado);
    EXPECT_EQ(MontaExtrato(dm(), {2}).saldo(), mt("89,90"));
    EXPECT_TRUE(MontaExtrato(dm(), {5}).linhas.empty());
    EXPECT_EQ(MontaExtrato(dm(), {1}).saldo(), saldoCaixa);
    EXPECT_EQ(extrato(1, ini, fim), caixaDezembro);
    EXPECT_EQ(extrato(2, ini, fim), bancoDezembro);
    FiltroCheques noBanco;
    noBanco.conta = 2;
    ASSERT_EQ(lista(noBanco).size(), 1u);
    EXPECT_EQ(lista(noBanco)[0].codigo, codigos[0]);
    EXPECT_EQ(mostrado(), mt("269,70"));
}

// A cheque deposited and cleared, moved on to the treasury and pending again
// there: reversing that move brings it back to the bank, whose line of the
// cheque is pending with it; cleared again on the treasury and moved back by
// the reversal, the bank's line is cleared with it.
TEST_F(ChequesDeCaixaFechado, EstornoDaSaidaDeixaALinhaDoBancoComAConciliacaoDoCheque)
{
    exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (5, 'TESOURARIA', 1)");
    const auto noBanco = [&] {
        return valor("select bcx_dtconciliacao from bancocaixa where cta_codigo = 2 and bcx_codtransf = ?", {codigos[0]});
    };
    MovimentacaoCheque t = mov(TipoMovCheque::Transferencia, 5);
    t.destinoDescricao = QStringLiteral("TESOURARIA");
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Deposito, 2)).tipo, ResultadoCheque::Tipo::Movido);
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Baixa)).tipo, ResultadoCheque::Tipo::Movido);
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], t).tipo, ResultadoCheque::Tipo::Movido);
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Pendente)).tipo, ResultadoCheque::Tipo::Movido);
    ASSERT_EQ(estornaUltimaSaida(codigos[0]), LancamentoEstornado);
    EXPECT_TRUE(noBanco().isNull());

    MovimentacaoCheque compensa = mov(TipoMovCheque::Baixa);
    compensa.data = QDate(2026, 6, 9);
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], t).tipo, ResultadoCheque::Tipo::Movido);
    ASSERT_EQ(MovimentaCheque(dm(), codigos[0], compensa).tipo, ResultadoCheque::Tipo::Movido);
    ASSERT_EQ(estornaUltimaSaida(codigos[0]), LancamentoEstornado);
    EXPECT_EQ(noBanco().toDate(), compensa.data);
}

// A cheque received on 31/12/2025 leaving in January through its desk,
// reopened: by the portfolio's deposit or by the desk's own transfer. The
// December statements stay as they were, the exit is a movement of its own
// day on both accounts, and the desk's figures stay: the exit's credit on
// the bank stands for the cheque among them. Its reversal puts the cheque
// back in the desk; the desk closed again after a new exit keeps its
// 269,70 of cheques, 89,90 of them transferred.
TEST_F(ChequesDeCaixaFechado, SaidaNoCaixaReabertoNaoMudaOExtratoDeUmPeriodoPassado)
{
    exec("update bancocaixa set bcx_dtemissao = '2025-12-31' where bcx_codigo = ?", {codigos[0]});
    const QDate ini(2025, 12, 1), fim(2025, 12, 31);
    const QStringList caixaDezembro = extrato(1, ini, fim), bancoDezembro = extrato(2, ini, fim);
    ASSERT_TRUE(caixaDezembro.contains(QStringLiteral("2025-12-31 C 89,90 89,90")));
    ASSERT_EQ(bancoDezembro.size(), 1);  // the previous balance alone
    const QStringList caixaHoje = extrato(1, Hoje, Hoje);
    ASSERT_TRUE(ReabreCaixa(dm(), Caixa, QStringLiteral("Reabertura de caixa")).ok());
    const auto somaDaTela = [&] { return SomaMovimentos(LeMovimentosCaixa(dm(), Caixa)); };
    const TotaisMovimento antes = somaDaTela();

    for (const bool pelaCarteira : {true, false}) {
        SCOPED_TRACE(pelaCarteira ? "depósito pela carteira" : "transferência do caixa");
        const auto sai = [&] {
            if (pelaCarteira) {
                std::vector<ChequeCarteira> v = lista();
                for (ChequeCarteira &c : v) c.marcado = c.codigo == codigos[0];
                return MovimentaCheques(dm(), v, mov(TipoMovCheque::Deposito, 2)).movidos == 1;
            }
            return TransfereCheques(dm(), doCaixaAoBanco(codigos[0])).ok();
        };
        ASSERT_TRUE(sai());
        EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_codtransf = ? and cai_codigo = ?",
                        {codigos[0], Caixa})
                      .toInt(),
                  2);  // both sides in the desk
        EXPECT_EQ(extrato(1, ini, fim), caixaDezembro);
        EXPECT_EQ(extrato(2, ini, fim), bancoDezembro);
        const QStringList caixaDepois = extrato(1, Hoje, Hoje);
        EXPECT_EQ(caixaDepois.size(), caixaHoje.size() + 1);
        EXPECT_TRUE(caixaDepois.last().startsWith(Hoje.toString(Qt::ISODate) + QStringLiteral(" D 89,90")))
            << caixaDepois.join(u'|').toStdString();
        EXPECT_EQ(extrato(2, Hoje, Hoje).last(), Hoje.toString(Qt::ISODate) + QStringLiteral(" C 89,90 89,90"));
        EXPECT_EQ(valor("select coalesce(bcx_ctaatual, cta_codigo) from bancocaixa where bcx_codigo = ?", {codigos[0]})
                      .toInt(),
                  2);
        EXPECT_EQ(destinoDoComprovante(), QStringLiteral("BANCO"));
        EXPECT_EQ(eventos(codigos[0], QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS")), 1);
        const TotaisMovimento t = somaDaTela();
        EXPECT_EQ(t.cheque, antes.cheque);
        EXPECT_EQ(t.debito, antes.debito + mt("89,90"));
        EXPECT_EQ(aoVivo(), antes.total() - mt("89,90"));
        EXPECT_EQ(Money::fromVariant(valor("select cai_transfchequeatual from caixa where cai_codigo = ?", {Caixa})),
                  mt("89,90"));
        // Not the desk's to move again: the next exit from the bank is outside it.
        ASSERT_EQ(CaixaDaSaidaCheque(dm(), codigos[0]), SemCaixa);

        PedidoEstorno p;
        p.movimento = valor("select max(bcx_codigo) from bancocaixa where bcx_codtransf = ? and bcx_tipo = ?",
                            {codigos[0], meio::DebitoTransfCheque})
                          .toLongLong();
        ASSERT_EQ(EstornaMovimento(dm(), p).texto, LancamentoEstornado);
        EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_codtransf = ?", {codigos[0]}).toInt(), 0);
        EXPECT_TRUE(valor("select bcx_ctaatual from bancocaixa where bcx_codigo = ?", {codigos[0]}).isNull());
        EXPECT_EQ(valor("select bcx_caixa from bancocaixa where bcx_codigo = ?", {codigos[0]}).toInt(), NoCaixa);
        EXPECT_EQ(extrato(1, Hoje, Hoje), caixaHoje);
        EXPECT_EQ(somaDaTela().total(), antes.total());
        EXPECT_EQ(CaixaDaSaidaCheque(dm(), codigos[0]), Caixa);
    }

    TransferenciaCheques t;
    t.cheques = {codigos[0]};
    t.contaOrigem = 1;
    t.destino = 2;
    t.descDestino = QStringLiteral("BANCO");
    ASSERT_TRUE(TransfereCheques(dm(), t).ok());
    const Desfecho d = FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), true);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(Money::fromVariant(valor("select cai_cheque from caixa where cai_codigo = ?", {Caixa})), mt("269,70"));
    EXPECT_EQ(mostrado(), mt("179,80"));
    EXPECT_EQ(Money::fromVariant(valor("select cai_transfchequefechamento from caixa where cai_codigo = ?", {Caixa})),
              mt("89,90"));
    EXPECT_EQ(extrato(1, ini, fim), caixaDezembro);
    EXPECT_EQ(extrato(2, ini, fim), bancoDezembro);
}

// A deposit to the cheque's own account and cheques in transit move nothing;
// the summary tells what happened to each.
TEST_F(Cheques, MesmaContaETransitoNoResumo)
{
    situacao(codigos[1], Transito);
    std::vector<ChequeCarteira> v = lista();
    for (ChequeCarteira &c : v) c.marcado = true;
    const ResultadoMovimentacao r = MovimentaCheques(dm(), v, mov(TipoMovCheque::Transferencia, 1));
    EXPECT_EQ(r.movidos, 0);
    EXPECT_EQ(r.emTransito, 1);
    ASSERT_EQ(r.recusas.size(), 2);
    EXPECT_EQ(r.recusas[0], QStringLiteral("Cheque nº 000101: ") + ChequeMesmaConta);
    EXPECT_EQ(valor("select count(*) from bancocaixa").toInt(), 3);
    EXPECT_EQ(valor("select count(*) from bancocaixacheque").toInt(), 0);
    const QString resumo = ResumoMovimentacao(r);
    EXPECT_TRUE(resumo.contains(QStringLiteral("Cheque(s) movimentado(s): 0."))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Cheque(s) em trânsito não movimentado(s): 1."))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("000103"))) << resumo.toStdString();
    // Without a destination nothing is tried.
    const ResultadoMovimentacao semDestino = MovimentaCheques(dm(), v, mov(TipoMovCheque::Deposito, 0));
    EXPECT_EQ(semDestino.movidos, 0);
    EXPECT_EQ(semDestino.recusas.size(), 3);
}

// The situation is read from the cheque as it is now, not as it was listed.
TEST_F(Cheques, SituacaoLidaNaHoraDaMovimentacao)
{
    std::vector<ChequeCarteira> v = lista();
    v[0].marcado = true;
    situacao(v[0].codigo, Baixado);  // another workstation settled it meanwhile
    const ResultadoMovimentacao r = MovimentaCheques(dm(), v, mov(TipoMovCheque::Baixa));
    EXPECT_EQ(r.movidos, 0);
    ASSERT_EQ(r.recusas.size(), 1);
    EXPECT_TRUE(r.recusas[0].endsWith(ConciliarSoPendente));
    EXPECT_EQ(valor("select count(*) from bancocaixacheque").toInt(), 0);
}

TEST_F(Cheques, Historico)
{
    MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Baixa));
    MovimentaCheque(dm(), codigos[0], mov(TipoMovCheque::Pendente));
    const Linhas origem = OrigemDoCheque(dm(), codigos[0]);
    ASSERT_EQ(origem.tamanho(), 1);
    EXPECT_EQ(origem.valor(0, QStringLiteral("TIPO")).toString(), QStringLiteral("CHEQUE"));
    EXPECT_EQ(Money::fromVariant(origem.valor(0, QStringLiteral("RPG_VALOR"))), mt("89,90"));
    const Linhas ev = EventosDoCheque(dm(), codigos[0]);
    ASSERT_EQ(ev.tamanho(), 2);
    EXPECT_EQ(ev.valor(0, QStringLiteral("BCC_EVENTO")).toString(), EventoConciliacao);
    EXPECT_EQ(ev.valor(1, QStringLiteral("BCC_EVENTO")).toString(), EventoPendente);
    EXPECT_EQ(ev.valor(1, QStringLiteral("BCC_MICROLOGGEROU")).toString(), QStringLiteral("3 - ANA"));
}

TEST_F(Cheques, ChequeDevolvidoSoConsulta)
{
    BuscaDevolucao b{QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("000102"), QStringLiteral("99887"),
                     false, Devolvido};
    QString motivo;
    std::optional<ChequeDevolvido> c = BuscaChequeDevolvido(dm(), b, &motivo);
    ASSERT_TRUE(c) << motivo.toStdString();
    EXPECT_EQ(c->codigo, codigos[1]);
    EXPECT_EQ(c->pessoa, 10);
    EXPECT_EQ(c->valor, mt("99,80"));
    // The final return looks among returned cheques only.
    b.devolucaoFinal = true;
    EXPECT_FALSE(BuscaChequeDevolvido(dm(), b, &motivo));
    EXPECT_EQ(motivo, ChequeNaoEncontrado);
    situacao(codigos[1], Devolvido);
    EXPECT_TRUE(BuscaChequeDevolvido(dm(), b, &motivo));
    b.devolucaoFinal = false;
    EXPECT_FALSE(BuscaChequeDevolvido(dm(), b, &motivo));
    EXPECT_EQ(motivo, ChequeJaDevolvido);
    b.agencia.clear();
    EXPECT_FALSE(BuscaChequeDevolvido(dm(), b, &motivo));
    EXPECT_EQ(motivo, CamposDevolucao);
}

// A supplier stored before the member under his code is another person:
// the cheque the member gave for his fee is his.
TEST_F(Cheques, FornecedorDeMesmoCodigoNaoEhODonoDoCheque)
{
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao) values (11, 2, 'FORNECEDOR', "
         "'FORNECEDOR LTDA')");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, pes_contrato, emp_codigo) "
         "values (11, 1, 'JOANA', 'JOANA', 5011, 1)");
    exec("update recpag set pes_codigo = 11 where rpg_codigo = 900");
    const BuscaDevolucao b{QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("000102"),
                           QStringLiteral("99887"), false, Devolvido};
    QString motivo;
    const std::optional<ChequeDevolvido> c = BuscaChequeDevolvido(dm(), b, &motivo);
    ASSERT_TRUE(c) << motivo.toStdString();
    EXPECT_EQ(c->associado, QStringLiteral("JOANA"));
    EXPECT_EQ(c->pessoa, 11);
}

// "Gravar" of the returned-cheque window: each request against the cheque
// as it is then; a refused one writes nothing.
TEST_F(Cheques, DevolucaoGravadaOuRecusada)
{
    struct Caso {
        const char *nome;
        int situacaoAntes;
        std::function<void(Devolucao &)> pedido;
        QString recusa;  // empty: recorded
        QVariant alinea;
    };
    const Caso casos[] = {
        {"pendente com alínea", Pendente, [](Devolucao &) {}, {}, 11},
        {"baixado sem alínea", Baixado, [](Devolucao &d) { d.alinea.clear(); }, {}, QVariant()},
        {"já devolvido em outra estação", Devolvido, [](Devolucao &) {}, ChequeJaDevolvido, QVariant()},
        {"sem data de devolução", Pendente, [](Devolucao &d) { d.data = QDate(); },
         TextoObrigatorios({LinhaObrigatorio(QStringLiteral("Devolução"))}), QVariant()},
        {"alínea de três dígitos", Pendente, [](Devolucao &d) { d.alinea = QStringLiteral("111"); }, AlineaInvalida,
         QVariant()},
        {"nenhum cheque buscado", Pendente, [](Devolucao &d) { d.cheque = 0; }, BusqueChequeDevolucao, QVariant()},
        {"cheque apagado", Pendente, [](Devolucao &d) { d.cheque = 999999; }, ChequeNaoEncontrado, QVariant()},
        {"devolução final", Devolvido, [](Devolucao &d) { d.devolucaoFinal = true; }, DevolucaoFinalSemTitulo,
         QVariant()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 cheque = codigos[1];
        exec("update bancocaixa set chs_codigo = ?, bcx_dtdevolucao = null, bcx_alineadev = null where bcx_codigo = ?",
             {c.situacaoAntes, cheque});
        exec("delete from bancocaixacheque");
        const int log = valor("select count(*) from logsql").toInt();
        Devolucao d;
        d.cheque = cheque;
        d.vencimento = Hoje.addDays(30);
        d.data = QDate(2026, 6, 5);
        d.alinea = QStringLiteral("11");
        d.situacaoDevolvido = Devolvido;
        d.tela = QStringLiteral("Movimentação de cheques");
        c.pedido(d);
        const Desfecho r = GravaDevolucao(dm(), d);
        QSqlQuery q = dm().executa(QStringLiteral("select chs_codigo, bcx_dtdevolucao, bcx_alineadev from bancocaixa "
                                                  "where bcx_codigo = ?"),
                                   {cheque});
        ASSERT_TRUE(q.next());
        if (!c.recusa.isEmpty()) {
            EXPECT_TRUE(r.recusou());
            EXPECT_EQ(r.texto, c.recusa);
            EXPECT_EQ(q.value(0).toInt(), c.situacaoAntes);
            EXPECT_TRUE(q.value(1).isNull());
            EXPECT_EQ(valor("select count(*) from logsql").toInt(), log);
            EXPECT_EQ(eventos(cheque, EventoDevolucao), 0);
            continue;
        }
        EXPECT_TRUE(r.ok()) << r.texto.toStdString();
        EXPECT_EQ(r.texto, DevolucaoGravada);
        EXPECT_EQ(q.value(0).toInt(), Devolvido);
        EXPECT_EQ(q.value(1).toDate(), QDate(2026, 6, 5));
        if (c.alinea.isNull())
            EXPECT_TRUE(q.value(2).isNull());
        else
            EXPECT_EQ(q.value(2).toInt(), c.alinea.toInt());
        EXPECT_EQ(valor("select count(*) from logsql").toInt(), log + 1);
        EXPECT_EQ(valor("select count(*) from logsql where log_tela = 'Movimentação de cheques' and log_usuario = "
                        "'3 - ANA' and log_sql containing 'bcx_dtdevolucao'").toInt(),
                  1);
        exec("delete from logsql");
        QSqlQuery e = dm().executa(QStringLiteral("select bcc_obs, bcc_microloggerou from bancocaixacheque "
                                                  "where bcx_codigo = ? and bcc_evento = ?"),
                                   {cheque, EventoDevolucao});
        ASSERT_TRUE(e.next());
        EXPECT_EQ(e.value(0).toString(), c.alinea.isNull() ? QStringLiteral("DEVOLVIDO EM 05/06/2026")
                                                           : QStringLiteral("DEVOLVIDO EM 05/06/2026 ALÍNEA 11"));
        EXPECT_EQ(e.value(1).toString(), QStringLiteral("3 - ANA"));
    }
}

// A recorded return is what the final return and the portfolio's situation
// filter look for.
TEST_F(Cheques, DevolucaoGravadaAchadaPelaDevolucaoFinalEPeloFiltro)
{
    BuscaDevolucao b{QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("000102"), QStringLiteral("99887"),
                     false, Devolvido};
    QString motivo;
    const std::optional<ChequeDevolvido> c = BuscaChequeDevolvido(dm(), b, &motivo);
    ASSERT_TRUE(c) << motivo.toStdString();
    Devolucao d;
    d.cheque = c->codigo;
    d.vencimento = c->vencimento;
    d.data = Hoje;
    d.alinea = QStringLiteral("12");
    d.situacaoDevolvido = SituacoesCheque::daEmpresa().devolvido;
    ASSERT_TRUE(GravaDevolucao(dm(), d).ok());

    b.devolucaoFinal = true;
    const std::optional<ChequeDevolvido> achado = BuscaChequeDevolvido(dm(), b, &motivo);
    ASSERT_TRUE(achado) << motivo.toStdString();
    EXPECT_EQ(achado->codigo, codigos[1]);
    b.devolucaoFinal = false;
    EXPECT_FALSE(BuscaChequeDevolvido(dm(), b, &motivo));
    EXPECT_EQ(motivo, ChequeJaDevolvido);

    FiltroCheques f;
    f.situacao = Devolvido;
    const std::vector<ChequeCarteira> devolvidos = lista(f);
    ASSERT_EQ(devolvidos.size(), 1u);
    EXPECT_EQ(devolvidos[0].codigo, codigos[1]);
    EXPECT_EQ(devolvidos[0].situacaoDescricao, QStringLiteral("DEVOLVIDO"));
    EXPECT_EQ(devolvidos[0].alinea, QStringLiteral("12"));
    EXPECT_EQ(devolvidos[0].devolucao, Hoje);
    f.situacao = Pendente;
    EXPECT_EQ(lista(f).size(), 2u);
}

// A third party's cheque leads to the person of the settlement it came from.
TEST_F(Cheques, ChequeDeTerceiroLevaAPessoaDaBaixa)
{
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (77, 2, 'TERCEIRO')");
    exec("update recpag set pes_codigo = 77, pes_natureza = 2 where rpg_codigo = 901");
    const qint64 baixa = valor("select bxa_codigo from bancocaixa where bcx_codigo = ?", {codigos[2]}).toLongLong();
    exec("update bancocaixa set bcx_codcheter = ? where bcx_codigo = ?", {baixa, codigos[0]});
    BuscaDevolucao b{QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("000101"), QStringLiteral("99887"),
                     false, Devolvido};
    QString motivo;
    const std::optional<ChequeDevolvido> c = BuscaChequeDevolvido(dm(), b, &motivo);
    ASSERT_TRUE(c) << motivo.toStdString();
    EXPECT_EQ(c->codigo, codigos[0]);
    EXPECT_EQ(c->pessoa, 10);
    EXPECT_EQ(c->pessoaTerceiro, 77);
    EXPECT_EQ(c->associado,
              valor("select pes_razao from pessoa where pes_codigo = 10 and pes_natureza = 1").toString());
    EXPECT_EQ(c->emissao, Hoje);
    EXPECT_EQ(c->valor, mt("89,90"));
    EXPECT_EQ(c->tipoTitulo, TituloReceber);
    EXPECT_EQ(c->situacao, Pendente);
}

}  // namespace
