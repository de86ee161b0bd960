// The collection list: its rows, the breakdown by value, the dot-matrix text
// pages and the printed layouts.

#include "fixturerelatorios.h"

#include "core/base/sessao.h"
#include "core/report/layout.h"
#include "reports/cobranca.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Collector 7 in SARANDI: one member with two titles collected at another
// address (accents, a long name and reference) and 52 alike members with one
// title each.
class Cobranca : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        // Must run first: the members below refer to company 2, city 2, collector 7 and seller 8,
        // which are not inserted here.
        FixtureRelatorios::SetUp();
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')");
        executa("insert into bairro (bai_codigo, bai_descricao) values (2, 'ZONA SETE')");
        // Name and reference are longer than their columns in the text pages, 36 and 65
        // characters, so this member exercises both the cutting and the removal of accents.
        socio(1001, "JOÃO DA CONCEIÇÃO BATISTA DOS SANTOS FERREIRA", 1, 2,
              "EM FRENTE À PADARIA SÃO JORGE, PORTÃO AZUL, CASA DOS FUNDOS COM MURO BRANCO");
        titulo(1, 1001, 1, "2026-01-10", 1234.50);
        titulo(2, 1001, 2, "2026-01-20", 10);
        // Titles of these members reuse the member's code as their own, 1002 to 1053. Extra titles
        // therefore start at 2001 here and at 3001 in the tests, to keep the codes apart.
        for (int c = 1002; c <= 1053; ++c) {
            socio(c, QStringLiteral("ASSOCIADO %1").arg(c).toUtf8().constData(), 0, 1, "PERTO DA PRACA");
            titulo(c, c, 1, "2026-01-05", 50);
        }
        // Not read: collected after the limit, a membership fee, paid, absorbed,
        // of another collector.
        titulo(2001, 1002, 1, "2026-02-10", 50);
        titulo(2002, 1002, 3, "2026-01-05", 50);
        titulo(2003, 1003, 1, "2026-01-05", 50, 50);
        titulo(2004, 1004, 1, "2026-01-05", 50);
        executa("update recpag set rpg_agrupamento = 1 where rpg_codigo = 2004");
        titulo(2005, 501, 1, "2026-01-05", 50);
    }

    // Gives the member both a home address and a collection address with different districts;
    // localCobranca decides which one the list shows, 1 for the collection address and 0 for home.
    // The values are bound in the order of the SQL, where the plan comes before localCobranca, the
    // reverse of the parameters.
    void socio(int codigo, const char *nome, int localCobranca, int plano, const char *referencia)
    {
        executa(QStringLiteral(
                    "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, cid_codigo, "
                    "col_codcobrador, col_codvendedor, pes_situacao, pla_codigo, pes_fone, pes_celular, pes_endereco, "
                    "pes_numero, bai_codigo, pes_localcobassoc, pes_cobendereco, pes_cobnumero, bai_cobcodigo, "
                    "pes_referencia) values (?, 1, ?, ?, 2, 2, 7, 8, 1, ?, '(44) 3000-0000', '(44) 99000-0000', "
                    "'RUA DAS FLORES', '10', 1, ?, 'AVENIDA BRASIL', '2000', 2, ?)"),
                {codigo, codigo, QString::fromUtf8(nome), plano, localCobranca, QString::fromUtf8(referencia)});
    }

    // A receivable title collected (and due) on `cobranca`.
    void titulo(int codigo, int membro, int natureza, const char *cobranca, double valor, double pago = 0)
    {
        // One date serves as both due date and collection date.
        const QDate d = QDate::fromString(QString::fromLatin1(cobranca), Qt::ISODate);
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                               "pes_natureza, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, rpg_vlrpago) "
                               "values (?, 1, 1, ?, ?, 1, ?, ?, ?, ?)"),
                {codigo, natureza, membro, d, d, valor, pago});
    }

    // The route that SetUp fills: titles collected up to 31 January, collector 7, city 2. Only the
    // minimum number of open titles varies between the tests.
    FiltroCobranca filtro(int minimo = 1) const
    {
        FiltroCobranca f;
        f.final = QDate(2026, 1, 31);
        f.cobrador = 7;
        f.cidade = 2;
        f.minimoParcelas = minimo;
        return f;
    }
    // Texts and date for the page heading, passed apart from the filter. The date has to be kept
    // equal to the filter's limit by hand.
    static CabecalhoCobranca cabecalho()
    {
        return {QStringLiteral("ASSISTENCIA FILIAL"), QStringLiteral("BRUNO COBRADOR"), QStringLiteral("SARANDI"),
                QDate(2026, 1, 31)};
    }
};

TEST_F(Cobranca, UmaLinhaPorSocioComOEnderecoDeCobranca)
{
    const Linhas l = ListaCobranca(dm(), filtro());
    // Member 1001 plus the 52 alike ones, although some of them also have titles that must not be
    // read.
    ASSERT_EQ(l.tamanho(), 53);
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_ENDNUM")).toString(), QStringLiteral("AVENIDA BRASIL, 2000"));
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_BAIRRO")).toString(), QStringLiteral("ZONA SETE"));
    // Two titles make one row: 1234,50 + 10,00 = 1244,50. ULTIMA takes the later collection date
    // and PVENCIMENTO the earlier due date.
    EXPECT_EQ(Money::fromVariant(l.valor(0, QStringLiteral("TOTAL"))), Money::fromSql(u"1244.50"));
    EXPECT_EQ(l.valor(0, QStringLiteral("TOTPCL")).toInt(), 2);
    EXPECT_EQ(l.valor(0, QStringLiteral("ULTIMA")).toDate(), QDate(2026, 1, 20));
    EXPECT_EQ(l.valor(0, QStringLiteral("PVENCIMENTO")).toDate(), QDate(2026, 1, 10));
    EXPECT_EQ(l.valor(0, QStringLiteral("COL_VENDEDOR")).toString(), QStringLiteral("VERA VENDEDORA"));
    EXPECT_EQ(l.valor(1, QStringLiteral("PES_ENDNUM")).toString(), QStringLiteral("RUA DAS FLORES, 10"));
    EXPECT_EQ(l.valor(1, QStringLiteral("PES_BAIRRO")).toString(), QStringLiteral("CENTRO"));
    EXPECT_EQ(l.valor(1, QStringLiteral("TOTPCL")).toInt(), 1);
}

TEST_F(Cobranca, MinimoDeParcelasEmAberto)
{
    // Only open titles within the limit count towards the minimum. Member 1002 also has one for 10
    // February, but still counts one and stays out.
    EXPECT_EQ(coluna(ListaCobranca(dm(), filtro(2)), "PES_CODIGO"), QStringList{"1001"});
    EXPECT_TRUE(ListaCobranca(dm(), filtro(3)).vazio());
    // A seller code that names no staff member leaves the member out.
    executa("update pessoa set col_codvendedor = 99 where pes_codigo = 1001");
    EXPECT_TRUE(ListaCobranca(dm(), filtro(2)).vazio());
}

// A member of the route with a paid title and one collected after the limit
// owes nothing: not listed, not even for a minimum of zero.
TEST_F(Cobranca, QuemNadaDeveNaoEntraNemComMinimoZero)
{
    socio(1060, "SEM DEBITO", 0, 1, "PERTO DA PRACA");
    titulo(3060, 1060, 1, "2026-01-05", 50, 50);
    titulo(3061, 1060, 1, "2026-02-05", 50);
    // With no open title within the limit the member's count is 0, which would satisfy a minimum
    // of zero; the list and the breakdown must leave the member out all the same.
    const Linhas l = ListaCobranca(dm(), filtro(0));
    EXPECT_EQ(l.tamanho(), 53);
    EXPECT_FALSE(coluna(l, "PES_CODIGO").contains(QStringLiteral("1060")));
    EXPECT_EQ(coluna(DesmembramentoParcelas(dm(), filtro(0)), "QTDE"), (QStringList{"1", "52", "1"}));
}

TEST_F(Cobranca, DesmembramentoContaPorValorOsSociosComOMinimo)
{
    // Three values are open: 10,00 and 1234,50 once each, and 50,00 on 52 titles.
    const Linhas um = DesmembramentoParcelas(dm(), filtro(1));
    EXPECT_EQ(coluna(um, "QTDE"), (QStringList{"1", "52", "1"}));
    EXPECT_EQ(Money::fromVariant(um.valor(1, QStringLiteral("RPG_VALOR"))), Money::fromInt(50));
    // Member 1001 has two open titles, but of two values.
    EXPECT_TRUE(DesmembramentoParcelas(dm(), filtro(2)).vazio());
    // The minimum is applied per member and value, so a second title of 10,00 brings that value
    // in. QTDE then says 2 for a single member: it counts titles.
    titulo(3001, 1001, 1, "2026-01-25", 10);
    const Linhas dois = DesmembramentoParcelas(dm(), filtro(2));
    EXPECT_EQ(coluna(dois, "QTDE"), QStringList{"2"});
    EXPECT_EQ(Money::fromVariant(dois.valor(0, QStringLiteral("RPG_VALOR"))), Money::fromInt(10));
}

// The pages as the dot-matrix printer must receive them.
const char *const Titulos =
    "MAT    CLIENTE                             ENDERECO                              NUMERO BAIRRO              "
    "REFERENCIA                                                       TELEFONE            CELULAR             "
    "PCL  VLR. PARCELA GR         DT. COBRANCA      VENCIMENTO";
// The name fills its 36 columns and runs straight into the address; the reference likewise into
// the telephone. Accented letters become plain ones, so that one character is one column.
const char *const Primeiro =
    "1001   JOAO DA CONCEICAO BATISTA DOS SANTOSAVENIDA BRASIL                        2000   ZONA SETE           "
    "EM FRENTE A PADARIA SAO JORGE, PORTAO AZUL, CASA DOS FUNDOS COM M(44) 3000-0000      (44) 99000-0000     "
    "2    1.244,50     2          20/01/2026        10/01/2026";
// Members 1002 to 1053, %1 the code.
const char *const Outro =
    "%1   ASSOCIADO %1                      RUA DAS FLORES                        10     CENTRO              "
    "PERTO DA PRACA                                                   (44) 3000-0000      (44) 99000-0000     "
    "1    50,00        1          05/01/2026        05/01/2026";

// The ten lines that open a page. The page count is fixed at 2, so this suits only the two-page
// test. The rule of 255 dashes is shorter than the 270 columns of the titles.
QByteArrayList cabecalhoPagina(int pagina)
{
    return {"ASSISTENCIA FILIAL",
            "",
            "  A RECEBER - ACUMULADO ",
            "  COBRADOR.: BRUNO COBRADOR",
            "  CIDADE...: SARANDI",
            "  ATE......: 31/01/2026",
            "  PAG " + QByteArray::number(pagina) + " DE 2",
            "",
            Titulos,
            QByteArray(255, '-')};
}

TEST(TextoCobrancaLinhas, LarguraDasColunas)
{
    // Checks the expected literals themselves: a space lost in them would otherwise show only as a
    // page comparison that fails.
    EXPECT_EQ(qstrlen(Titulos), 270u);
    EXPECT_EQ(QByteArray(Titulos).indexOf("VENCIMENTO"), 260);
    EXPECT_EQ(qstrlen(Primeiro), 270u);
}

TEST_F(Cobranca, TextoDe53SociosEmDuasPaginasDe66Linhas)
{
    // A full page is 10 heading lines, 52 members and 4 lines of one space, 66 in all. The 53rd
    // member opens page 2, which gets no filling: a blank, the total and the form feed follow at
    // once.
    QByteArrayList esperado = cabecalhoPagina(1);
    esperado << Primeiro;
    for (int c = 1002; c <= 1052; ++c) esperado << QString::fromLatin1(Outro).arg(c).toLatin1();
    esperado << " " << " " << " " << " ";
    ASSERT_EQ(esperado.size(), 66);
    esperado << cabecalhoPagina(2) << QString::fromLatin1(Outro).arg(1053).toLatin1();
    // The total is 1244,50 + 52 × 50,00 = 3844,50, written without the thousands point that the
    // member lines have.
    esperado << " " << QByteArray(159, ' ') + "TOTAL A RECEBER 3844,50" << "\f";
    const QByteArray texto = TextoCobranca(ListaCobranca(dm(), filtro()), cabecalho());
    EXPECT_EQ(texto, esperado.join("\r\n") + "\r\n");
}

TEST_F(Cobranca, TextoDe52SociosNumaPaginaComAsQuatroLinhas)
{
    // Taking one member off the active ones leaves exactly 52, the edge case: a full page must not
    // open an empty second one. The total falls by 50,00 to 3794,50.
    executa("update pessoa set pes_situacao = 0 where pes_codigo = 1053");
    const QByteArray texto = TextoCobranca(ListaCobranca(dm(), filtro()), cabecalho());
    // Splitting at the line feed leaves the carriage return on each line and an empty piece after
    // the last one, which is the 70th. Members occupy indexes 10 to 61.
    const QByteArrayList linhas = texto.split('\n');
    // 66 lines of the page, the blank, the total, the form feed and the end of the last line.
    ASSERT_EQ(linhas.size(), 70);
    EXPECT_EQ(linhas[6], "  PAG 1 DE 1\r");
    EXPECT_EQ(linhas[61], QString::fromLatin1(Outro).arg(1052).toLatin1() + "\r");
    // The four filler lines close the page, then the blank before the total.
    for (int i = 62; i < 67; ++i) EXPECT_EQ(linhas[i], " \r") << i;
    EXPECT_EQ(linhas[67], QByteArray(159, ' ') + "TOTAL A RECEBER 3794,50\r");
    EXPECT_EQ(linhas[68], "\f\r");
    EXPECT_FALSE(texto.contains("PAG 2"));
}

TEST_F(Cobranca, SoOPrimeiroFlagDaEmpresaDecideOMatricial)
{
    // A 0 in the first position chooses the dot-matrix printer and a 1 does not; the second
    // position is 1 in both texts and changes nothing. An empty text does not count as 0.
    EXPECT_TRUE(CobrancaMatricial(QStringLiteral("01000000000000000")));
    EXPECT_FALSE(CobrancaMatricial(QStringLiteral("11000000000000000")));
    EXPECT_FALSE(CobrancaMatricial(QString()));
}

TEST_F(Cobranca, FlagsDaPermissao)
{
    // Flags are numbered from 1: in "101..." flag 2 is the 0 and flag 3 the second 1. The
    // reference changes the session's own row, and an emptied row must answer no for a position it
    // lacks.
    auto &linha = sessao().TabelaPermissao[45];
    linha = QStringLiteral("101000000000000000000000000000");
    EXPECT_FALSE(FlagCobranca(2));
    EXPECT_TRUE(FlagCobranca(3));
    linha.clear();
    EXPECT_FALSE(FlagCobranca(3));
}

QString paginasCobranca(const relatorio::Documento &d)
{
    QStringList t;
    for (const auto &p : d.paginas) t << p.textos();
    return t.join(u'\n');
}

TEST_F(Cobranca, LeiautesComVendedorEDesmembramento)
{
    // The minimum of 2 leaves only member 1001 in the list, hence a total of 1.244,50, while the
    // breakdown is read with a minimum of 1.
    const Linhas l = ListaCobranca(dm(), filtro(2));
    const Linhas d = DesmembramentoParcelas(dm(), filtro(1));
    const QString um = paginasCobranca(RelatorioCobranca(1, l, cabecalho(), true, &d)->gera());
    for (const char *t : {"A RECEBER - ACUMULADO", "COBRADOR.: BRUNO COBRADOR", "VENDEDOR", "VERA VENDEDORA",
                          "JOÃO DA CONCEIÇÃO", "AVENIDA BRASIL, 2000", "1.244,50", "20/01/2026",
                          "DESMEMBRAMENTO DAS PARCELAS", "Total a receber : 1.244,50"})
        EXPECT_TRUE(um.contains(QString::fromUtf8(t))) << t << "\n" << um.toStdString();
    // Layout 2 is also asked for the seller, yet has no such column. The breakdown is missing
    // because a null pointer is passed for it.
    const QString dois = paginasCobranca(RelatorioCobranca(2, l, cabecalho(), true, nullptr)->gera());
    EXPECT_FALSE(dois.contains(QStringLiteral("VENDEDOR")));
    EXPECT_FALSE(dois.contains(QStringLiteral("DESMEMBRAMENTO")));
    EXPECT_TRUE(dois.contains(QStringLiteral("VENCTO")));
}

}  // namespace
}  // namespace velkor::teste
