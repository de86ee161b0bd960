// The result analysis: the levels of an account number and the range bounds
// by level, signed sums, the cost centres' shares of a split title, the
// settled reading, the filters and the laid-out groups.

#include "fixtureanalise.h"

#include "finance/financeiro.h"
#include "reports/analiseresultado.h"
#include "reports/fechamentoglobal.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

class AnaliseResultado : public FixtureAnalise {
protected:
    // The amounts of one column, exact, as "-30.00".
    static QStringList valores(const Linhas &l, const char *campo)
    {
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i) r << Money::fromVariant(l.valor(i, QString::fromLatin1(campo))).toSql();
        return r;
    }
    // A funeral's receivable and a bank's charge, both on no account of the
    // chart and of the Sede, issued, due and settled in full at the desk on
    // 13/03/2026 (the title codes are their settlements' too). The day.
    QDate semPlanoNoCaixa(int receber, const char *recebido, int pagar, const char *pago, int caixa)
    {
        const QDate dia(2026, 3, 13);
        lancamento(receber, 1, Funeral, recebido, "2026-03-13", 501, 1, "FUNERAL");
        lancamento(pagar, 0, Energia, pago, "2026-03-13", Fornecedor, 1, "DESPESA DE COBRANCA");
        executa(QStringLiteral("update recpag set plc_codigo = null where rpg_codigo in (?, ?)"), {receber, pagar});
        rateio(receber, Sede, recebido);
        rateio(pagar, Sede, pago);
        baixaDe(receber, receber, "2026-03-13", recebido);
        baixaDe(pagar, pagar, "2026-03-13", pago);
        executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura) values (?, 9, ?)"),
                {caixa, dia});
        executa(QStringLiteral("update baixa set cai_codigo = ? where bxa_codigo in (?, ?)"), {caixa, receber, pagar});
        return dia;
    }
    // "C.Custo account" keys of the cost-centre rows.
    static QStringList centroConta(const Linhas &l)
    {
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i)
            r << l.valor(i, QStringLiteral("CTC_CODIGO")).toString() + u' ' +
                     l.valor(i, QStringLiteral("PLC_CONTA")).toString();
        return r;
    }
};

Money m(const char *v) { return *Money::fromSql(QString::fromLatin1(v)); }

TEST(AnaliseResultadoNiveis, NiveisDoNumeroELimitesDaFaixaPorNivel)
{
    const NiveisConta n = NiveisDaConta(QStringLiteral("1.01.02.0003"));
    EXPECT_EQ(n.nivel1, QStringLiteral("1.  .  .    "));
    EXPECT_EQ(n.nivel2, QStringLiteral("1.01.  .    "));
    EXPECT_EQ(n.nivel3, QStringLiteral("1.01.02.    "));

    const struct {
        const char *conta;
        bool inicial;
        const char *condicao;
        const char *valor;  // nullptr: no bound
    } casos[] = {
        {"1.01.02.0003", true, " and planoconta.plc_conta >= ?", "1.01.02.0003"},
        {"1.01.02.0003", false, " and planoconta.plc_conta <= ?", "1.01.02.0003"},
        // Level 3: the 7th character is set, 8 characters compare.
        {"1.01.02.", true, " and substring(planoconta.plc_conta from 1 for 8) >= ?", "1.01.02."},
        {"1.01.02.    ", false, " and substring(planoconta.plc_conta from 1 for 8) <= ?", "1.01.02."},
        // Level 2: 5 characters; level 1: its digit and dot.
        {"1.01.  .", true, " and substring(planoconta.plc_conta from 1 for 5) >= ?", "1.01."},
        {"1.  .  .    ", false, " and substring(planoconta.plc_conta from 1 for 2) <= ?", "1."},
        {"1.01", true, "", nullptr},
        {"", false, "", nullptr},
    };
    for (const auto &c : casos) {
        const FiltroSql f = LimiteConta(QString::fromLatin1(c.conta), c.inicial);
        EXPECT_EQ(f.condicao, QString::fromLatin1(c.condicao)) << c.conta;
        EXPECT_EQ(f.valores, c.valor ? QVariantList{QString::fromLatin1(c.valor)} : QVariantList()) << c.conta;
    }
}

TEST(AnaliseResultadoNiveis, TituloDoNivelComOuSemAsPosicoesVaziasDaMascara)
{
    TitulosPlano p;
    p.adiciona(QStringLiteral("1.  .  ."), QStringLiteral("RECEITAS"));
    p.adiciona(QStringLiteral("1.01"), QStringLiteral("OPERACIONAIS"));
    p.adiciona(QStringLiteral("1.01.01.    "), QStringLiteral("MENSALIDADES"));
    const NiveisConta n = NiveisDaConta(QStringLiteral("1.01.01.0001"));
    EXPECT_EQ(p.titulo(n.nivel1), QStringLiteral("1.  .  .   RECEITAS"));
    EXPECT_EQ(p.titulo(n.nivel2), QStringLiteral("1.01   OPERACIONAIS"));
    EXPECT_EQ(p.titulo(n.nivel3), QStringLiteral("1.01.01.       MENSALIDADES"));
    EXPECT_EQ(p.titulo(NiveisDaConta(QStringLiteral("2.01.01.0001")).nivel1), QString());
}

TEST(AnaliseResultadoNiveis, RateioSomaOValorAoCentavo)
{
    const struct {
        const char *valor;
        std::vector<Money> pesos;
        std::vector<Money> partes;
    } casos[] = {
        {"100.00", {m("60.00"), m("40.00")}, {m("60.00"), m("40.00")}},
        {"50.00", {m("60.00"), m("40.00")}, {m("30.00"), m("20.00")}},
        {"10.00", {m("33.33"), m("33.33"), m("33.34")}, {m("3.33"), m("3.33"), m("3.34")}},
        {"-0.01", {m("1.00"), m("1.00")}, {m("-0.01"), m("0.00")}},
        // The cent left by the rounding goes to a centre that has a share.
        {"10.00", {m("1.00"), m("1.00"), m("1.00"), m("0.00")}, {m("3.33"), m("3.33"), m("3.34"), m("0.00")}},
        // Shares of nothing split evenly.
        {"9.00", {m("0.00"), m("0.00"), m("0.00")}, {m("3.00"), m("3.00"), m("3.00")}},
    };
    for (const auto &c : casos) EXPECT_EQ(Rateia(m(c.valor), c.pesos), c.partes) << c.valor;
}

TEST_F(AnaliseResultado, ReceitaEDespesaNoMesmoNivelSomamComSinalEmQualquerOrdem)
{
    // The 'C' account before the 'D' one, then after it; and amounts a
    // floating-point sum would not bring back to zero.
    const struct {
        const char *credito, *debito;  // account numbers
        std::vector<const char *> creditos, debitos;
        const char *nivel1;
    } casos[] = {
        {"1.01.01.0009", "1.02.01.0009", {"100.00"}, {"40.00"}, "(=)   60,00"},
        {"1.02.01.0009", "1.01.01.0009", {"100.00"}, {"40.00"}, "(=)   60,00"},
        {"1.01.01.0009", "1.02.01.0009", {"0.10", "0.20"}, {"0.30"}, "(=)   0,00"},
    };
    for (const auto &c : casos) {
        executa("delete from recpag");
        executa("delete from planoconta where plc_codigo in (90, 91)");
        plano(90, c.credito, "RECEITA", "C");
        plano(91, c.debito, "ESTORNO", "D");
        int codigo = 100;
        for (const char *v : c.creditos) lancamento(++codigo, 1, 90, v, "2026-03-02", 501);
        for (const char *v : c.debitos) lancamento(++codigo, 0, 91, v, "2026-03-03", Fornecedor);
        const Linhas l = AnaliseGeral(dm(), ModeloAnalise::Sintetico, filtroMarco());
        ASSERT_EQ(l.tamanho(), 2) << c.credito;
        const auto r = RelatorioAnaliseGeral(l, ModeloAnalise::Sintetico, TipoAnalise::Todos, false, {});
        const QStringList t = r->gera().paginas.at(0).textos();
        EXPECT_EQ(t.count(QString::fromLatin1(c.nivel1)), 1) << c.credito << "\n" << t.join(u'\n').toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("RESULTADO : ") + QString::fromLatin1(c.nivel1).mid(6))) << c.credito;
    }
}

TEST_F(AnaliseResultado, TituloRateadoContaUmaVezEmCadaCentro)
{
    marco();
    const Linhas todos = AnaliseCentroCusto(dm(), filtroMarco());
    // The funeral has no share and stays out; the split title adds 60 and 40, not 100 twice.
    EXPECT_EQ(centroConta(todos), (QStringList{"1 1.01.01.0001", "1 1.01.01.0002", "1 2.01.01.0001", "2 1.01.01.0001",
                                               "2 1.02.01.0001"}));
    EXPECT_EQ(valores(todos, "RPG_VALOR"), (QStringList{"60.00", "50.00", "-25.50", "40.00", "-40.00"}));
    EXPECT_EQ(valores(todos, "RPG_VALORPENDENTE"), (QStringList{"0.00", "50.00", "-25.50", "0.00", "0.00"}));
    EXPECT_EQ(todos.valor(0, QStringLiteral("CTC_DESCRICAO")), QStringLiteral("SEDE"));
    EXPECT_EQ(todos.valor(3, QStringLiteral("AGROUP1")), QStringLiteral("21.  .  .    "));
    EXPECT_EQ(todos.valor(4, QStringLiteral("NV2DESC")), QStringLiteral("1.02.  .   DEDUCOES"));

    // Half of it paid: each centre takes its share of the payment.
    executa("update baixa set bxa_valor = 50 where bxa_codigo = 1");
    const Linhas pagos = AnaliseCentroCusto(dm(), filtroMarco(TipoAnalise::Baixados));
    EXPECT_EQ(centroConta(pagos), (QStringList{"1 1.01.01.0001", "2 1.01.01.0001", "2 1.02.01.0001"}));
    EXPECT_EQ(valores(pagos, "RPG_VALORPAGO"), (QStringList{"30.00", "20.00", "-40.00"}));
    EXPECT_EQ(valores(pagos, "RPG_VALORPENDENTE"), (QStringList{"30.00", "20.00", "0.00"}));

    // The centres add up to the titles in the layout's final sum.
    const auto r = RelatorioAnaliseCentroCusto(todos, TipoAnalise::Todos, {});
    const QStringList t = r->gera().paginas.at(0).textos();
    EXPECT_TRUE(t.contains(QStringLiteral("RESULTADO GERAL: 84,50"))) << t.join(u'\n').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("FILIAL NORTE")));

    // One centre checked: its shares only, not the whole titles.
    FiltroAnalise so = filtroMarco();
    so.centros = QStringLiteral("2");
    EXPECT_EQ(valores(AnaliseCentroCusto(dm(), so), "RPG_VALOR"), (QStringList{"40.00", "-40.00"}));
}

// A member owed three fees of 50,00; a renegotiation absorbed them into two
// instalments of 75,00. He owes 150,00, in every reading of the titles.
TEST_F(AnaliseResultado, RenegociacaoNaoSomaOQueAbsorveu)
{
    for (int codigo : {20, 21, 22}) {
        lancamento(codigo, 1, Mensalidade, "50.00", "2026-03-02", 501);
        rateio(codigo, Sede, "50.00");
    }
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 30 where rpg_codigo in (20, 21, 22)");
    for (int codigo : {30, 31}) {
        lancamento(codigo, 1, Mensalidade, "75.00", "2026-03-10", 501);
        rateio(codigo, Sede, "75.00");
    }
    const auto soma = [](const Linhas &l, const QString &campo) {
        Money t;
        for (int i = 0; i < l.tamanho(); ++i) t += Money::fromVariant(l.valor(i, campo));
        return t.toSql();
    };
    for (const TipoAnalise tipo : {TipoAnalise::Todos, TipoAnalise::Pendentes}) {
        const FiltroAnalise f = filtroMarco(tipo);
        for (const ModeloAnalise modelo : {ModeloAnalise::Sintetico, ModeloAnalise::Analitico})
            EXPECT_EQ(soma(AnaliseGeral(dm(), modelo, f), CampoValorGeral(tipo)), QStringLiteral("150.00"))
                << int(tipo) << ' ' << int(modelo);
        EXPECT_EQ(soma(AnaliseCentroCusto(dm(), f), CampoValorCentroCusto(tipo)), QStringLiteral("150.00"))
            << int(tipo);
    }
    const Linhas l = AnaliseGeral(dm(), ModeloAnalise::Sintetico, filtroMarco());
    const QStringList t =
        RelatorioAnaliseGeral(l, ModeloAnalise::Sintetico, TipoAnalise::Todos, false, {})->gera().paginas.at(0).textos();
    EXPECT_TRUE(t.contains(QStringLiteral("RESULTADO : 150,00"))) << t.join(u'\n').toStdString();
    // What was paid on an absorbed fee before the renegotiation was received all the same.
    baixaDe(40, 20, "2026-03-05", "10.00");
    EXPECT_EQ(soma(AnaliseGeral(dm(), ModeloAnalise::Sintetico, filtroMarco(TipoAnalise::Baixados, MovimentoAnalise::Baixa)),
                   CampoValorGeral(TipoAnalise::Baixados)),
              QStringLiteral("10.00"));
}

// An electricity bill of 100,00 split a third and two thirds between the
// centres, paid 40,00 on 20 March and 60,00 on 10 April: each payment in its
// own month, by cost centre as in the general analysis, and the centres'
// parts of each payment add up to it.
TEST_F(AnaliseResultado, ContaPagaEmPartesEntraNoMesDeCadaPagamento)
{
    lancamento(60, 0, Energia, "100.00", "2026-03-01", Fornecedor);
    rateio(60, Sede, "33.33");
    rateio(60, Filial, "66.67");
    baixaDe(61, 60, "2026-03-20", "40.00");
    baixaDe(62, 60, "2026-04-10", "60.00");
    const auto pagos = [](int mesInicial, int mesFinal) {
        FiltroAnalise f = filtroMarco(TipoAnalise::Baixados, MovimentoAnalise::Baixa);
        f.inicial = QDate(2026, mesInicial, 1);
        f.final = QDate(2026, mesFinal, 1).addMonths(1).addDays(-1);
        return f;
    };
    const struct {
        int de, ate;
        QStringList centros;  // Sede, Filial
        const char *geral;
    } casos[] = {
        {3, 3, {"-13.33", "-26.67"}, "-40.00"},  // 13,332 rounded; the rest to the last centre
        {4, 4, {"-20.00", "-40.00"}, "-60.00"},  // 19,998 rounded
        {3, 4, {"-33.33", "-66.67"}, "-100.00"},
    };
    for (const auto &c : casos) {
        const Linhas cc = AnaliseCentroCusto(dm(), pagos(c.de, c.ate));
        EXPECT_EQ(centroConta(cc), (QStringList{"1 2.01.01.0001", "2 2.01.01.0001"})) << c.de << '-' << c.ate;
        EXPECT_EQ(valores(cc, "RPG_VALORPAGO"), c.centros) << c.de << '-' << c.ate;
        EXPECT_EQ(valores(AnaliseGeral(dm(), ModeloAnalise::Sintetico, pagos(c.de, c.ate)), "RPG_VLRPAGO"),
                  QStringList{QString::fromLatin1(c.geral)})
            << c.de << '-' << c.ate;
    }
    const auto r = RelatorioAnaliseCentroCusto(AnaliseCentroCusto(dm(), pagos(3, 3)), TipoAnalise::Baixados, {});
    const QStringList t = r->gera().paginas.at(0).textos();
    EXPECT_TRUE(t.contains(QStringLiteral("RESULTADO GERAL: -40,00"))) << t.join(u'\n').toStdString();
}

// A fee of 150,00 paid 10,00 on 5 March and then renegotiated into one
// instalment of 140,00: what was received before the renegotiation still
// counts, so the titles add up to the 150,00 billed; only the 140,00 is
// pending, and 10,00 was received.
TEST_F(AnaliseResultado, PagoAntesDaRenegociacaoContinuaContado)
{
    lancamento(50, 1, Mensalidade, "150.00", "2026-03-02", 501);
    rateio(50, Sede, "150.00");
    baixaDe(51, 50, "2026-03-05", "10.00");
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 52 where rpg_codigo = 50");
    lancamento(52, 1, Mensalidade, "140.00", "2026-03-10", 501);
    rateio(52, Sede, "140.00");
    const auto soma = [](const Linhas &l, const QString &campo) {
        Money t;
        for (int i = 0; i < l.tamanho(); ++i) t += Money::fromVariant(l.valor(i, campo));
        return t.toSql();
    };
    const struct {
        TipoAnalise tipo;
        MovimentoAnalise movimento;
        const char *total;
    } casos[] = {
        {TipoAnalise::Todos, MovimentoAnalise::Emissao, "150.00"},
        {TipoAnalise::Pendentes, MovimentoAnalise::Emissao, "140.00"},
        {TipoAnalise::Baixados, MovimentoAnalise::Baixa, "10.00"},
    };
    for (const auto &c : casos) {
        const FiltroAnalise f = filtroMarco(c.tipo, c.movimento);
        for (const ModeloAnalise modelo : {ModeloAnalise::Sintetico, ModeloAnalise::Analitico})
            EXPECT_EQ(soma(AnaliseGeral(dm(), modelo, f), CampoValorGeral(c.tipo)), QLatin1String(c.total))
                << int(c.tipo) << ' ' << int(modelo);
        EXPECT_EQ(soma(AnaliseCentroCusto(dm(), f), CampoValorCentroCusto(c.tipo)), QLatin1String(c.total))
            << int(c.tipo);
    }
    // The analytic model lists the renegotiated fee with what was paid on it.
    const Linhas a = AnaliseGeral(dm(), ModeloAnalise::Analitico, filtroMarco());
    EXPECT_EQ(coluna(a, "RPG_DOCUMENTO"), (QStringList{"DOC50", "DOC52"}));
    EXPECT_EQ(valores(a, "RPG_VALOR"), (QStringList{"10.00", "140.00"}));
}

TEST_F(AnaliseResultado, GruposAninhadosSomamCadaNivel)
{
    marco();
    const Linhas l = AnaliseGeral(dm(), ModeloAnalise::Sintetico, filtroMarco());
    EXPECT_EQ(coluna(l, "PLC_CONTA"),
              (QStringList{"1.01.01.0001", "1.01.01.0002", "1.01.02.0001", "1.02.01.0001", "2.01.01.0001"}));
    EXPECT_EQ(valores(l, "RPG_VALOR"), (QStringList{"100.00", "50.00", "30.00", "-40.00", "-25.50"}));
    EXPECT_EQ(valores(l, "RPG_VALORPAGO"), (QStringList{"100.00", "0.00", "30.00", "-40.00", "0.00"}));
    const auto r = RelatorioAnaliseGeral(l, ModeloAnalise::Sintetico, TipoAnalise::Todos, false, {});
    QStringList t = r->gera().paginas.at(0).textos();
    // From the first level heading on, in reading order.
    t = t.mid(t.indexOf(QStringLiteral("1.  .  .   RECEITAS")));
    const QStringList esperado{
        "1.  .  .   RECEITAS", "1.01.  .   RECEITAS OPERACIONAIS", "1.01.01.   MENSALIDADES",
        "1.01.01.0001", "MENSALIDADE DO PLANO", "100,00", "1.01.01.0002", "TAXA DE ADESAO", "50,00",
        "150,00",  // level 3
        "1.01.02.   SERVICOS", "1.01.02.0001", "FUNERAIS", "30,00", "30,00",
        "(=)   180,00",  // level 2
        "1.02.  .   DEDUCOES", "1.02.01.   DEVOLUCOES", "1.02.01.0001", "DEVOLUCAO DE MENSALIDADE", "-40,00", "-40,00",
        "(=)   -40,00", "(=)   140,00",  // level 1
        "2.  .  .   DESPESAS", "2.01.  .   ADMINISTRATIVAS", "2.01.01.   CONSUMO", "2.01.01.0001", "ENERGIA ELETRICA",
        "-25,50", "-25,50", "(=)   -25,50", "(=)   -25,50", "RESULTADO : 114,50"};
    EXPECT_EQ(t, esperado) << t.join(u'\n').toStdString();
}

TEST_F(AnaliseResultado, LeituraDasBaixasComSinalDoTipoDoTitulo)
{
    marco();
    // A second, partial payment of the refund in April, and a receipt on a 'D' account.
    executa("update baixa set bxa_valor = 15 where bxa_codigo = 4");
    baixaDe(6, 4, "2026-04-02", "25.00");
    lancamento(7, 1, Devolucao, "12.00", "2026-03-25", 501);
    baixaDe(7, 7, "2026-03-26", "12.00");
    const FiltroAnalise baixas = filtroMarco(TipoAnalise::Baixados, MovimentoAnalise::Baixa);
    const Linhas l = AnaliseGeral(dm(), ModeloAnalise::Sintetico, baixas);
    EXPECT_EQ(coluna(l, "PLC_CONTA"), (QStringList{"1.01.01.0001", "1.02.01.0001"}));
    // A receivable adds, a payable subtracts, whatever the account's nature.
    EXPECT_EQ(valores(l, "RPG_VLRPAGO"), (QStringList{"100.00", "-3.00"}));
    EXPECT_EQ(coluna(l, "PLC_CODIGO"), (QStringList{"4", "9"}));

    const Linhas a = AnaliseGeral(dm(), ModeloAnalise::Analitico, baixas);
    EXPECT_EQ(valores(a, "RPG_VLRPAGO"), (QStringList{"100.00", "-15.00", "12.00"}));
    EXPECT_EQ(coluna(a, "PLC_DESCRICAOCTA").at(1), QStringLiteral("1.02.01.0001   DEVOLUCAO DE MENSALIDADE"));
    EXPECT_EQ(a.valor(1, QStringLiteral("RPG_DTBAIXA")).toDate(), QDate(2026, 3, 15));

    const auto r = RelatorioAnaliseGeral(a, ModeloAnalise::Analitico, TipoAnalise::Baixados, false, {});
    EXPECT_TRUE(r->cabecalhoSoNaPrimeiraPagina);
    const QStringList t = r->gera().paginas.at(0).textos();
    for (const char *e : {"Documento", "Emissão", "Valor", "Resultado :  97,00", "(=)   97,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.join(u'\n').toStdString();
}

TEST_F(AnaliseResultado, FiltrosDePeriodoTipoFaixaEEmpresa)
{
    marco();
    const auto com = [](auto muda) {
        FiltroAnalise f = filtroMarco();
        muda(f);
        return f;
    };
    const struct {
        const char *caso;
        FiltroAnalise filtro;
        QStringList contas;
    } casos[] = {
        {"pendentes", filtroMarco(TipoAnalise::Pendentes), {"1.01.01.0002", "2.01.01.0001"}},
        {"baixados no mes pela data da baixa", filtroMarco(TipoAnalise::Todos, MovimentoAnalise::Baixa),
         {"1.01.01.0001", "1.02.01.0001"}},
        {"vencimento ate o dia 6", com([](FiltroAnalise &f) {
             f.movimento = MovimentoAnalise::Vencimento;
             f.final = QDate(2026, 3, 6);
         }),
         {"1.01.01.0001", "1.01.01.0002", "1.01.02.0001"}},
        {"sem datas: toda a historia", com([](FiltroAnalise &f) { f.inicial = f.final = QDate(); }),
         {"1.01.01.0001", "1.01.01.0002", "1.01.02.0001", "1.02.01.0001", "2.01.01.0001"}},
        // A level-2 start takes its whole branch; a level-3 end stops after its accounts.
        {"de 1.01 ate 1.01.01", com([](FiltroAnalise &f) {
             f.contaInicial = 2;
             f.contaFinal = 3;
         }),
         {"1.01.01.0001", "1.01.01.0002"}},
        // A level-1 end keeps its whole branch.
        {"ate 1", com([](FiltroAnalise &f) { f.contaFinal = 1; }),
         {"1.01.01.0001", "1.01.01.0002", "1.01.02.0001", "1.02.01.0001"}},
        {"de 1.01.02.0001", com([](FiltroAnalise &f) { f.contaInicial = Funeral; }),
         {"1.01.02.0001", "1.02.01.0001", "2.01.01.0001"}},
        {"empresa 2 do titulo", com([](FiltroAnalise &f) { f.empresas = QStringLiteral("2"); }), {"1.01.02.0001"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(coluna(AnaliseGeral(dm(), ModeloAnalise::Sintetico, c.filtro), "PLC_CONTA"), c.contas) << c.caso;

    // Dates, account numbers and company codes are bound, the codes as integers.
    const FiltroAnalise f = com([](FiltroAnalise &f) {
        f.contaInicial = 2;
        f.empresas = QStringLiteral("2, 3");
    });
    for (const ModeloAnalise modelo : {ModeloAnalise::Sintetico, ModeloAnalise::Analitico}) {
        const ComandoSql c = ConsultaAnaliseGeral(dm(), modelo, f);
        EXPECT_TRUE(c.sql.contains(QStringLiteral(" and recpag.emp_codigo in (?,?)"))) << c.sql.toStdString();
        for (const char *valor : {"1.01.", "2026", "in (2"})
            EXPECT_FALSE(c.sql.contains(QLatin1String(valor))) << valor;
        EXPECT_EQ(c.valores, (QVariantList{QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("1.01."), 2, 3}));
        EXPECT_EQ(c.valores.back().typeId(), QMetaType::Int);
    }
}

// Titles on no account of the chart (none set, or one since deleted) split
// among the centres: a payable of 80,00 (50,00 Sede, 30,00 Filial) half
// paid in two settlements, a receivable of 20,00 of the Filial. Each centre
// has its lines "SEM PLANO DE CONTAS" after its accounts, the receivables'
// and the payables' apart (never netted), the payable's shares negative,
// and the centres add up to the titles.
TEST_F(AnaliseResultado, SemPlanoDeContasRateadoEntreOsCentros)
{
    marco();
    lancamento(30, 0, 0, "80.00", "2026-03-12", Fornecedor);
    executa("update recpag set plc_codigo = null where rpg_codigo = 30");
    rateio(30, Sede, "50.00");
    rateio(30, Filial, "30.00");
    baixaDe(30, 30, "2026-03-13", "30.00");
    baixaDe(31, 30, "2026-03-14", "10.00");
    lancamento(31, 1, 99, "20.00", "2026-03-12", 501);
    rateio(31, Filial, "20.00");
    const Linhas todos = AnaliseCentroCusto(dm(), filtroMarco());
    EXPECT_EQ(centroConta(todos), (QStringList{"1 1.01.01.0001", "1 1.01.01.0002", "1 2.01.01.0001", "1 ",
                                               "2 1.01.01.0001", "2 1.02.01.0001", "2 ", "2 "}));
    EXPECT_EQ(valores(todos, "RPG_VALOR"),
              (QStringList{"60.00", "50.00", "-25.50", "-50.00", "40.00", "-40.00", "20.00", "-30.00"}));
    for (int i : {3, 6, 7}) EXPECT_EQ(coluna(todos, "PLC_DESCRICAO").at(i), financeiro::SemPlanoDeContas) << i;
    const Linhas pagos = AnaliseCentroCusto(dm(), filtroMarco(TipoAnalise::Baixados));
    EXPECT_EQ(centroConta(pagos), (QStringList{"1 1.01.01.0001", "1 ", "2 1.01.01.0001", "2 1.02.01.0001", "2 "}));
    EXPECT_EQ(valores(pagos, "RPG_VALORPAGO"), (QStringList{"60.00", "-25.00", "40.00", "-40.00", "-15.00"}));
    const QStringList t = texto(RelatorioAnaliseCentroCusto(todos, TipoAnalise::Todos, {})->gera()).split(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("RESULTADO GERAL: 24,50"))) << t.join(u'\n').toStdString();
    const Linhas geral = AnaliseGeral(dm(), ModeloAnalise::Sintetico, filtroMarco());
    EXPECT_EQ(coluna(geral, "PLC_DESCRICAO").mid(geral.tamanho() - 2),
              (QStringList{financeiro::SemPlanoDeContas, financeiro::SemPlanoDeContas}));
    EXPECT_EQ(valores(geral, "RPG_VALOR").mid(geral.tamanho() - 2), (QStringList{"20.00", "-80.00"}));
}

// With "Plc. Funeral" and "Plc. Tarifas Banco" both empty, a funeral's
// instalment of 320,00 received at a desk and a bank's charge of 1,50 on the
// same day are both on no account of the chart: every reading shows each on
// its own "SEM PLANO DE CONTAS" line, the receivable's then the payable's,
// never one line of 318,50.
TEST_F(AnaliseResultado, SemPlanoDeContasNaoCompensaFuneralComTarifa)
{
    const QDate dia = semPlanoNoCaixa(40, "320.00", 41, "1.50", 50);

    const auto semPlano = [](const Linhas &l, const QString &valor) {
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i)
            if (l.valor(i, QStringLiteral("PLC_DESCRICAO")).toString() == financeiro::SemPlanoDeContas)
                r << l.valor(i, QStringLiteral("PLC_CONTA")).toString() + QStringLiteral("SEM PLANO=") +
                         Money::fromVariant(l.valor(i, valor)).toSql();
        return r;
    };
    const QStringList esperado{"SEM PLANO=320.00", "SEM PLANO=-1.50"};
    FiltroAnalise f;
    f.inicial = f.final = dia;
    for (TipoAnalise tipo : {TipoAnalise::Todos, TipoAnalise::Baixados}) {
        SCOPED_TRACE(int(tipo));
        f.tipo = tipo;
        f.movimento = tipo == TipoAnalise::Baixados ? MovimentoAnalise::Baixa : MovimentoAnalise::Emissao;
        const Linhas sintetico = AnaliseGeral(dm(), ModeloAnalise::Sintetico, f);
        EXPECT_EQ(semPlano(sintetico, CampoValorGeral(tipo)), esperado);
        EXPECT_EQ(semPlano(AnaliseCentroCusto(dm(), f), CampoValorCentroCusto(tipo)), esperado);
        // Printed: each line under its own heading, and the result of both.
        const QStringList impresso =
            RelatorioAnaliseGeral(sintetico, ModeloAnalise::Sintetico, tipo, false, {})->gera().paginas.at(0).textos();
        EXPECT_EQ(impresso.count(financeiro::SemPlanoDeContas), 4) << impresso.join(u'\n').toStdString();
        for (const char *v : {"320,00", "-1,50"})
            EXPECT_TRUE(impresso.contains(QString::fromLatin1(v))) << v << impresso.join(u'\n').toStdString();
    }
    // The global closing's desk result.
    EXPECT_EQ(semPlano(ResultadosCaixasGlobal(dm(), dia, dia), QStringLiteral("VALOR")), esperado);
}

// A receivable of 525,00 and a payable of 3,90, both on no account of the
// chart, received and paid at a desk on the same day: in every printout each
// makes its own group with its own subtotals (525,00 and -3,90), and 521,10
// is only the result of both.
TEST_F(AnaliseResultado, SemPlanoDeContasAReceberEAPagarCadaUmComSeuSubtotal)
{
    const QDate dia = semPlanoNoCaixa(60, "525.00", 61, "3.90", 60);
    FiltroAnalise f;
    f.inicial = f.final = dia;
    const QString sem = financeiro::SemPlanoDeContas;
    const auto doPrimeiro = [&](const QStringList &t) { return t.mid(t.indexOf(sem)); };
    for (TipoAnalise tipo : {TipoAnalise::Todos, TipoAnalise::Baixados}) {
        SCOPED_TRACE(int(tipo));
        f.tipo = tipo;
        f.movimento = tipo == TipoAnalise::Baixados ? MovimentoAnalise::Baixa : MovimentoAnalise::Emissao;
        const QString resultado = tipo == TipoAnalise::Baixados ? QStringLiteral("Resultado :  521,10")
                                                                : QStringLiteral("RESULTADO : 521,10");
        // Synthetic: the level heading, the line, the sums of levels 3, 2 and 1.
        const QStringList sintetico = doPrimeiro(
            texto(RelatorioAnaliseGeral(AnaliseGeral(dm(), ModeloAnalise::Sintetico, f), ModeloAnalise::Sintetico,
                                        tipo, false, {})
                      ->gera())
                .split(u'\n'));
        EXPECT_EQ(sintetico, (QStringList{sem, sem, "525,00", "525,00", "(=)   525,00", "(=)   525,00", sem, sem,
                                          "-3,90", "-3,90", "(=)   -3,90", "(=)   -3,90", resultado}))
            << sintetico.join(u'\n').toStdString();
        // Analytic: each its group of instalments with its own sum.
        const QStringList analitico =
            texto(RelatorioAnaliseGeral(AnaliseGeral(dm(), ModeloAnalise::Analitico, f), ModeloAnalise::Analitico,
                                        tipo, false, {})
                      ->gera())
                .split(u'\n');
        EXPECT_EQ(analitico.count(sem), 4) << analitico.join(u'\n').toStdString();
        for (const char *soma : {"525,00", "-3,90", "(=)   525,00", "(=)   -3,90"})
            EXPECT_TRUE(analitico.contains(QString::fromLatin1(soma))) << soma << analitico.join(u'\n').toStdString();
        EXPECT_EQ(analitico.filter(QStringLiteral("521,10")),
                  QStringList{tipo == TipoAnalise::Baixados ? resultado : QStringLiteral("RESULTADO :  521,10")})
            << analitico.join(u'\n').toStdString();
        // By cost centre, inside the centre.
        const QStringList centro = doPrimeiro(
            texto(RelatorioAnaliseCentroCusto(AnaliseCentroCusto(dm(), f), tipo, {})->gera()).split(u'\n'));
        EXPECT_EQ(centro, (QStringList{sem, sem, "525,00", "525,00", "(=)   525,00", "(=)   525,00", sem, sem, "-3,90",
                                       "-3,90", "(=)   -3,90", "(=)   -3,90", "RESULTADO GERAL: 521,10"}))
            << centro.join(u'\n').toStdString();
    }
    // The global closing's desk result: a line each, the desk's total of both.
    const QStringList caixa =
        texto(RelatorioFechamentoGlobal(ResultadosCaixasGlobal(dm(), dia, dia), {}, {}, dia, dia, dia).gera())
            .split(u'\n');
    EXPECT_EQ(caixa.count(sem), 2) << caixa.join(u'\n').toStdString();
    for (const char *v : {"525,00", "-3,90", "TOTAL : 521,10"})
        EXPECT_TRUE(caixa.contains(QString::fromLatin1(v))) << v << caixa.join(u'\n').toStdString();
}

TEST_F(AnaliseResultado, AnaliticoComPessoaHistoricoEPaisagem)
{
    marco();
    const Linhas l = AnaliseGeral(dm(), ModeloAnalise::Analitico, filtroMarco());
    EXPECT_EQ(coluna(l, "PES_RAZAO"), (QStringList{"ANA LIMA", "BETO SOUZA", "CARLA DIAS", "COMPANHIA DE LUZ S.A.",
                                                   "PESSOA NÃO ENCONTRADA"}));
    // An empty history shows the account's description.
    EXPECT_EQ(coluna(l, "RPG_HISTORICO"), (QStringList{"MENSALIDADE MARCO", "TAXA DE ADESAO", "FUNERAIS", "DEVOLUCAO",
                                                       "ENERGIA ELETRICA"}));
    EXPECT_EQ(valores(l, "RPG_VALOR"), (QStringList{"100.00", "50.00", "30.00", "-40.00", "-25.50"}));

    for (const bool historico : {false, true}) {
        const auto r = RelatorioAnaliseGeral(l, ModeloAnalise::Analitico, TipoAnalise::Todos, historico,
                                             {QStringLiteral("1.  .  . - RECEITAS"), {}, {}, {}, {}, {}});
        const relatorio::Documento d = r->gera();
        ASSERT_GE(d.quantidadePaginas(), 1);
        EXPECT_EQ(d.paginas[0].tamanho, QSizeF(297, 210));
        const QStringList t = texto(d).split(u'\n');
        for (const char *e : {"P.Contas Incial :", "1.  .  . - RECEITAS", "DOCUMENTO", "VENCIMENTO", "DOC1",
                              "1.01.01.0001   MENSALIDADE DO PLANO", "02/03/2026", "RESULTADO :  114,50"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.join(u'\n').toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("MENSALIDADE MARCO")), historico);
    }
}

TEST_F(AnaliseResultado, PlanilhaComAsColunasVisiveisDoModelo)
{
    marco();
    const Linhas l = AnaliseGeral(dm(), ModeloAnalise::Sintetico, filtroMarco());
    const TabelaExportacao t = PlanilhaAnaliseGeral(l, ModeloAnalise::Sintetico, TipoAnalise::Todos);
    EXPECT_EQ(t.rotulos, (QStringList{"NIVEL1", "NIVEL2", "NIVEL3", "NV1DESC", "NV2DESC", "NV3DESC", "PLC_CONTA",
                                      "PLC_DESCRICAO", "RPG_VALOR"}));
    ASSERT_EQ(t.linhas.size(), 5);
    EXPECT_EQ(t.linhas[3].at(5).toString(), QStringLiteral("1.02.01.   DEVOLUCOES"));
    EXPECT_EQ(Money::fromVariant(t.linhas[3].at(8)), m("-40.00"));
}

}  // namespace
}  // namespace velkor::teste
