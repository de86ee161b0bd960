// The daily cash desk: opening, the balance test, the commission of a
// closing and of a reopened desk, totals read at closing time, reopening and
// the retroactive closing.

#include "caixateste.h"

#include "core/base/carimbos.h"
#include "core/base/erros.h"
#include "core/database/firebird.h"
#include "core/database/listagem.h"
#include "finance/caixadiario.h"

#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

class CaixaDiario : public teste::ComCaixa {
protected:
    // A movement on ANA's account in the desk: credit or debit, cash by default.
    void movimento(const char *natureza, const Money &v, int tipo = meio::Dinheiro, int caixa = Caixa)
    {
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                    "bcx_tipo, bcx_valor, bcx_origem) values (gen_id(gen_bancocaixa,1), 1, ?, ?, ?, ?, 2)"),
                     {caixa, QString::fromLatin1(natureza), tipo, v.toVariant()});
    }
    // Receipt of one instalment in cash with the user's commission percentage.
    void recebe(qint64 titulo, int parcela, const char *percentual)
    {
        Liquidacao l = recebimento({{titulo, parcela}});
        auto &p = l.parcelas[0];
        p.porcComissao = *Taxa::fromBr(QString::fromLatin1(percentual));
        p.comissao = ComissaoParcela(p.pendenteListado, p.porcComissao);
        l.meios = {dinheiro(p.valor)};
        const Desfecho d = GravaLiquidacao(dm(), l);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    }
    int status() { return valor("select cai_status from caixa where cai_codigo = ?", {Caixa}).toInt(); }
    int comissoesLancadas()
    {
        return valor("select count(*) from recpag where rpg_tipo = 0 and rpg_natureza = 5 and cai_codigo = ?", {Caixa})
            .toInt();
    }
    Money debitosComissao()
    {
        return Money::fromVariant(valor("select sum(bcx_valor) from bancocaixa where cai_codigo = ? and bcx_natureza = 'D' "
                                        "and bcx_historico = 'CUSTO DE OPERACAO'",
                                        {Caixa}));
    }
};

TEST_F(CaixaDiario, SaldoDeFechamento)
{
    struct Caso {
        const char *credito, *debito;
        bool fecha;
    };
    const Caso casos[] = {
        {"0,00", "0,00", true}, {"0,01", "0,00", true}, {"0,02", "0,00", false}, {"0,00", "0,01", false}};
    for (bool qualquer : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.credito) + " - " + c.debito + (qualquer ? " aceitando qualquer saldo" : ""));
            exec("delete from baixa");
            exec("delete from bancocaixa");
            exec("delete from rpgctcusto");
            exec("delete from recpag where rpg_tipo = 0");
            exec("update caixa set cai_status = 0");
            if (!mt(c.credito).isZero()) movimento("C", mt(c.credito));
            if (!mt(c.debito).isZero()) movimento("D", mt(c.debito));
            EXPECT_EQ(SaldoPermiteFechamento(LeTotaisCaixa(dm(), Caixa)->saldo()), c.fecha);
            const Desfecho d = FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), qualquer);
            EXPECT_EQ(d.ok(), c.fecha || qualquer) << d.texto.toStdString();
            if (!d.ok()) {
                EXPECT_EQ(d.texto, SaldoNaoPermiteFechar);
            }
            EXPECT_EQ(status(), d.ok() ? 1 : 0);
            EXPECT_EQ(comissoesLancadas(), d.ok() ? 1 : 0);
        }
    }
}

TEST_F(CaixaDiario, FechamentoSemMovimentoLancaComissaoZero)
{
    const Desfecho d = FechaCaixa(dm(), Caixa, QStringLiteral("18:05:33"), false);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, CaixaFechadoComSucesso);
    EXPECT_EQ(comissoesLancadas(), 1);
    EXPECT_EQ(valor("select count(*) from baixa where cai_codigo = ? and bxa_valor = 0", {Caixa}).toInt(), 1);
    EXPECT_EQ(valor("select count(*) from bancocaixa where cai_codigo = ? and bcx_valor = 0", {Caixa}).toInt(), 1);
    EXPECT_EQ(valor("select count(*) from rpgctcusto where ctc_codigo = 7 and rpc_valor = 0").toInt(), 1);
    QSqlQuery q = dm().executa(QStringLiteral("select cai_hrfechamento, cai_dtfechamento, cai_dinheiro, cai_cheque, "
                                              "cai_cartao, cai_debito, cai_comissao, cai_microlog from caixa"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("18:05"));
    EXPECT_EQ(q.value(1).toDate(), Hoje);
    for (int i = 2; i <= 6; ++i) EXPECT_TRUE(Money::fromVariant(q.value(i)).isZero());
    EXPECT_EQ(q.value(7).toString(), UsuarioLog());
    // Closed twice from two screens: the second is refused, nothing booked again.
    EXPECT_EQ(FechaCaixa(dm(), Caixa, QStringLiteral("18:06"), true).texto, CaixaJaFechado);
    EXPECT_EQ(comissoesLancadas(), 1);
}

// An owner with no supplier record leaves the commission's title without a
// person, and so without a person's nature: it is nobody's, not a
// supplier's by its kind.
TEST_F(CaixaDiario, ComissaoDeDonoSemFornecedorNaoTemPessoa)
{
    exec("update colaborador set pes_codigo = null where col_codigo = 3");
    ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), false).ok());
    const QVariantMap t = umaLinha(QStringLiteral("select pes_codigo, pes_natureza from recpag where rpg_tipo = 0"));
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.value(QStringLiteral("PES_CODIGO")).isNull());
    EXPECT_TRUE(t.value(QStringLiteral("PES_NATUREZA")).isNull());
}

// The desk's totals by means, its owner's codes and the commission booked by
// an earlier closing, each read into its own member.
TEST_F(CaixaDiario, TotaisPorMeioEDadosDoDono)
{
    movimento("C", mt("10,00"));
    movimento("C", mt("20,00"), meio::Cheque);
    movimento("C", mt("5,00"), meio::CreditoTransfCheque);
    movimento("C", mt("30,00"), meio::Cartao);
    movimento("D", mt("7,00"));
    movimento("C", mt("100,00"), meio::Dinheiro, 2);  // another desk
    std::optional<TotaisCaixa> t = LeTotaisCaixa(dm(), Caixa);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->caixa, Caixa);
    EXPECT_EQ(t->abertura, Hoje);
    EXPECT_EQ(t->hrAbertura, QStringLiteral("08:00"));
    EXPECT_EQ(t->dono, 3);
    EXPECT_EQ(t->conta, 1);
    EXPECT_EQ(t->planoConta, 50);
    EXPECT_EQ(t->empresa, 1);
    EXPECT_EQ(t->fornecedor, 30);
    EXPECT_EQ(t->dinheiro, mt("10,00"));
    EXPECT_EQ(t->cheque, mt("25,00"));
    EXPECT_EQ(t->cartao, mt("30,00"));
    EXPECT_EQ(t->debito, mt("7,00"));
    EXPECT_EQ(t->total, mt("58,00"));
    EXPECT_EQ(t->comissao, Money{});
    EXPECT_FALSE(t->jaFechado);
    EXPECT_EQ(t->comissaoLancada, Money{});
    EXPECT_FALSE(LeTotaisCaixa(dm(), 99));

    // An earlier closing's commission entry: its debit is commission, not a debit.
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_valor) values (950, 1, 0, 5, 1.25)");
    exec("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
         "values (950, 950, 1, 1, 1.25, current_date)");
    exec("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bxa_codigo, bcx_natureza, bcx_tipo, bcx_valor) "
         "values (gen_id(gen_bancocaixa,1), 1, 1, 950, 'D', 1, 1.25)");
    t = LeTotaisCaixa(dm(), Caixa);
    EXPECT_EQ(t->debito, mt("7,00"));
    EXPECT_EQ(t->total, mt("58,00"));
    EXPECT_TRUE(t->jaFechado);
    EXPECT_EQ(t->comissaoLancada, mt("1,25"));
}

// 45,55 at 5% gives 2,28 of commission, booked as a settled payable with
// its debit; reopening and closing again books only what is new.
TEST_F(CaixaDiario, ComissaoDoFechamentoEDaReabertura)
{
    exec("update recpag set rpg_valor = 45.55 where rpg_codigo = 900 and rpg_parcela = 1");
    recebe(900, 1, "5,00");
    movimento("D", mt("43,27"));  // the cash taken to the bank
    std::optional<TotaisCaixa> t = LeTotaisCaixa(dm(), Caixa);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dinheiro, mt("45,55"));
    EXPECT_EQ(t->recebimentos(), mt("45,55"));
    EXPECT_EQ(t->debito, mt("43,27"));
    EXPECT_EQ(t->comissao, mt("2,28"));
    EXPECT_EQ(t->saldo(), mt("0,00"));
    ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), false).ok());
    EXPECT_EQ(debitosComissao(), mt("2,28"));
    EXPECT_EQ(Money::fromVariant(valor("select cai_comissao from caixa")), mt("2,28"));
    EXPECT_EQ(Money::fromVariant(valor("select rpg_valor from recpag where rpg_tipo = 0 and pes_codigo = 30 "
                                       "and rpg_historico = 'CUSTO DE OPERAÇÃO' and plc_codigo = 50")),
              mt("2,28"));

    // Reopened with nothing new: the balance is still 0,00 and nothing more is booked.
    ASSERT_EQ(CaixaFechadoDoDia(dm(), 3, Hoje), Caixa);
    ASSERT_TRUE(ReabreCaixa(dm(), Caixa, QStringLiteral("Reabertura de caixa")).ok());
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(valor("select count(*) from logsql where log_tela = 'Reabertura de caixa'").toInt(), 1);
    EXPECT_EQ(LeTotaisCaixa(dm(), Caixa)->saldo(), mt("0,00"));
    ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("18:30"), false).ok());
    EXPECT_EQ(comissoesLancadas(), 1);
    EXPECT_EQ(debitosComissao(), mt("2,28"));

    // Reopened and a new receipt of 80,00 at 5%: 4,00 more, and only that.
    ASSERT_TRUE(ReabreCaixa(dm(), Caixa, QStringLiteral("Reabertura de caixa")).ok());
    recebe(901, 1, "5,00");
    movimento("D", mt("76,00"));
    EXPECT_EQ(LeTotaisCaixa(dm(), Caixa)->saldo(), mt("0,00"));
    ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("19:00"), false).ok());
    EXPECT_EQ(comissoesLancadas(), 2);
    EXPECT_EQ(debitosComissao(), mt("6,28"));
    EXPECT_EQ(Money::fromVariant(valor("select cai_comissao from caixa")), mt("6,28"));
}

// 80,00 received at 10 %: the first closing books 8,00 of commission and
// leaves 72,00; reopened, 72,00 taken to the bank and closed again, the desk
// holds 80,00 - 72,00 - 8,00 = 0,00. The first closing's commission debit is
// commission, not one of the debits of the second.
TEST_F(CaixaDiario, ComissaoDeFechamentoAnteriorNaoEDebito)
{
    recebe(901, 1, "10,00");
    auto linha = [&] {
        QSqlQuery q = dm().executa(QStringLiteral("select cai_dinheiro, cai_debito, cai_comissao, cai_saldofechamento "
                                                  "from caixa where cai_codigo = ?"),
                                   {Caixa});
        QStringList r;
        if (q.next())
            for (int i = 0; i < 4; ++i) r << Money::fromVariant(q.value(i)).toBr();
        return r;
    };
    ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), true).ok());
    EXPECT_EQ(linha(), (QStringList{"80,00", "0,00", "8,00", "72,00"}));

    ASSERT_TRUE(ReabreCaixa(dm(), Caixa, QStringLiteral("Reabertura de caixa")).ok());
    std::optional<TotaisCaixa> t = LeTotaisCaixa(dm(), Caixa);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->debito, mt("0,00"));
    EXPECT_EQ(t->comissao, mt("8,00"));
    EXPECT_EQ(t->saldo(), mt("72,00"));
    movimento("D", mt("72,00"));
    t = LeTotaisCaixa(dm(), Caixa);
    EXPECT_EQ(t->recebimentos() - t->debito - t->comissao, t->saldo());
    ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("18:30"), false).ok());
    EXPECT_EQ(linha(), (QStringList{"80,00", "72,00", "8,00", "0,00"}));
    EXPECT_EQ(comissoesLancadas(), 1);
}

// Money received after the closing screen read its totals counts: the
// closing reads them again and refuses the balance it would have hidden.
TEST_F(CaixaDiario, FechamentoLeOsTotaisNaHora)
{
    const TotaisCaixa vistos = *LeTotaisCaixa(dm(), Caixa);
    EXPECT_EQ(vistos.saldo(), Money{});
    auto outra = banco().outraConexao();
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    ASSERT_TRUE(GravaLiquidacao(*outra, l).ok());
    EXPECT_EQ(FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), false).texto, SaldoNaoPermiteFechar);
    EXPECT_EQ(status(), 0);
    ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), true).ok());
    EXPECT_EQ(Money::fromVariant(valor("select cai_dinheiro from caixa")), mt("89,90"));
    // A receipt after the closing finds the desk closed.
    Liquidacao depois = recebimento({{901, 1}});
    depois.meios = {dinheiro(mt("80,00"))};
    EXPECT_EQ(GravaLiquidacao(*outra, depois).texto, CaixaNaoAberto);
}

// A movement another workstation is still writing into the desk holds the
// closing back (it is told the record is in use rather than leaving that
// money out) and is counted once committed; the same in a desk opened before
// desks had slots, where the movement holds the desk row.
TEST_F(CaixaDiario, FechamentoEsperaOLancamentoEmAndamento)
{
    const int espera = firebird::esperaBloqueio();
    firebird::defineEsperaBloqueio(0);
    for (const bool comVagas : {true, false}) {
        SCOPED_TRACE(comVagas ? "com vagas" : "sem vagas");
        exec("update caixa set cai_status = 0, cai_dtfechamento = null");
        exec("delete from bancocaixa");
        if (!comVagas) exec("delete from caixavaga");
        auto outra = banco().outraConexao();
        outra->IniciaTransacao();
        outra->executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, "
                                      "bcx_tipo, bcx_valor) values (gen_id(gen_bancocaixa,1), 1, ?, 'C', 1, 0.01)"),
                       {Caixa});
        EXPECT_EQ(FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), false).texto, ErroBanco::MensagemRegistroEmUso());
        EXPECT_EQ(status(), 0);
        outra->ConfirmaTransacao();
        ASSERT_TRUE(FechaCaixa(dm(), Caixa, QStringLiteral("18:00"), false).ok());
        EXPECT_EQ(Money::fromVariant(valor("select cai_dinheiro from caixa where cai_codigo = ?", {Caixa})), mt("0,01"));
    }
    firebird::defineEsperaBloqueio(espera);
}

TEST_F(CaixaDiario, AberturaDoCaixa)
{
    exec("delete from caixa");
    int codigo = 0;
    Desfecho d = AbreCaixa(dm(), 3, Hoje.addDays(-1), QStringLiteral("08:00:12"), &codigo);
    EXPECT_EQ(d.texto, DataDiferenteServidor);
    EXPECT_EQ(valor("select count(*) from caixa").toInt(), 0);

    // Another workstation of the same user opened it a moment ago.
    auto outra = banco().outraConexao();
    ASSERT_TRUE(AbreCaixa(*outra, 3, Hoje, QStringLiteral("08:00:12"), &codigo).ok());
    EXPECT_GT(codigo, 0);
    EXPECT_EQ(valor("select cai_hrabertura from caixa").toString(), QStringLiteral("08:00"));
    d = AbreCaixa(dm(), 3, Hoje, QStringLiteral("08:00"), &codigo);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(codigo, -1);
    EXPECT_EQ(valor("select count(*) from caixa").toInt(), 1);
    EXPECT_THROW(exec("insert into caixa (cai_codigo, col_codigo, cai_dtabertura) values (99, 3, current_date)"),
                 ErroBanco);
}

TEST_F(CaixaDiario, ReaberturaERetroativo)
{
    // Reopening needs a closed desk of that collaborator and day.
    EXPECT_FALSE(CaixaFechadoDoDia(dm(), 3, Hoje));
    EXPECT_EQ(ReabreCaixa(dm(), Caixa, QStringLiteral("Reabertura de caixa")).texto, SemCaixaFechado);

    // A desk of three days ago still open, closed by another user.
    const QDate antes = Hoje.addDays(-3);
    dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                "values (2, 3, ?, '07:30')"),
                 {antes});
    EXPECT_EQ(DiaDeCaixaAberto(dm(), 3), antes);
    int caixa = 0;
    EXPECT_EQ(CaixaParaFechamentoRetroativo(dm(), 3, antes.addDays(-1), &caixa).texto, SemCaixaUsuarioData);
    ASSERT_TRUE(CaixaParaFechamentoRetroativo(dm(), 3, antes, &caixa).ok());
    EXPECT_EQ(caixa, 2);
    sessao().InfoUsuario.Usr_Codigo = 8;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("GERENTE");
    ASSERT_TRUE(FechaCaixa(dm(), caixa, QStringLiteral("10:00"), false).ok());
    QSqlQuery q = dm().executa(QStringLiteral("select cai_dtfechamento, cai_microlog from caixa where cai_codigo = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), antes);
    EXPECT_EQ(q.value(1).toString(), UsuarioLog());
    EXPECT_EQ(CaixaParaFechamentoRetroativo(dm(), 3, antes, &caixa).texto, CaixaJaFechado);
    // The commission title is the desk owner's, dated on the desk's day.
    EXPECT_EQ(valor("select count(*) from recpag where rpg_tipo = 0 and pes_codigo = 30 and rpg_dtvencimento = ?",
                    {antes})
                  .toInt(),
              1);
}

TEST(ContagemCedulas, SomaQuantidadesVezesValores)
{
    std::array<qint64, 12> q{};
    q[0] = 3;   // 100,00
    q[10] = 7;  // 0,05
    EXPECT_EQ(TotalContagem(q), mt("300,35"));
    EXPECT_EQ(TotalContagem({}), Money{});
    q.fill(1);
    EXPECT_EQ(TotalContagem(q), mt("188,91"));
}

}  // namespace
