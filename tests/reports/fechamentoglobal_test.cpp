// The global closing: the two views against values worked out by hand, the
// three layouts in one document and the row shading that runs on across them;
// a desk's day with a bank return, every report summing settlements against
// the desk.

#include "fixturecaixa.h"

#include "retornocaixa.h"

#include "core/report/layout.h"
#include "finance/caixadiario.h"
#include "finance/estornocaixa.h"
#include "finance/extratoconta.h"
#include "reports/analiseresultado.h"
#include "reports/contacorrente.h"
#include "reports/dashboardcobranca.h"
#include "reports/fechamentoglobal.h"
#include "reports/parcelasvendedor.h"
#include "reports/recebimentos.h"

#include <gtest/gtest.h>


namespace velkor::teste {
namespace {

class FechamentoGlobalTeste : public FixtureCaixa {
protected:
    const QDate inicial{2026, 3, 2}, final{2026, 3, 3};

    void TearDown() override
    {
        sessao().InfoCfg.Cfg_PlcTarBancaria = 0;
        FixtureCaixa::TearDown();
    }
    // Ana's desk of today (103) and fee `titulo` (100,00) of Carla's on the
    // slip account of the returns, the chart account of bank charges (4) in
    // the configuration.
    void caixaDeHojeComBoleto(qint64 titulo)
    {
        plano(4, "2.01.01.0003", "TARIFAS BANCARIAS", "D");
        sessao().InfoCfg.Cfg_PlcTarBancaria = 4;
        CriaContaBoletoDoRetorno(dm());
        executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                               "values (103, ?, ?, '08:00')"),
                {Ana, QDate::currentDate()});
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, plc_codigo, "
                               "pes_codigo, emp_codigo, rpg_historico, rpg_valor, rpg_dtvencimento) "
                               "values (?, 1, 1, 1, 1, 503, 1, 'MENSALIDADE', 100, ?)"),
                {titulo, QDate::currentDate()});
        PoeNoBoleto(dm(), titulo, titulo);
    }
    // The global closing's lines of desk 103 today, "chart account=value", those of 0,00 left out.
    QStringList linhasDoCaixa103()
    {
        const Linhas l = ResultadosCaixasGlobal(dm(), QDate::currentDate(), QDate::currentDate());
        QStringList doCaixa;
        for (int i = 0; i < l.tamanho(); ++i)
            if (l.valor(i, QStringLiteral("CAI_CODIGO")).toInt() == 103 &&
                !Money::fromVariant(l.valor(i, QStringLiteral("VALOR"))).isZero())
                doCaixa << l.valor(i, QStringLiteral("PLC_DESCRICAO")).toString() + u'=' +
                               Money::fromVariant(l.valor(i, QStringLiteral("VALOR"))).toSql();
        return doCaixa;
    }
};

TEST_F(FechamentoGlobalTeste, ResultadosDosCaixasComSinal)
{
    const Linhas l = ResultadosCaixasGlobal(dm(), inicial, final);
    // Ana's receipts of the 2nd (80,00 + 45,50) and the 3rd, her bill, then
    // Bruno's receipt; the reversed one and the 4th are not there.
    EXPECT_EQ(coluna(l, "CAI_COLCODIGO"), (QStringList{"11 ANA", "11 ANA", "11 ANA", "12 BRUNO"}));
    EXPECT_EQ(coluna(l, "PLC_CONTA"),
              (QStringList{"1.01.01.0001", "1.01.01.0001", "2.01.01.0001", "1.01.01.0001"}));
    EXPECT_EQ(valores(l, "VALOR"), (QStringList{"125.50", "60.00", "-30.00", "25.00"}));
    EXPECT_EQ(coluna(l, "PLC_NATUREZA"), (QStringList{"C", "C", "D", "C"}));
}

TEST_F(FechamentoGlobalTeste, ResultadoDoCaixaIgualAoSaldoQueOBancoMantem)
{
    // Desks without transfers: what the closing adds up is the desk's balance.
    for (const int caixa : {101, 201}) {
        const Linhas l = ResultadosCaixasGlobal(dm(), inicial, final);
        Money soma;
        for (int i = 0; i < l.tamanho(); ++i)
            if (l.valor(i, QStringLiteral("CAI_CODIGO")).toInt() == caixa)
                soma += Money::fromVariant(l.valor(i, QStringLiteral("VALOR")));
        EXPECT_EQ(soma, Money::fromVariant(umValor(QStringLiteral("select cai_saldoatual from caixa where cai_codigo = ?"),
                                                   {caixa})))
            << caixa;
    }
}

TEST_F(FechamentoGlobalTeste, DesmembradoNoDiaDaBaixaForaDoPeriodoFicaFora)
{
    // Desk 102 was opened on the 3rd; a second receipt settled there on the 5th is left out.
    titulo(309, 1, 1, "MENSALIDADE 309", "12.00");
    baixa(509, 309, 102, "2026-03-05", "12.00");
    EXPECT_EQ(valores(ResultadosCaixasGlobal(dm(), inicial, final), "VALOR"),
              (QStringList{"125.50", "60.00", "-30.00", "25.00"}));
    EXPECT_EQ(valores(ResultadosCaixasGlobal(dm(), inicial, QDate(2026, 3, 5)), "VALOR"),
              (QStringList{"125.50", "60.00", "12.00", "-30.00", "25.00", "70.00"}));
}

TEST_F(FechamentoGlobalTeste, CaixaAbertoAntesDoPeriodoFicaForaMesmoComBaixaNele)
{
    // A desk of Bruno's opened on the 1st takes a receipt on the 2nd: the
    // settlement is in the period, its desk is not.
    caixa(200, Bruno, "2026-03-01");
    titulo(310, 1, 1, "MENSALIDADE 310", "15.00");
    baixa(510, 310, 200, "2026-03-02", "15.00");
    EXPECT_EQ(valores(ResultadosCaixasGlobal(dm(), inicial, final), "VALOR"),
              (QStringList{"125.50", "60.00", "-30.00", "25.00"}));
    EXPECT_EQ(valores(ResultadosCaixasGlobal(dm(), QDate(2026, 3, 1), final), "VALOR"),
              (QStringList{"125.50", "60.00", "-30.00", "15.00", "25.00"}));
}

// A fee of 50,00 received in part (20,00) at Ana's desk on the 3rd and then
// renegotiated: the 20,00 stays in her desk's result, in the report and in
// the view the database provides.
TEST_F(FechamentoGlobalTeste, RecebidoAntesDaRenegociacaoFicaNoResultadoDoCaixa)
{
    titulo(320, 1, 1, "MENSALIDADE 320", "50.00");
    baixa(520, 320, 102, "2026-03-03", "20.00");
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 321 where rpg_codigo = 320");
    EXPECT_EQ(valores(ResultadosCaixasGlobal(dm(), inicial, final), "VALOR"),
              (QStringList{"125.50", "80.00", "-30.00", "25.00"}));
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select sum(valor) from vw_relglobal where cai_codigo = ?"),
                                         {102})),
              Money::fromInt(80));
}

// Ana's desk of today takes a bank return: title 330 (100,00) paid with
// 2,00 of interest, title 331 (100,00) paid 98,50, short by a tariff the file
// does not tell. Her desk got 200,50; closed, the global closing's desk
// result, its view, the receipts by period and by company, the settled
// result analysis and the dashboard's amount received all show 200,50.
TEST_F(FechamentoGlobalTeste, RetornoComJurosEComTarifaIgualAoCaixa)
{
    const QDate hoje = QDate::currentDate();
    const Money cem = Money::fromInt(100), recebido = *Money::fromBr(u"200,50");
    CriaContaBoletoDoRetorno(dm());
    executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                           "values (103, ?, ?, '08:00')"),
            {Ana, hoje});
    for (const int t : {330, 331}) {
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, plc_codigo, "
                               "pes_codigo, emp_codigo, rpg_historico, rpg_valor, rpg_dtvencimento) "
                               "values (?, 1, 1, 1, 1, 501, 1, 'MENSALIDADE', 100, ?)"),
                {t, hoje});
        PoeNoBoleto(dm(), t, t);
    }
    const QByteArray arquivo =
        ArquivoRetorno341({{330, cem, *Money::fromBr(u"102,00"), *Money::fromBr(u"2,00"), {}},
                           {331, cem, *Money::fromBr(u"98,50"), {}, {}}});
    const Desfecho d = ImportaRetornoNoCaixa(dm(), Ana, ContaAna, arquivo, QStringLiteral("CB161201.RET"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const Desfecho fechou = financeiro::FechaCaixa(dm(), 103, QStringLiteral("18:00"), true);
    ASSERT_TRUE(fechou.ok()) << fechou.texto.toStdString();
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select cai_dinheiro from caixa where cai_codigo = 103"))),
              recebido);
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select cai_saldofechamento from caixa where cai_codigo = 103"))),
              recebido);

    const auto soma = [](const Linhas &l, const char *campo, const char *filtro = nullptr, const QVariant &igual = {}) {
        Money total;
        for (int i = 0; i < l.tamanho(); ++i)
            if (!filtro || l.valor(i, QString::fromLatin1(filtro)) == igual)
                total += Money::fromVariant(l.valor(i, QString::fromLatin1(campo)));
        return total;
    };
    EXPECT_EQ(soma(ResultadosCaixasGlobal(dm(), hoje, hoje), "VALOR", "CAI_CODIGO", 103), recebido)
        << "fechamento global";
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select sum(valor) from vw_relglobal where cai_codigo = 103"))),
              recebido)
        << "visão do fechamento global";
    FiltroRecebimentos r;
    r.inicial = r.final = hoje;
    EXPECT_EQ(soma(RecebimentosPeriodo(dm(), r), "TOTAL", "COL_CODIGO", Ana), recebido) << "recebimentos por período";
    EXPECT_EQ(soma(RecebimentosEmpresa(dm(), hoje, hoje, {}), "TOTAL", "COL_USUARIO", QStringLiteral("ANA")), recebido)
        << "recebimento por empresa";
    FiltroAnalise a;
    a.inicial = a.final = hoje;
    a.tipo = TipoAnalise::Baixados;
    a.movimento = MovimentoAnalise::Baixa;
    EXPECT_EQ(soma(AnaliseGeral(dm(), ModeloAnalise::Sintetico, a), qPrintable(CampoValorGeral(TipoAnalise::Baixados))),
              recebido)
        << "análise de resultados";
    FiltroDashboard f;
    f.ano = hoje.year();
    const ComandoSql c = ComandoRecebidoGlobal(f);
    QSqlQuery q = dm().executa(c.sql, c.valores);
    Money painel;
    while (q.next())
        if (q.value(0).toInt() == Ana && q.value(1).toInt() == hoje.month()) painel += Money::fromVariant(q.value(2));
    EXPECT_EQ(painel, recebido) << "recebido do painel";
}

// Carla's fee 332 (100,00) paid in full through the bank, which credits
// 98,50 and keeps 1,50 as its collection charge. Ana's desk gets the
// member's 100,00 and the office's cost of 1,50 apart, on the bank charges'
// chart account: closed, it holds the bank's 98,50, and so does the global
// closing's desk result, with the charge as a debit of its own. Carla paid
// the slip: she is among the first fees received by her seller and in the
// dashboard's "paid in the month", which leave out a discounted fee.
TEST_F(FechamentoGlobalTeste, TarifaDoBancoECustoNoFechamentoENaoDescontoDoAssociado)
{
    const QDate hoje = QDate::currentDate();
    caixaDeHojeComBoleto(332);
    const QByteArray arquivo = ArquivoRetorno341(
        {{332, Money::fromInt(100), *Money::fromBr(u"98,50"), {}, {}, *Money::fromBr(u"1,50")}});
    const Desfecho d = ImportaRetornoNoCaixa(dm(), Ana, ContaAna, arquivo, QStringLiteral("CB161202.RET"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const Desfecho fechou = financeiro::FechaCaixa(dm(), 103, QStringLiteral("18:00"), true);
    ASSERT_TRUE(fechou.ok()) << fechou.texto.toStdString();
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select cai_dinheiro from caixa where cai_codigo = 103"))),
              Money::fromInt(100));
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select cai_debito from caixa where cai_codigo = 103"))),
              *Money::fromBr(u"1,50"));
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select cai_saldofechamento from caixa where cai_codigo = 103"))),
              *Money::fromBr(u"98,50"));

    EXPECT_EQ(linhasDoCaixa103(), (QStringList{"MENSALIDADES=100.00", "TARIFAS BANCARIAS=-1.50"}));

    EXPECT_TRUE(Money::fromVariant(umValor(QStringLiteral("select rpg_desconto from recpag where rpg_codigo = 332")))
                    .isZero());
    FiltroPrimeirasRecebidas f;
    f.inicial = f.final = hoje;
    const Linhas primeiras = PrimeirasParcelasRecebidas(dm(), f);
    bool carla = false;
    for (int i = 0; i < primeiras.tamanho(); ++i)
        carla = carla || (primeiras.valor(i, QStringLiteral("CODASSOCIADO")).toInt() == 503 &&
                          Money::fromVariant(primeiras.valor(i, QStringLiteral("VLRPAGO"))) == Money::fromInt(100));
    EXPECT_TRUE(carla) << "primeiras parcelas recebidas por vendedor";
    const PagamentosMes p = CarregaPagamentosMes(dm(), hoje.year());
    ASSERT_EQ(p.pgMes.size(), 12);
    EXPECT_EQ(p.pgMes[hoje.month() - 1].valor, Money::fromInt(100)) << "pago no mês do painel";
}

// Carla's slip (100,00) paid through the bank, which credits 98,50 and keeps
// 1,50. Ana imports the return, reverses the receipt at her desk (the charge
// goes with it) and imports a renamed copy of the file: one receipt of
// 100,00 and one charge of 1,50. Closed, every report that reads the charge
// shows it once: the desk's closing (100,00 in, 1,50 out, 98,50 left), the
// global closing (its lines and its view), the settled result analysis
// (100,00 less 1,50) and her account's statement and report of the day.
TEST_F(FechamentoGlobalTeste, RetornoEstornadoELidoDeNovoTemATarifaUmaVez)
{
    const QDate hoje = QDate::currentDate();
    const Money cem = Money::fromInt(100), tarifa = *Money::fromBr(u"1,50"), credito = *Money::fromBr(u"98,50");
    caixaDeHojeComBoleto(333);
    const QByteArray arquivo = ArquivoRetorno341({{333, cem, credito, {}, {}, tarifa}});
    ASSERT_TRUE(ImportaRetornoNoCaixa(dm(), Ana, ContaAna, arquivo, QStringLiteral("CB161203.RET")).ok());
    const qint64 recebimento =
        umValor(QStringLiteral("select m.bcx_codigo from bancocaixa m join baixa b on b.bxa_codigo = m.bxa_codigo "
                               "where b.rpg_codigo = 333 and m.bcx_natureza = 'C'"))
            .toLongLong();
    ASSERT_TRUE(financeiro::EstornaMovimento(dm(), {recebimento, QStringLiteral("Movimentação de caixa"), {}}).ok());
    const Desfecho d = ImportaRetornoNoCaixa(dm(), Ana, ContaAna, arquivo, QStringLiteral("CB161203_COPIA.RET"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const Desfecho fechou = financeiro::FechaCaixa(dm(), 103, QStringLiteral("18:00"), true);
    ASSERT_TRUE(fechou.ok()) << fechou.texto.toStdString();

    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select cai_dinheiro from caixa where cai_codigo = 103"))), cem);
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select cai_debito from caixa where cai_codigo = 103"))), tarifa);
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select cai_saldofechamento from caixa where cai_codigo = 103"))),
              credito);
    EXPECT_EQ(linhasDoCaixa103(), (QStringList{"MENSALIDADES=100.00", "TARIFAS BANCARIAS=-1.50"}))
        << "fechamento global";
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select sum(valor) from vw_relglobal where cai_codigo = 103"))),
              credito)
        << "visão do fechamento global";

    FiltroAnalise a;
    a.inicial = a.final = hoje;
    a.tipo = TipoAnalise::Baixados;
    a.movimento = MovimentoAnalise::Baixa;
    const Linhas analise = AnaliseGeral(dm(), ModeloAnalise::Analitico, a);
    QStringList tarifas;
    Money resultado;
    for (int i = 0; i < analise.tamanho(); ++i) {
        const Money v = Money::fromVariant(analise.valor(i, QStringLiteral("RPG_VLRPAGO")));
        resultado += v;
        if (analise.valor(i, QStringLiteral("PLC_CODIGO")).toInt() == 4) tarifas << v.toSql();
    }
    EXPECT_EQ(tarifas, QStringList{"-1.50"}) << "análise de resultados";
    EXPECT_EQ(resultado, credito) << "análise de resultados";

    financeiro::FiltroExtrato e;
    e.conta = ContaAna;
    e.emissaoIni = e.emissaoFim = hoje;
    QStringList doDia;
    for (const financeiro::LinhaExtrato &x : financeiro::MontaExtrato(dm(), e).linhas)
        if (!x.anterior) doDia << x.natureza + u'=' + x.valor.toSql();
    // The closing's commission, 0,00 on a desk of bank receipts, is a debit of its own.
    EXPECT_EQ(doDia, (QStringList{"C=100.00", "D=1.50", "D=0.00"})) << "extrato da conta";
    FiltroContaCorrente c;
    c.conta = ContaAna;
    c.inicial = c.final = hoje;
    Money movimento;
    const relatorios::ContaCorrente conta = LeContaCorrente(dm(), c);
    for (int i = 0; i < conta.movimentos.tamanho(); ++i)
        movimento += Money::fromVariant(conta.movimentos.valor(i, QStringLiteral("BCX_DEBCRED")));
    EXPECT_EQ(movimento, credito) << "relatório de conta corrente";
}

// The same payment with "Plc. Tarifas Banco" left empty: the charge of 1,50
// is a payable on no chart account. Both result analyses, in every reading,
// count it on the line "SEM PLANO DE CONTAS", signed as a payable, after the
// chart: the day's result is 100,00 - 1,50 = 98,50, as the desk holds it.
TEST_F(FechamentoGlobalTeste, TarifaSemPlanoDeContasNoResultado)
{
    const QDate hoje = QDate::currentDate();
    executa("insert into centrocusto (ctc_codigo, ctc_descricao) values (5, 'SEDE')");
    executa("update empresa set ctc_codigo = 5 where emp_codigo = 1");
    CriaContaBoletoDoRetorno(dm());
    executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                           "values (103, ?, ?, '08:00')"),
            {Ana, hoje});
    executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, plc_codigo, "
                           "pes_codigo, emp_codigo, rpg_historico, rpg_valor, rpg_dtemissao, rpg_dtvencimento) "
                           "values (332, 1, 1, 1, 1, 503, 1, 'MENSALIDADE', 100, ?, ?)"),
            {hoje, hoje});
    executa("insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) values (5, 332, 1, 100)");
    PoeNoBoleto(dm(), 332, 332);
    ASSERT_EQ(sessao().InfoCfg.Cfg_PlcTarBancaria, 0);
    const QByteArray arquivo = ArquivoRetorno341(
        {{332, Money::fromInt(100), *Money::fromBr(u"98,50"), {}, {}, *Money::fromBr(u"1,50")}});
    const Desfecho d = ImportaRetornoNoCaixa(dm(), Ana, ContaAna, arquivo, QStringLiteral("CB161203.RET"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();

    // The global closing's desk result names the charge's line as well.
    const Linhas global = ResultadosCaixasGlobal(dm(), hoje, hoje);
    QStringList doCaixa;
    for (int i = 0; i < global.tamanho(); ++i)
        if (global.valor(i, QStringLiteral("CAI_CODIGO")).toInt() == 103)
            doCaixa << global.valor(i, QStringLiteral("PLC_DESCRICAO")).toString() + u'=' +
                           Money::fromVariant(global.valor(i, QStringLiteral("VALOR"))).toSql();
    EXPECT_EQ(doCaixa, (QStringList{"SEM PLANO DE CONTAS=-1.50", "MENSALIDADES=100.00"}));

    FiltroAnalise f;
    f.inicial = f.final = hoje;
    const auto linhas = [](const Linhas &l, const QString &valor) {
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i)
            r << l.valor(i, QStringLiteral("PLC_CONTA")).toString() + u' ' +
                     l.valor(i, QStringLiteral("PLC_DESCRICAO")).toString() + u'=' +
                     Money::fromVariant(l.valor(i, valor)).toSql();
        return r;
    };
    const QStringList esperado{"1.01.01.0001 MENSALIDADES=100.00", " SEM PLANO DE CONTAS=-1.50"};
    const struct {
        const char *leitura;
        TipoAnalise tipo;
        MovimentoAnalise movimento;
    } casos[] = {
        {"todos pela emissao", TipoAnalise::Todos, MovimentoAnalise::Emissao},
        {"todos pelo vencimento", TipoAnalise::Todos, MovimentoAnalise::Vencimento},
        {"baixados pela baixa", TipoAnalise::Baixados, MovimentoAnalise::Baixa},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.leitura);
        f.tipo = c.tipo;
        f.movimento = c.movimento;
        const Linhas sintetico = AnaliseGeral(dm(), ModeloAnalise::Sintetico, f);
        EXPECT_EQ(linhas(sintetico, CampoValorGeral(c.tipo)), esperado);
        const Linhas analitico = AnaliseGeral(dm(), ModeloAnalise::Analitico, f);
        EXPECT_EQ(linhas(analitico, CampoValorGeral(c.tipo)), esperado);
        EXPECT_EQ(analitico.valor(1, QStringLiteral("PLC_DESCRICAOCTA")).toString(),
                  QStringLiteral("SEM PLANO DE CONTAS"));
        EXPECT_TRUE(analitico.valor(1, QStringLiteral("RPG_HISTORICO"))
                        .toString()
                        .startsWith(QStringLiteral("DESPESA DE COBRANÇA DO BANCO NN:")));
        const Linhas centros = AnaliseCentroCusto(dm(), f);
        EXPECT_EQ(linhas(centros, CampoValorCentroCusto(c.tipo)), esperado);
        EXPECT_EQ(centros.valor(1, QStringLiteral("CTC_DESCRICAO")).toString(), QStringLiteral("SEDE"));
        // Printed: the line and its level-1 heading, and the result.
        const QStringList geral = RelatorioAnaliseGeral(sintetico, ModeloAnalise::Sintetico, c.tipo, false, {})
                                      ->gera()
                                      .paginas.at(0)
                                      .textos();
        EXPECT_EQ(geral.count(QStringLiteral("SEM PLANO DE CONTAS")), 2) << geral.join(u'\n').toStdString();
        EXPECT_TRUE(geral.contains(c.tipo == TipoAnalise::Baixados ? QStringLiteral("Resultado :  98,50")
                                                                   : QStringLiteral("RESULTADO : 98,50")))
            << geral.join(u'\n').toStdString();
        const QStringList porCentro =
            RelatorioAnaliseCentroCusto(centros, c.tipo, {})->gera().paginas.at(0).textos();
        EXPECT_TRUE(porCentro.contains(QStringLiteral("RESULTADO GERAL: 98,50"))) << porCentro.join(u'\n').toStdString();
    }
    // An account range names accounts of the chart: the charge is not in it.
    f.contaInicial = f.contaFinal = 1;
    EXPECT_EQ(linhas(AnaliseGeral(dm(), ModeloAnalise::Sintetico, f), CampoValorGeral(f.tipo)),
              QStringList{"1.01.01.0001 MENSALIDADES=100.00"});
}

TEST_F(FechamentoGlobalTeste, ContasCorrentesComSaldoAnteriorEAtual)
{
    const Linhas l = ContasCorrentesGlobal(dm(), inicial, final);
    EXPECT_EQ(coluna(l, "CTA_DESCRICAO"), (QStringList{"BANCO DO BRASIL", "BANCO DO BRASIL", "CAIXA ECONOMICA"}));
    EXPECT_EQ(valores(l, "VALOR"), (QStringList{"50.00", "-200.00", "100.00"}));
    EXPECT_EQ(valores(l, "SALDOANTERIOR"), (QStringList{"100.00", "100.00", "0.00"}));
    EXPECT_EQ(valores(l, "MOVIMENTO"), (QStringList{"-150.00", "-150.00", "100.00"}));
    // The current balance is the previous one plus the period's movement.
    EXPECT_EQ(valores(l, "SALDOATUAL"), (QStringList{"-50.00", "-50.00", "100.00"}));
    // The desks' own accounts are not in the closing.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from vw_relccglobal where cta_codigo in (?, ?)"),
                      {ContaAna, ContaBruno})
                  .toInt(),
              0);
}

TEST_F(FechamentoGlobalTeste, ContasPagasDoPeriodo)
{
    const Linhas l = ContasPagasGlobal(dm(), inicial, final);
    // The bill paid at Ana's desk is on her own account, outside the closing;
    // the bank's "CUSTO DE OPERAÇÃO" prints its chart account.
    EXPECT_EQ(coluna(l, "RPG_HISTREL"), QStringList{"DESPESAS GERAIS"});
    EXPECT_EQ(valores(l, "BXA_VALOR"), QStringList{"200.00"});
}

// The bank's cost booked with no chart account set ("Plc. Tarifas Banco"
// left empty) is named as the desk result names it, not left blank.
TEST_F(FechamentoGlobalTeste, CustoDeOperacaoSemPlanoDeContasNasContasPagas)
{
    titulo(313, 0, 2, "CUSTO DE OPERAÇÃO", "3.50");
    executa("update recpag set plc_codigo = null where rpg_codigo = 313");
    baixa(513, 313, 0, "2026-03-02", "3.50");
    movimento(1513, Banco, 0, 513, "D", 1, "2026-03-02", "3.50", "TARIFA");
    const Linhas l = ContasPagasGlobal(dm(), inicial, final);
    EXPECT_EQ(coluna(l, "RPG_HISTREL"), (QStringList{"SEM PLANO DE CONTAS", "DESPESAS GERAIS"}));
    EXPECT_EQ(valores(l, "BXA_VALOR"), (QStringList{"3.50", "200.00"}));
}

TEST_F(FechamentoGlobalTeste, ContaPagaUmaVezMesmoComVariosLancamentosNasContasDoFechamento)
{
    // One payment settles two bills (one settlement code) and is split over
    // both accounts of the closing and Ana's desk: each bill is listed once.
    titulo(311, 0, 2, "ENERGIA ABRIL", "70.00");
    titulo(312, 0, 3, "MATERIAL", "40.00");
    baixa(511, 311, 0, "2026-03-02", "70.00");
    baixa(511, 312, 0, "2026-03-02", "40.00");
    movimento(1511, Banco, 0, 511, "D", 1, "2026-03-02", "50.00", "PAGAMENTO");
    movimento(1512, Poupanca, 0, 511, "D", 1, "2026-03-02", "50.00", "PAGAMENTO");
    movimento(1513, ContaAna, 101, 511, "D", 1, "2026-03-02", "10.00", "PAGAMENTO");
    const Linhas l = ContasPagasGlobal(dm(), inicial, final);
    EXPECT_EQ(coluna(l, "RPG_HISTREL"), (QStringList{"MATERIAL", "ENERGIA ABRIL", "DESPESAS GERAIS"}));
    EXPECT_EQ(valores(l, "BXA_VALOR"), (QStringList{"40.00", "70.00", "200.00"}));
}

TEST_F(FechamentoGlobalTeste, TresRelatoriosNumDocumentoComAContagemSeguindo)
{
    FechamentoGlobal g = LeFechamentoGlobal(dm(), inicial, final, QDate(2026, 3, 13));
    const relatorio::Documento d = g.gera();
    ASSERT_EQ(d.paginas.size(), 3u);
    const QString caixa = d.paginas[0].textos().join(u'\n');
    const QString contas = d.paginas[1].textos().join(u'\n');
    const QString pagas = d.paginas[2].textos().join(u'\n');
    for (const char *t : {"PLANO DE ASSISTENCIA FAMILIAR", "FECHAMENTO DO CAIXA FINANCEIRO", "EXTRATO DO CAIXA",
                          "13 DE MARCO DE 2026", "02/03/2026 À 03/03/2026", "CAIXA :", "11 ANA", "TOTAL : 155,50",
                          "TOTAL : 25,00", "CRÉDITO :210,50", "DÉBITO :-30,00", "TOTAL GERAL :180,50", "Pag.: 1 de 3"})
        EXPECT_TRUE(caixa.contains(QString::fromUtf8(t))) << t << "\n" << caixa.toStdString();
    for (const char *t : {"EXTRATO DE CONTAS CORRENTES", "CONTA :", "BANCO DO BRASIL", "SALDO ANTERIOR :", "100,00",
                          "MOVIMENTAÇÃO DO DIA :  ", "-150,00", "SALDO ATUAL :", "-50,00"})
        EXPECT_TRUE(contas.contains(QString::fromUtf8(t))) << t << "\n" << contas.toStdString();
    for (const char *t : {"CONTAS PAGAS DO PERÍODO", "DESPESAS GERAIS", "Valor total de títulos : 200,00"})
        EXPECT_TRUE(pagas.contains(QString::fromUtf8(t))) << t << "\n" << pagas.toStdString();

    // Four desk rows, three account rows and one bill: the shading alternates
    // over all eight, so the first account row (the 5th) is white and the bill
    // (the 8th) shaded.
    auto fundos = [](const relatorio::Pagina &p) {
        QList<QColor> r;
        for (const auto &item : p.itens)
            if (const auto *ret = std::get_if<relatorio::RetanguloPagina>(&item)) r << ret->preenchimento;
        return r;
    };
    const QColor sombra = CorLinhaGlobal(2), branco = CorLinhaGlobal(1);
    EXPECT_NE(sombra, branco);
    EXPECT_EQ(fundos(d.paginas[0]), (QList<QColor>{branco, sombra, branco, sombra}));
    EXPECT_EQ(fundos(d.paginas[1]), (QList<QColor>{branco, sombra, branco}));
    EXPECT_EQ(fundos(d.paginas[2]), (QList<QColor>{sombra}));

    // A second generation starts the count again.
    FechamentoGlobal outra = LeFechamentoGlobal(dm(), inicial, final, QDate(2026, 3, 13));
    EXPECT_EQ(fundos(outra.gera().paginas[0]), (QList<QColor>{branco, sombra, branco, sombra}));
}

TEST_F(FechamentoGlobalTeste, PeriodoVazioDaLayoutsVazios)
{
    FechamentoGlobal g = LeFechamentoGlobal(dm(), QDate(2025, 1, 1), QDate(2025, 1, 2), QDate(2026, 3, 13));
    const relatorio::Documento d = g.gera();
    ASSERT_EQ(d.paginas.size(), 3u);
    EXPECT_TRUE(d.paginas[0].textos().join(u'\n').contains(QStringLiteral("TOTAL GERAL :0,00")));
}

}  // namespace
}  // namespace velkor::teste
