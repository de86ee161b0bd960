// Overdue by period, hand-over to collection and the collection goal.

#include "fixturerelatorios.h"
#include "planilhateste.h"

#include "core/network/exportacao.h"
#include "core/report/layout.h"
#include "reports/atrasos.h"

#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Checks three readings of unpaid fees: the overdue list by period, the hand-over to collection
// and the goal per collector, each as rows and as printed text. SetUp stores titles that are paid,
// open, of another nature or due after the base date, and each test then adds or alters a few to
// move one rule. The readings differ on purpose: the overdue list leaves cancelled members out,
// while the hand-over lists them and has no base date. Printed reports are compared as one text,
// with the pages joined by line breaks.
QString paginasAtrasos(const relatorio::Documento &d)
{
    QStringList t;
    for (const auto &p : d.paginas) t << p.textos();
    return t.join(u'\n');
}

// ANA LIMA (501, "FUNERAL") owes two fees by the base date, BETO SOUZA (502)
// three with no document code, CARLA DIAS (503) is cancelled, EVA ROCHA (505,
// "COBRADOR") owes three of collector 7.
class Atrasos : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        // Must run first: it creates members 501 to 504, which the updates below change.
        FixtureRelatorios::SetUp();
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')");
        executa("insert into bairro (bai_codigo, bai_descricao) values (2, 'ZONA SETE')");
        membro(505, 1505, "EVA ROCHA", "1970-01-01", 2, 1, 7, 8, 1, "2025-01-01", 1);
        // The order matters: everyone gets district 1, and only then is EVA ROCHA moved to
        // district 2. She must already be stored by then.
        executa("update pessoa set bai_codigo = 1");
        executa("update pessoa set bai_codigo = 2 where pes_codigo = 505");
        executa("update pessoa set pes_crtldocassoc = 1 where pes_codigo in (501, 503)");
        executa("update pessoa set pes_crtldocassoc = 3 where pes_codigo = 505");
        titulo(1, 501, 1, "2026-01-10", 50, 50);
        titulo(2, 501, 1, "2026-02-10", 50, 50);
        titulo(3, 501, 1, "2026-03-10", 50, 50);  // after the base date
        titulo(4, 501, 1, "2025-12-10", 50, 0);   // paid
        titulo(5, 501, 3, "2026-01-10", 30, 30);  // not a monthly fee
        // Three open titles for each of BETO SOUZA, CARLA DIAS and EVA ROCHA, with codes 10 to 12,
        // 20 to 22 and 30 to 32. Codes must not repeat, so tests that add titles use numbers
        // outside these ranges.
        for (int i = 0; i < 3; ++i) {
            titulo(10 + i, 502, 1, "2026-01-05", 80.5, 80.5, i + 1);
            titulo(20 + i, 503, 1, "2026-01-05", 50, 50, i + 1);
            titulo(30 + i, 505, 1, "2026-01-15", 40, 40, i + 1);
        }
        // The two paid fees of EVA ROCHA, which must show in the count of paid ones and not in the
        // count owed.
        titulo(40, 505, 1, "2025-11-15", 40, 0);
        titulo(41, 505, 1, "2025-10-15", 40, 0);
    }

    // The base date is fixed at 28 February 2026, so ANA LIMA owes the fees of January and
    // February, while the one of March is not yet counted.
    FiltroAtrasos filtro(int meses, bool igual, FiltroDocumento doc) const
    {
        FiltroAtrasos f;
        f.base = QDate(2026, 2, 28);
        f.meses = meses;
        f.somenteIgual = igual;
        f.documento = doc;
        return f;
    }
};

TEST_F(Atrasos, MesesSomenteIgualEFiltroDeDocumento)
{
    // The two document filters split the members by their code: ANA LIMA, with code 1, appears
    // only under the first and EVA ROCHA, with code 3, only under the second. BETO SOUZA has no
    // code and appears in neither.
    const auto F = FiltroDocumento::ComFuneral;
    const auto S = FiltroDocumento::SomenteEmAtraso;
    const struct {
        // A minimum number of fees owed, or the exact number when the next field is true. ANA LIMA
        // owes 2, so she passes for 1 and for 2 but not for 3.
        int meses;
        bool igual;
        FiltroDocumento doc;
        QStringList nomes;
    } casos[] = {
        {1, false, F, {"ANA LIMA"}},  {2, false, F, {"ANA LIMA"}}, {2, true, F, {"ANA LIMA"}},
        {3, false, F, {}},            {1, false, S, {"EVA ROCHA"}}, {3, true, S, {"EVA ROCHA"}},
        {2, true, S, {}},             {4, false, S, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(coluna(AtrasosPorPeriodo(dm(), filtro(c.meses, c.igual, c.doc)), "PES_NOME"), c.nomes)
            << c.meses << c.igual << int(c.doc);
}

TEST_F(Atrasos, PagasLidasComAsLinhas)
{
    // Gives everyone the same code, so the document filter keeps nobody out and the situation
    // alone decides.
    executa("update pessoa set pes_crtldocassoc = 1");
    const Linhas l = AtrasosPorPeriodo(dm(), filtro(1, false, FiltroDocumento::ComFuneral));
    // BETO SOUZA (now with a code) is listed; CARLA DIAS stays out, cancelled.
    EXPECT_EQ(coluna(l, "PES_NOME"), (QStringList{"ANA LIMA", "BETO SOUZA", "EVA ROCHA"}));
    EXPECT_EQ(coluna(l, "QTDEPAGAS"), (QStringList{"1", "0", "2"}));
    EXPECT_EQ(coluna(l, "QTDE"), (QStringList{"2", "3", "3"}));
    // Three fees of 80,50 for BETO SOUZA.
    EXPECT_EQ(Money::fromVariant(l.valor(1, QStringLiteral("TOTAL"))), Money::fromSql(u"241.50"));
    // The earliest due date among the fees owed; the one paid in December does not count.
    EXPECT_EQ(l.valor(0, QStringLiteral("VCTO")).toDate(), QDate(2026, 1, 10));
    EXPECT_EQ(l.valor(0, QStringLiteral("CID_DESCRICAO")).toString(), QStringLiteral("MARINGA-PR"));
    // The group key is the district followed by the city: district 2 and city 1 for EVA ROCHA.
    EXPECT_EQ(l.valor(2, QStringLiteral("AGROUP1")).toString(), QStringLiteral("21"));
}

TEST_F(Atrasos, PagasDeQualquerDataOuAgrupamentoSoMensalidades)
{
    titulo(6, 501, 1, "2099-01-10", 50, 0);  // paid in advance, due after the base date
    titulo(7, 501, 1, "2025-11-10", 50, 0);  // paid, then absorbed
    titulo(8, 501, 3, "2025-11-10", 30, 0);  // paid, not a monthly fee
    executa("update recpag set rpg_agrupamento = 1 where rpg_codigo = 7");
    const Linhas l = AtrasosPorPeriodo(dm(), filtro(1, false, FiltroDocumento::ComFuneral));
    ASSERT_EQ(coluna(l, "PES_NOME"), QStringList{"ANA LIMA"});
    // The fee paid in SetUp, the one paid in advance and the absorbed one make 3. Title 8 is left
    // out for its nature. The fees owed stay at 2, for a total of 100.
    EXPECT_EQ(coluna(l, "QTDEPAGAS"), QStringList{"3"});
    EXPECT_EQ(coluna(l, "QTDE"), QStringList{"2"});
    EXPECT_EQ(Money::fromVariant(l.valor(0, QStringLiteral("TOTAL"))), Money::fromInt(100));
}

// FABIO LUZ (collector 6) has paid fees and open ones not yet due or
// absorbed: no read lists him, not even when asked for zero fees.
TEST_F(Atrasos, QuemNadaDeveNaoEntraNemComZero)
{
    // Each of his three titles fails in its own way: one is paid, one is due in 2099 and one is
    // open but absorbed into another.
    membro(506, 1506, "FABIO LUZ", "1970-01-01", 1, 1, 6, 8, 1, "2025-01-01", 1);
    executa("update pessoa set pes_crtldocassoc = 1, bai_codigo = 1 where pes_codigo = 506");
    titulo(60, 506, 1, "2026-01-10", 50, 0);
    titulo(61, 506, 1, "2099-01-10", 50, 50);
    titulo(62, 506, 1, "2026-01-10", 50, 50);
    executa("update recpag set rpg_agrupamento = 1 where rpg_codigo = 62");
    const auto F = FiltroDocumento::ComFuneral;
    // A minimum of zero still reads only those who owe something, so it gives the same list as a
    // minimum of one. Asking for exactly zero therefore finds nobody.
    EXPECT_EQ(coluna(AtrasosPorPeriodo(dm(), filtro(0, false, F)), "PES_NOME"), QStringList{"ANA LIMA"});
    EXPECT_TRUE(AtrasosPorPeriodo(dm(), filtro(0, true, F)).vazio());
    FiltroEnvioCobranca envio;
    envio.atraso = 0;
    EXPECT_EQ(coluna(EnvioParaCobranca(dm(), envio), "PES_NOME"),
              (QStringList{"ANA LIMA", "CARLA DIAS", "EVA ROCHA", "BETO SOUZA"}));
    FiltroMetaCobranca meta;
    meta.data = QDate(2026, 2, 28);
    EXPECT_EQ(coluna(MetaCobranca(dm(), meta), "COL_NOME"), (QStringList{"BRUNO COBRADOR", "CARLOS COBRADOR"}));
}

// A receivable title of a supplier who shares ANA LIMA's code is his, not
// hers: the overdue list, the hand-over and the goal read the same as
// without it.
TEST_F(Atrasos, TituloDeFornecedorDeMesmoCodigoNaoContaParaOAssociado)
{
    const auto F = FiltroDocumento::ComFuneral;
    FiltroMetaCobranca meta;
    meta.data = QDate(2026, 2, 28);
    // Returns the raw rows of the three readings together, so that a change in any column shows,
    // not just in the names.
    const auto leituras = [&] {
        return std::tuple{AtrasosPorPeriodo(dm(), filtro(1, false, F)).valores, EnvioParaCobranca(dm(), {}).valores,
                          MetaCobranca(dm(), meta).valores};
    };
    // Has to be read before the supplier is stored, as it is the reference for the comparison at
    // the end.
    const auto antes = leituras();
    // The same code may exist once per nature, so a title belongs to a person by code and nature
    // together.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (501, 2, 'FORNECEDOR')");
    titulo(70, 501, 1, "2026-01-10", 70, 70);
    // The title is stored as a member's and then turned into the supplier's. Joined by code alone
    // it would raise ANA LIMA to 3 fees and 170.
    executa("update recpag set pes_natureza = 2 where rpg_codigo = 70");
    const Linhas l = AtrasosPorPeriodo(dm(), filtro(1, false, F));
    EXPECT_EQ(coluna(l, "QTDE"), QStringList{"2"});
    EXPECT_EQ(Money::fromVariant(l.valor(0, QStringLiteral("TOTAL"))), Money::fromInt(100));
    EXPECT_TRUE(leituras() == antes);
}

TEST_F(Atrasos, CobradoresBairroCidadeEmpresasEOrdem)
{
    executa("update pessoa set pes_crtldocassoc = 1");
    FiltroAtrasos f = filtro(1, false, FiltroDocumento::ComFuneral);
    f.cobradores = QStringLiteral("7");
    EXPECT_EQ(coluna(AtrasosPorPeriodo(dm(), f), "PES_NOME"), QStringList{"EVA ROCHA"});
    // The filters add up, so each one is cleared before the next is tried. The district stays set
    // while the city is added, which narrows the list from two names to BETO SOUZA.
    f.cobradores.clear();
    f.bairro = 1;
    EXPECT_EQ(coluna(AtrasosPorPeriodo(dm(), f), "PES_NOME"), (QStringList{"ANA LIMA", "BETO SOUZA"}));
    f.cidade = 2;
    EXPECT_EQ(coluna(AtrasosPorPeriodo(dm(), f), "PES_NOME"), QStringList{"BETO SOUZA"});
    f.bairro = f.cidade = 0;
    // Company 2 also has CARLA DIAS, who stays out because she is cancelled.
    f.empresas = QStringLiteral("2");
    EXPECT_EQ(coluna(AtrasosPorPeriodo(dm(), f), "PES_NOME"), QStringList{"EVA ROCHA"});
    f.empresas.clear();
    // City comes before district: EVA ROCHA, in city 1 and district 2, precedes BETO SOUZA, in
    // city 2 and district 1.
    f.ordem = OrdemAtrasos::Bairro;  // city, district, name
    EXPECT_EQ(coluna(AtrasosPorPeriodo(dm(), f), "PES_NOME"), (QStringList{"ANA LIMA", "EVA ROCHA", "BETO SOUZA"}));
    f.ordem = OrdemAtrasos::Contrato;
    EXPECT_EQ(coluna(AtrasosPorPeriodo(dm(), f), "PES_CODIGO"), (QStringList{"501", "502", "505"}));
}

TEST_F(Atrasos, LeiautesComGruposETotais)
{
    executa("update pessoa set pes_crtldocassoc = 1");
    const Linhas l = AtrasosPorPeriodo(dm(), filtro(1, false, FiltroDocumento::ComFuneral));
    // These texts are printed as given. The trailing space after the 1 meets the layout's own,
    // hence the two spaces expected in "1  mes(es)".
    const EcoAtrasos eco{QStringLiteral("1 "), QStringLiteral("COM FUNERAL"), QString(), QStringLiteral("28/02/2026")};
    const QString sintetico = paginasAtrasos(RelatorioAtrasos(ModeloAtrasos::Sintetico, l, eco)->gera());
    // The totals add 2, 3 and 3 fees to 8, and 100,00, 241,50 and 120,00 to 461,50.
    for (const char *t : {"P. Dt.Vcto", "Pcl. Pagas", "10/01/2026", "1  mes(es)", "COM FUNERAL", "28/02/2026",
                          "Total de Associados : 0003", "8", "461,50"})
        EXPECT_TRUE(sintetico.contains(QString::fromUtf8(t))) << t << "\n" << sintetico.toStdString();
    const QString analitico = paginasAtrasos(RelatorioAtrasos(ModeloAtrasos::Analitico, l, eco)->gera());
    // Two groups (district 1 city 1, district 1 city 2, district 2 city 1) and the summary.
    EXPECT_EQ(analitico.count(QStringLiteral("Total de Associados : ")), 4) << analitico.toStdString();
    EXPECT_EQ(analitico.count(QStringLiteral("Bairro ")), 3);
    EXPECT_TRUE(analitico.contains(QStringLiteral("ZONA SETE")));
    const QString cobranca = paginasAtrasos(RelatorioAtrasos(ModeloAtrasos::Cobranca, l, eco)->gera());
    EXPECT_TRUE(cobranca.contains(QStringLiteral("Whats")));
    EXPECT_TRUE(cobranca.contains(QStringLiteral("(44) 98000-0000")));
    // This model has no layout here and gives a null pointer, so a caller must test the result
    // before generating pages.
    EXPECT_EQ(RelatorioAtrasos(ModeloAtrasos::SinteticoMod2, l, eco), nullptr);
}

TEST_F(Atrasos, ExcelRelido)
{
    const Linhas l = AtrasosPorPeriodo(dm(), filtro(1, false, FiltroDocumento::ComFuneral));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("atrasos.xlsx"));
    GravaPlanilha(arquivo, QStringLiteral("Atrasos por período"), TabelaAtrasos(l));
    // A workbook keeps its texts in a shared table and its numbers in the sheet, so the two parts
    // are read separately. The total of 100 must be a numeric cell and not a formatted text.
    const QString textos = QString::fromUtf8(parteXlsx(arquivo, "xl/sharedStrings.xml"));
    for (const char *t : {"PES_NOME", "QTDEPAGAS", "ANA LIMA", "MARINGA-PR"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(t))) << t;
    const QString folha = QString::fromUtf8(parteXlsx(arquivo, "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(folha.contains(QStringLiteral("<v>100</v>"))) << folha.toStdString();
}

TEST_F(Atrasos, EnvioParaCobrancaPorDocumentoSemOlharASituacao)
{
    // Gives BETO SOUZA the combined code, to show that the reading without a document filter lists
    // it too.
    executa("update pessoa set pes_crtldocassoc = 5 where pes_codigo = 502");
    executa("update plano set pla_taxa = 12.5");
    FiltroEnvioCobranca f;
    const Linhas todos = EnvioParaCobranca(dm(), f);
    // The cancelled member and the "FUNERAL/COBRADOR" code are listed; by city.
    EXPECT_EQ(coluna(todos, "PES_NOME"), (QStringList{"ANA LIMA", "CARLA DIAS", "EVA ROCHA", "BETO SOUZA"}));
    EXPECT_EQ(todos.valor(0, QStringLiteral("PES_ENDERECO")).toString(), QStringLiteral("RUA A, 501"));
    EXPECT_EQ(todos.valor(0, QStringLiteral("PRIMEIRA")).toDate(), QDate(2026, 1, 10));
    // There is no base date in this reading, so the fee of March, left out of the overdue list, is
    // the last one here.
    EXPECT_EQ(todos.valor(0, QStringLiteral("ULTIMA")).toDate(), QDate(2026, 3, 10));
    f.documento = 1;
    EXPECT_EQ(coluna(EnvioParaCobranca(dm(), f), "PES_NOME"), (QStringList{"ANA LIMA", "CARLA DIAS"}));
    // Takes the document filter off again, so that only the number of titles empties the list.
    f.documento = -1;
    f.atraso = 5;  // ANA LIMA has four, of any nature
    EXPECT_TRUE(EnvioParaCobranca(dm(), f).vazio());
    const QString t = paginasAtrasos(RelatorioEnvioCobranca(todos, QStringLiteral("1 "), QStringLiteral("TODOS"))->gera());
    for (const char *s : {"ATRASO :", "1  Mês(s)", "DOCUMENTO :", "TODOS", "INICIAL", "FINAL", "12,50",
                          "REGISTROS LISTADOS : 4"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(Atrasos, EnvioParaCobrancaNoPapelLargo)
{
    const auto r = RelatorioEnvioCobranca(EnvioParaCobranca(dm(), {}), QStringLiteral("1 "), QStringLiteral("TODOS"));
    const relatorio::Documento d = r->gera();
    // Stops here if there are no pages, since the size is read from the first one.
    ASSERT_FALSE(d.paginas.empty());
    EXPECT_EQ(d.paginas.front().tamanho, QSizeF(350, 280));
}

// Takes the same members and titles as the overdue tests; a separate name only groups the goal
// tests.
class Meta : public Atrasos {};

TEST_F(Meta, FaixasPorMesesDeCalendario)
{
    FiltroMetaCobranca f;
    f.data = QDate(2026, 2, 1);
    // A collector of his own, with a single member, keeps the titles of SetUp out of the sums.
    f.cobrador = 5;
    executa("insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) "
            "values (5, 'DIVA COBRADORA', '0010000000', 1)");
    membro(506, 1506, "FABIO LUZ", "1970-01-01", 1, 1, 5, 8, 1, "2025-01-01", 1);
    // The buckets go by calendar month and not by days: on 1 February, a title of 31 January is
    // already one month late, and 1 December and 30 November fall in different buckets. The two
    // oldest share the last bucket, 50 and 5 making 55. The title due the day after the date
    // counts nowhere, and its 1000 would show at once in any sum.
    const struct {
        int codigo;
        const char *vencimento;
        double valor;
    } titulos[] = {{50, "2026-02-01", 10}, {51, "2026-01-31", 20}, {52, "2025-12-01", 30},
                   {53, "2025-11-30", 40}, {54, "2025-10-15", 50}, {55, "2024-01-01", 5},
                   {56, "2026-02-02", 1000}};
    for (const auto &t : titulos) titulo(t.codigo, 506, 1, t.vencimento, t.valor, t.valor);
    const Linhas l = MetaCobranca(dm(), f);
    ASSERT_EQ(l.tamanho(), 1);
    auto m = [&](const char *c) { return Money::fromVariant(l.valor(0, QString::fromLatin1(c))); };
    EXPECT_EQ(l.valor(0, QStringLiteral("COL_NOME")).toString(), QStringLiteral("DIVA COBRADORA"));
    EXPECT_EQ(m("MESATUAL"), Money::fromInt(10));
    EXPECT_EQ(m("IGUAL1"), Money::fromInt(20));  // the 31st of last month, on the 1st
    EXPECT_EQ(m("IGUAL2"), Money::fromInt(30));
    EXPECT_EQ(m("IGUAL3"), Money::fromInt(40));
    EXPECT_EQ(m("MAIORIGUAL4"), Money::fromInt(55));
    // The goal adds the current month to the overdue buckets: 10, 20, 30, 40 and 55.
    EXPECT_EQ(m("COL_META"), Money::fromInt(155));
    // These counts are cumulative: 6 titles from the current month back, 5 at least one month late
    // and 2 at least four.
    EXPECT_EQ(coluna(l, "MAIORIGUALQTDEATUAL"), QStringList{"6"});
    EXPECT_EQ(coluna(l, "MAIORIGUALQTDE1"), QStringList{"5"});
    EXPECT_EQ(coluna(l, "MAIORIGUALQTDE4"), QStringList{"2"});
    // The overdue part over the goal: 145 of 155, rounded to two decimals.
    EXPECT_EQ(coluna(l, "PERC_ATRASO"), QStringList{"93,55 %"});
    const QString t = paginasAtrasos(RelatorioMetaCobranca(l, {QStringLiteral("01/02/2026"), QStringLiteral("DIVA COBRADORA"),
                                                       QString()})->gera());
    for (const char *s : {"Mês atual", "Atrasos", "1 Mes", ">=4", "Meta", "155,00", "DIVA COBRADORA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(Meta, TodosOsCobradoresEmOrdemDeNome)
{
    FiltroMetaCobranca f;
    f.data = QDate(2026, 2, 28);
    EXPECT_EQ(coluna(MetaCobranca(dm(), f), "COL_NOME"), (QStringList{"BRUNO COBRADOR", "CARLOS COBRADOR"}));
    // Each company leaves one collector, so the filter must also remove collectors and not just
    // lower their sums.
    f.empresas = QStringLiteral("2");
    EXPECT_EQ(coluna(MetaCobranca(dm(), f), "COL_NOME"), QStringList{"BRUNO COBRADOR"});
    f.empresas = QStringLiteral("1");
    EXPECT_EQ(coluna(MetaCobranca(dm(), f), "COL_NOME"), QStringList{"CARLOS COBRADOR"});
}

TEST_F(Meta, MetaZeroSemPercentualNemQueda)
{
    // A zero goal gives an empty optional instead of a division by zero, so the result must be
    // tested before it is read.
    EXPECT_FALSE(PercentualDaMeta(Money::fromInt(10), Money()).has_value());
    EXPECT_DOUBLE_EQ(*PercentualDaMeta(Money::fromInt(1), Money::fromInt(4)), 25.0);
    // A collector with nothing to collect in any bucket: goal 0, no percentage.
    Linhas l;
    l.campos = QStringList{"COL_CODIGO", "COL_NOME", "MESATUAL", "IGUAL1", "IGUAL2", "IGUAL3", "MAIORIGUAL4"};
    // The values must follow the order of the field names above. The goal and the percentage are
    // not among them, as CalculaMetas adds both to the rows it receives.
    l.valores << QVariantList{7, QStringLiteral("BRUNO COBRADOR"), 0.0, 0.0, 0.0, 0.0, 0.0};
    CalculaMetas(l);
    EXPECT_TRUE(Money::fromVariant(l.valor(0, QStringLiteral("COL_META"))).isZero());
    EXPECT_EQ(l.valor(0, QStringLiteral("PERC_ATRASO")).toString(), QString());
    const QString t = paginasAtrasos(RelatorioMetaCobranca(l, {})->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("0,00")));
    // The sum is printed as 0,00 but the percentage stays blank, without even its sign.
    EXPECT_FALSE(t.contains(QStringLiteral(" %")));
}

}  // namespace
}  // namespace velkor::teste
