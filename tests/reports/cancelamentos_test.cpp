// The cancellation reports: the arithmetic of the analysis, the paid-fee
// buckets per collector and the reason × month matrix.

#include "fixturecancelamentos.h"
#include "momentoservidor.h"

#include "core/report/layout.h"
#include "planilhateste.h"
#include "reports/analisecancelamentos.h"
#include "reports/cancelamentosperiodo.h"
#include "reports/percentuaiscancelamento.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

TEST(PercentuaisCancelamento, AVEAHComDuasCasasArredondadas)
{
    const struct {
        int anterior, atual, total;
        const char *av, *ah;
    } casos[] = {
        {0, 4, 4, "100,00", "400,00"},  // from a month of none: the count × 100
        {4, 2, 8, "25,00", "-50,00"},
        {0, 0, 0, "0,00", "0,00"},      // a month of no cancellations at all
        {3, 1, 3, "33,33", "-66,67"},
        {800, 1, 800, "0,13", "-99,88"},   // half a cent of a percent goes up
        {800, 799, 1600, "49,94", "-0,13"},  // and down, away from zero
        {1, 2000, 2000, "100,00", "199.900,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.anterior << " -> " << c.atual << " of " << c.total);
        EXPECT_EQ(TextoPercentual(PercentualAV(c.atual, c.total)), QString::fromLatin1(c.av));
        EXPECT_EQ(TextoPercentual(PercentualAH(c.anterior, c.atual)), QString::fromLatin1(c.ah));
    }
}

TEST(PercentuaisCancelamento, MesesDoPeriodoSaoOsDoCalendario)
{
    const struct {
        QDate inicio, fim;
        QStringList meses;
    } casos[] = {
        {QDate(2023, 11, 1), QDate(2024, 2, 1), {"nov/23", "dez/23", "jan/24", "fev/24"}},
        {QDate(2024, 2, 15), QDate(2024, 2, 3), {"fev/24"}},  // the days do not matter
        {QDate(2023, 1, 1), QDate(2023, 12, 1),
         {"jan/23", "fev/23", "mar/23", "abr/23", "mai/23", "jun/23", "jul/23", "ago/23", "set/23", "out/23",
          "nov/23", "dez/23"}},
        {QDate(2009, 2, 1), QDate(2009, 3, 1), {"fev/09", "mar/09"}},
        // 62 days: no third month after the period.
        {QDate(2024, 7, 1), QDate(2024, 8, 1), {"jul/24", "ago/24"}},
        {QDate(2023, 3, 1), QDate(2024, 1, 1),
         {"mar/23", "abr/23", "mai/23", "jun/23", "jul/23", "ago/23", "set/23", "out/23", "nov/23", "dez/23",
          "jan/24"}},
        {QDate(2024, 3, 1), QDate(2024, 2, 1), {}},  // the end before the start
    };
    for (const auto &c : casos) {
        QStringList meses;
        for (const QDate &m : MesesDoPeriodo(c.inicio, c.fim)) meses << CabecalhoMes(m);
        EXPECT_EQ(meses, c.meses) << c.inicio.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(Cancelamentos, BaldesDasMensalidadesPagasPorCobrador)
{
    cancelado(601, 9, 8, 1, 0, "2024-01-10", 0);
    cancelado(602, 9, 8, 1, 0, "2024-01-15", 1);
    cancelado(603, 9, 6, 2, 0, "2024-01-20", 12);
    cancelado(604, 9, 5, 2, 0, "2024-01-31", 13);
    cancelado(605, 9, 6, 1, 1, "2024-01-05", 2);  // not active: in Qtde, in no bucket
    cancelado(606, 7, 8, 2, 0, "2024-01-01", 0);
    cancelado(607, 9, 8, 1, 0, "2024-02-01", 3);  // after the period
    // A fee paid by a membership fee title does not count.
    titulo(60150, 601, 3, "2023-01-10", 50, 0);

    FiltroCancelamentosPeriodo f{QDate(2024, 1, 1), QDate(2024, 1, 31), {}};
    const Linhas c = CancelamentosPorCobrador(dm(), f);
    EXPECT_EQ(c.campos, QStringList({"COBRADOR", "QTDE", "PG0", "PG1", "PG2", "PG3", "PG4", "PG5", "PG6", "PG7",
                                     "PG8", "PG9", "PG10", "PG11", "PG12", "PGMAIOR12"}));
    EXPECT_EQ(coluna(c, "COBRADOR"), QStringList({"BRUNO COBRADOR", "CARLOS COBRADOR"}));
    //                         Qtde 0  1  2  3  4  5  6  7  8  9 10 11 12 >12
    EXPECT_EQ(linha(c, 0), QList<int>({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(linha(c, 1), QList<int>({5, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));

    const Linhas cidades = CancelamentosPorCidade(dm(), f);
    EXPECT_EQ(coluna(cidades, "CIDADE"), QStringList({"MARINGA", "SARANDI"}));
    EXPECT_EQ(coluna(cidades, "TOTAL"), QStringList({"3", "3"}));
    // The seller of company 3 is left out: the sellers add up to less.
    const Linhas vendedores = CancelamentosPorVendedor(dm(), f);
    EXPECT_EQ(coluna(vendedores, "VENDEDOR"), QStringList({"SAULO VENDEDOR", "VERA VENDEDORA"}));
    EXPECT_EQ(coluna(vendedores, "TOTAL"), QStringList({"2", "3"}));

    // Company 2 is the company of collector 7 only.
    f.empresas = QStringLiteral("2");
    EXPECT_EQ(coluna(CancelamentosPorCobrador(dm(), f), "COBRADOR"), QStringList({"BRUNO COBRADOR"}));
    EXPECT_EQ(coluna(CancelamentosPorCidade(dm(), f), "CIDADE"), QStringList({"SARANDI"}));
    EXPECT_TRUE(CancelamentosPorVendedor(dm(), f).vazio());
}

TEST_F(Cancelamentos, RelatorioPorCobradorComTotaisECidadesEVendedores)
{
    cancelado(601, 9, 8, 1, 0, "2024-01-10", 0);
    cancelado(604, 9, 5, 2, 0, "2024-01-31", 13);
    cancelado(606, 7, 8, 2, 0, "2024-01-01", 0);
    const FiltroCancelamentosPeriodo f{QDate(2024, 1, 1), QDate(2024, 1, 31), {}};
    const auto r = RelatorioCancelamentosPeriodo(CancelamentosPorCobrador(dm(), f), CancelamentosPorCidade(dm(), f),
                                                 CancelamentosPorVendedor(dm(), f),
                                                 QStringLiteral("01/01/2024 ATÉ 31/01/2024"), QStringLiteral("TODAS"));
    QStringList t;
    for (const auto &p : r->gera().paginas) t << p.textos();
    const QString texto = t.join(u'\n');
    for (const char *esperado : {"01/01/2024 ATÉ 31/01/2024", "TODAS", "Cobrador", "Pagou 0", "Pagou 12", "Pg > 12",
                                 "BRUNO COBRADOR", "CARLOS COBRADOR", "Listagem de cidades", "MARINGA", "Total  : 3",
                                 "Listagem de vendedor", "VERA VENDEDORA", "Total : 2", "* Essa listagem pode dar"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("OTTO VENDEDOR")));
}

// November 2023 to February 2024: January without cancellations at all.
TEST_F(Cancelamentos, MatrizDeMotivosPorMes)
{
    cancelado(701, 9, 8, 1, 0, "2023-11-01", 0, 1);
    cancelado(702, 9, 8, 1, 0, "2023-11-30", 0, 2);
    cancelado(703, 9, 8, 1, 0, "2023-12-05", 0, 2);
    for (int i = 0; i < 4; ++i) cancelado(710 + i, 9, 8, 1, 0, "2024-02-29", 0, 1);
    cancelado(720, 9, 8, 1, 0, "2024-03-01", 0, 1);     // after the period
    cancelado(721, 9, 8, 1, 0, "2023-10-31", 0, 1);     // before it
    cancelado(722, 9, 0, 1, 0, "2023-11-10", 0, 1);     // no seller: not counted
    cancelado(723, 9, 8, 1, 0, "2023-11-10", 0, 3, 3);  // company 3, not the user's

    FiltroAnaliseCancelamentos f;
    f.inicio = QDate(2023, 11, 1);
    f.fim = QDate(2024, 2, 1);
    const AnaliseCancelamentos a = AnalisaCancelamentos(dm(), f);
    const auto colunas = ColunasAnalise(a, true, true);
    QStringList titulos, visiveis;
    for (const auto &c : colunas) (c.visivel() ? visiveis : titulos) << c.titulo;
    EXPECT_EQ(visiveis, QStringList({"Descrição", "nov/23", "AV(%)", "dez/23", "AV(%)", "AH(%)", "jan/24", "AV(%)",
                                     "AH(%)", "fev/24", "AV(%)", "AH(%)"}));
    EXPECT_EQ(titulos, QStringList({"Código", "AH(%)"}));  // the first month's AH is hidden

    QStringList matriz;
    for (int m = 0; m < a.motivos.size(); ++m) {
        QStringList l;
        for (const auto &c : colunas) l << TextoAnalise(a, m, c);
        matriz << l.join(u'|');
    }
    QStringList total;
    for (const auto &c : colunas) total << TextoTotalAnalise(a, c);
    matriz << total.join(u'|');
    EXPECT_EQ(matriz, QStringList({
                          "2|FINANCEIRO|1|50,00|100,00|1|100,00|0,00|0|0,00|-100,00|0|0,00|0,00",
                          "3|INSATISFACAO|0|0,00|0,00|0|0,00|0,00|0|0,00|0,00|0|0,00|0,00",
                          "1|MUDANCA|1|50,00|100,00|0|0,00|-100,00|0|0,00|0,00|4|100,00|400,00",
                          "0|TOTAL DE CANCELAMENTOS|2|||1|||0|||4||",
                      }));

    // Without AV the shares are still there, their columns hidden.
    for (const auto &c : ColunasAnalise(a, false, true))
        if (c.tipo == TipoColunaAnalise::AV) {
            EXPECT_FALSE(c.visivel());
        }

    // The collector, the seller and the seller's team narrow it.
    f.vendedor = 6;
    EXPECT_EQ(AnalisaCancelamentos(dm(), f).total(0), 0);
    f.vendedor = 8;
    f.cobrador = 7;
    EXPECT_EQ(AnalisaCancelamentos(dm(), f).total(3), 0);
    f.cobrador = 9;
    f.equipes = QStringLiteral("1");
    EXPECT_EQ(AnalisaCancelamentos(dm(), f).total(3), 4);
    f.equipes = QStringLiteral("2");
    EXPECT_EQ(AnalisaCancelamentos(dm(), f).total(3), 0);
    f.equipes.clear();
    f.empresas = QStringLiteral("3");  // not the user's, but checked
    EXPECT_EQ(AnalisaCancelamentos(dm(), f).total(0), 1);
}

// July and August 2024: September's cancellations are after the period; the
// pie has a slice per month with the month's total.
TEST_F(Cancelamentos, PeriodoDeDoisMesesEPizzaDosMeses)
{
    cancelado(730, 9, 8, 1, 0, "2024-07-31", 0, 1);
    cancelado(731, 9, 8, 1, 0, "2024-08-01", 0, 2);
    cancelado(732, 9, 8, 1, 0, "2024-08-31", 0, 3);
    cancelado(733, 9, 8, 1, 0, "2024-09-01", 0, 1);
    cancelado(734, 9, 8, 1, 0, "2024-09-02", 0, 2);
    FiltroAnaliseCancelamentos f;
    f.inicio = QDate(2024, 7, 1);
    f.fim = QDate(2024, 8, 1);
    const AnaliseCancelamentos a = AnalisaCancelamentos(dm(), f);
    QStringList fatias;
    for (const FatiaAnalise &fatia : FatiasAnalise(a)) fatias << fatia.rotulo + u'=' + QString::number(fatia.valor);
    EXPECT_EQ(fatias, QStringList({"jul/24=1", "ago/24=2"}));
    int total = 0;
    for (int m = 0; m < a.motivos.size(); ++m) total += a.totalDoMotivo(m);
    EXPECT_EQ(total, 3);
}

TEST_F(Cancelamentos, PlanilhaDaMatrizRelida)
{
    cancelado(701, 9, 8, 1, 0, "2023-11-01", 0, 1);
    cancelado(702, 9, 8, 1, 0, "2023-12-30", 0, 2);
    cancelado(703, 9, 8, 1, 0, "2023-12-05", 0, 2);
    FiltroAnaliseCancelamentos f;
    f.inicio = QDate(2023, 11, 1);
    f.fim = QDate(2023, 12, 1);
    const AnaliseCancelamentos a = AnalisaCancelamentos(dm(), f);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("c.xlsx"));
    GravaPlanilha(arquivo, QStringLiteral("Cancelamentos por período"), TabelaAnalise(a, ColunasAnalise(a, true, false)));
    const QString textos = QString::fromUtf8(parteXlsx(arquivo, "xl/sharedStrings.xml"));
    for (const char *t : {"Descrição", "nov/23", "AV(%)", "dez/23", "FINANCEIRO", "INSATISFACAO", "MUDANCA"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(textos.contains(QStringLiteral("AH(%)")));
    EXPECT_FALSE(textos.contains(QStringLiteral("TOTAL DE CANCELAMENTOS")));
    // FINANCEIRO: nov 0 (0 %), dez 2 (100 %); MUDANCA: nov 1 (100 %), dez 0.
    const QString folha = QString::fromUtf8(parteXlsx(arquivo, "xl/worksheets/sheet1.xml"));
    const QString linha2 = folha.section(QStringLiteral("<row r=\"2\""), 1).section(QStringLiteral("</row>"), 0, 0);
    EXPECT_TRUE(linha2.contains(QStringLiteral("<v>0</v>")) && linha2.contains(QStringLiteral("<v>2</v>")) &&
                linha2.contains(QStringLiteral("<v>100</v>")))
        << linha2.toStdString();
    const QString linha4 = folha.section(QStringLiteral("<row r=\"4\""), 1).section(QStringLiteral("</row>"), 0, 0);
    EXPECT_TRUE(linha4.contains(QStringLiteral("<v>1</v>")) && linha4.contains(QStringLiteral("<v>100</v>")))
        << linha4.toStdString();
}


// Against a server of the test's own, another workstation at work.
class CancelamentosNoServidor : public Cancelamentos {
protected:
    void SetUp() override
    {
        Cancelamentos::SetUp();
        QString erro;
        if (!momento.muda(dm(), banco().caminho(), &erro)) GTEST_SKIP() << qPrintable(erro);
    }
    MomentoNoServidor momento;
};

// The analysis reads its reasons and their counts at one moment: another
// workstation that files a cancellation under a reason new to the list,
// between the two, leaves the month's total at the cancellations of the
// moment read (never one short, counted under a reason the list lacks).
TEST_F(CancelamentosNoServidor, MotivosEContagensDoMesmoMomento)
{
    cancelado(701, 9, 8, 1, 0, "2023-11-01", 0, 1);
    cancelado(702, 9, 8, 1, 0, "2023-11-20", 0, 2);
    FiltroAnaliseCancelamentos f;
    f.inicio = f.fim = QDate(2023, 11, 1);
    const auto resumo = [](const AnaliseCancelamentos &a) {
        QStringList r;
        for (int m = 0; m < a.motivos.size(); ++m)
            r << a.motivos[m].descricao + u'=' + QString::number(a.motivos[m].quantidades.value(0));
        return r << QStringLiteral("TOTAL=") + QString::number(a.total(0));
    };
    AnaliseCancelamentos lida;
    ASSERT_TRUE(momento.gravaDuranteLeitura(
        1,
        [](TDm &o) {
            o.executa(QStringLiteral("insert into motivocancelamento (mco_codigo, mco_descricao) values (4, 'ABANDONO')"));
            o.executa(QStringLiteral("update pessoa set mco_codigo = 4 where pes_codigo = 701"));
        },
        [&] { lida = AnalisaCancelamentos(dm(), f); }))
        << "the reasons and their counts were not read at one moment";
    EXPECT_EQ(resumo(lida), QStringList({"FINANCEIRO=1", "INSATISFACAO=0", "MUDANCA=1", "TOTAL=2"}));
    EXPECT_EQ(resumo(AnalisaCancelamentos(dm(), f)),
              QStringList({"ABANDONO=1", "FINANCEIRO=1", "INSATISFACAO=0", "MUDANCA=0", "TOTAL=2"}));
}

}  // namespace
}  // namespace velkor::teste
