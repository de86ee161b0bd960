/*
 * Checks how a typed search becomes an SQL condition with a bound value, and how grid columns come
 * out of the query's fields and a saved profile. The search cases run as one parameterized test,
 * each giving a mode, a text and the expected condition and value. The column tests compare the
 * result with no profile and with one that disagrees with the fields.
 */
#include "core/forms/pesquisa.h"

#include <gtest/gtest.h>

using namespace velkor;

struct CasoPesquisa {
    int modo;
    const char *texto;
    const char *condicao;
    const char *valor;
};

class CondicaoDaPesquisa : public ::testing::TestWithParam<CasoPesquisa> {};

TEST_P(CondicaoDaPesquisa, CondicaoComValorLigado)
{
    const auto &c = GetParam();
    const FiltroSql f = CondicaoPesquisa(QStringLiteral("CID_DESCRICAO"), c.modo, QString::fromUtf8(c.texto));
    EXPECT_EQ(f.condicao, QString::fromUtf8(c.condicao));
    // Stops here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(f.valores.size(), 1);
    EXPECT_EQ(f.valores[0].toString(), QString::fromUtf8(c.valor));
}

// The condition holds only a placeholder, while the mode decides where the % signs go in the
// value: Partes turns jose silva into %JOSE%SILVA%, with the space between words becoming a
// wildcard too. The text is trimmed and put in upper case first, so " sao " gives %SAO%. Each
// condition opens with " and ", so it extends a where clause that is already there.
INSTANTIATE_TEST_SUITE_P(
    Modos, CondicaoDaPesquisa,
    ::testing::Values(CasoPesquisa{Igual, "sao paulo", " and Upper(CID_DESCRICAO) = ?", "SAO PAULO"},
                      CasoPesquisa{IniciadoPor, "sao", " and Upper(CID_DESCRICAO) like ?", "SAO%"},
                      CasoPesquisa{Contenha, " sao ", " and Upper(CID_DESCRICAO) like ?", "%SAO%"},
                      CasoPesquisa{TerminadoEm, "paulo", " and Upper(CID_DESCRICAO) like ?", "%PAULO"},
                      CasoPesquisa{Partes, "jose silva", " and Upper(CID_DESCRICAO) like ?", "%JOSE%SILVA%"},
                      // commas vanish; an apostrophe is searched as the database keeps it
                      CasoPesquisa{Contenha, "d'avila, sp", " and Upper(CID_DESCRICAO) like ?", "%D´AVILA SP%"},
                      CasoPesquisa{Contenha, "%'; delete from pessoa", " and Upper(CID_DESCRICAO) like ?",
                                   "%%´; DELETE FROM PESSOA%"}));

TEST(CondicaoDaPesquisaVazia, TextoVazioNaoFiltra)
{
    // Two blanks trim to nothing and a lone comma is dropped, so both end as empty text and
    // produce no filter instead of a pattern matching everything.
    EXPECT_TRUE(CondicaoPesquisa(QStringLiteral("CID_DESCRICAO"), Contenha, QStringLiteral("  ")).condicao.isEmpty());
    EXPECT_TRUE(CondicaoPesquisa(QStringLiteral("CID_DESCRICAO"), Contenha, QStringLiteral(",")).valores.isEmpty());
}

TEST(ColunasDaGrade, SemPerfilSaoOsCamposVisiveisNaOrdem)
{
    // The last argument hides B, so it is missing from the result when no profile is given.
    const std::vector<CampoLista> campos = {Campo(QStringLiteral("A"), QStringLiteral("a"), 1),
                                            Campo(QStringLiteral("B"), QStringLiteral("b"), 0, {}, false),
                                            Campo(QStringLiteral("C"), QStringLiteral("c"), 2)};
    const auto colunas = ColunasDaGrade(campos, {});
    ASSERT_EQ(colunas.size(), 2u);
    EXPECT_EQ(colunas[0].campo, QStringLiteral("A"));
    EXPECT_EQ(colunas[1].campo, QStringLiteral("C"));
}

TEST(ColunasDaGrade, PerfilDitaOrdemLarguraEVisibilidade)
{
    const std::vector<CampoLista> campos = {Campo(QStringLiteral("A"), QStringLiteral("a"), 1),
                                            Campo(QStringLiteral("B"), QStringLiteral("b"), 2),
                                            Campo(QStringLiteral("C"), QStringLiteral("c"), 2)};
    // X is no longer in the query: it keeps its column; B is missing: appended.
    const auto colunas = ColunasDaGrade(campos, {QStringLiteral("C;0;1;120"), QStringLiteral("X;1;1;50"),
                                                 QStringLiteral("A;2;0;70")});
    // Three profile entries plus the field the profile lacks make four columns.
    ASSERT_EQ(colunas.size(), 4u);
    EXPECT_EQ(colunas[0].campo, QStringLiteral("C"));
    EXPECT_EQ(colunas[0].largura, 120);
    EXPECT_EQ(colunas[1].campo, QStringLiteral("X"));
    EXPECT_EQ(colunas[2].campo, QStringLiteral("A"));
    // In A;2;0;70 the third part is the visibility, so A stays in the list but hidden; the fourth
    // part is the width, as 120 shows for C.
    EXPECT_FALSE(colunas[2].visivel);
    EXPECT_EQ(colunas[3].campo, QStringLiteral("B"));
    // No profile entry gave B a width, and -1 marks that.
    EXPECT_EQ(colunas[3].largura, -1);
}
