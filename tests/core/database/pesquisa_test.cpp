/*
 * Turns search text into an SQL condition with bound values and checks both the generated text and
 * the rows it finds. The tests on PesquisaNoBanco append the condition to a query on cidade and
 * compare codes or counts; the others need no database and also cover the grid's columns and the
 * status filter. A condition starts with " and ", so it goes after an existing where clause, and
 * an empty one leaves the query unfiltered. The condicao and valores of a FiltroSql go together:
 * each ? in the first takes the next value of the second.
 */
#include "bancoteste.h"

#include "core/base/erros.h"
#include "core/database/pesquisa.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <functional>

using namespace velkor;

// One search and the SQL it must give. condicao keeps %1 where the length of the bound pattern
// goes, and the test fills it in from valor: "SAO PAULO" gives varchar(9), "SAO%" gives
// varchar(4).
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
    // Decoded before it is measured, since the length in the cast counts characters and not bytes:
    // "%D´AVILA SP%" is 12 characters, but 13 bytes in UTF-8.
    const QString valor = QString::fromUtf8(c.valor);
    // The pattern is bound with room for all of it, whatever the column's
    // length, after the column's "ß" read as "SS".
    EXPECT_EQ(f.condicao, QString::fromUtf8(c.condicao).arg(valor.size()));
    // Same order as the question marks: the two of replace first, the pattern last.
    EXPECT_EQ(f.valores, (QVariantList{QStringLiteral("ß"), QStringLiteral("SS"), valor}));
}

// Igual compares with = and binds no wildcard; the other four modes share one like condition and
// differ in where the % stands. Partes also puts one between the words, so "jose silva" becomes
// %JOSE%SILVA%. Outer spaces are dropped and letters made upper case: " sao " becomes %SAO%. A
// typed % is passed on as it is, which is why the last case starts with two: one from the mode,
// one from the text.
INSTANTIATE_TEST_SUITE_P(
    Modos, CondicaoDaPesquisa,
    ::testing::Values(CasoPesquisa{Igual, "sao paulo", " and (replace(cast(CID_DESCRICAO as varchar(8191) character set utf8), cast(? as varchar(1) character set utf8), cast(? as varchar(2) character set utf8)) collate unicode_ci_ai) = cast(? as varchar(%1) character set utf8)", "SAO PAULO"},
                      CasoPesquisa{IniciadoPor, "sao", " and (replace(cast(CID_DESCRICAO as varchar(8191) character set utf8), cast(? as varchar(1) character set utf8), cast(? as varchar(2) character set utf8)) collate unicode_ci_ai) like cast(? as varchar(%1) character set utf8)", "SAO%"},
                      CasoPesquisa{Contenha, " sao ", " and (replace(cast(CID_DESCRICAO as varchar(8191) character set utf8), cast(? as varchar(1) character set utf8), cast(? as varchar(2) character set utf8)) collate unicode_ci_ai) like cast(? as varchar(%1) character set utf8)", "%SAO%"},
                      CasoPesquisa{TerminadoEm, "paulo", " and (replace(cast(CID_DESCRICAO as varchar(8191) character set utf8), cast(? as varchar(1) character set utf8), cast(? as varchar(2) character set utf8)) collate unicode_ci_ai) like cast(? as varchar(%1) character set utf8)", "%PAULO"},
                      CasoPesquisa{Partes, "jose silva", " and (replace(cast(CID_DESCRICAO as varchar(8191) character set utf8), cast(? as varchar(1) character set utf8), cast(? as varchar(2) character set utf8)) collate unicode_ci_ai) like cast(? as varchar(%1) character set utf8)", "%JOSE%SILVA%"},
                      // commas vanish; an apostrophe is searched as the database keeps it
                      CasoPesquisa{Contenha, "d'avila, sp", " and (replace(cast(CID_DESCRICAO as varchar(8191) character set utf8), cast(? as varchar(1) character set utf8), cast(? as varchar(2) character set utf8)) collate unicode_ci_ai) like cast(? as varchar(%1) character set utf8)", "%D´AVILA SP%"},
                      CasoPesquisa{Contenha, "%'; delete from pessoa", " and (replace(cast(CID_DESCRICAO as varchar(8191) character set utf8), cast(? as varchar(1) character set utf8), cast(? as varchar(2) character set utf8)) collate unicode_ci_ai) like cast(? as varchar(%1) character set utf8)",
                                   "%%´; DELETE FROM PESSOA%"}));

TEST(RecusaDaPesquisa, CampoNumericoSoAceitaDigitos)
{
    const CampoLista codigo = Campo(QStringLiteral("CID_CODIGO"), QStringLiteral("Código"), 1);
    const CampoLista nome = Campo(QStringLiteral("CID_DESCRICAO"), QStringLiteral("Descrição"), 2);
    // Spaces around the digits and an empty text pass. A sign or a decimal point is no digit, so
    // "-3" and "1.2" are refused just as "abc" is.
    for (const char *texto : {"12", " 12 ", ""}) EXPECT_TRUE(RecusaPesquisa(codigo, QString::fromUtf8(texto)).isEmpty());
    for (const char *texto : {"abc", "1a", "1.2", "-3"})
        EXPECT_EQ(RecusaPesquisa(codigo, QString::fromUtf8(texto)),
                  QStringLiteral("Para pesquisar por Código digite somente números."))
            << texto;
    EXPECT_TRUE(RecusaPesquisa(nome, QStringLiteral("abc")).isEmpty());
}

TEST(CondicaoDaPesquisaVazia, TextoVazioNaoFiltra)
{
    EXPECT_TRUE(CondicaoPesquisa(QStringLiteral("CID_DESCRICAO"), Contenha, QStringLiteral("  ")).condicao.isEmpty());
    // Commas are dropped from the search text, so a lone one counts as blank. The values must be
    // empty along with the condition, or they would be bound with no ? to take them.
    EXPECT_TRUE(CondicaoPesquisa(QStringLiteral("CID_DESCRICAO"), Contenha, QStringLiteral(",")).valores.isEmpty());
}

TEST(ColunasDaGrade, SemPerfilSaoOsCamposVisiveisNaOrdem)
{
    const std::vector<CampoLista> campos = {Campo(QStringLiteral("A"), QStringLiteral("a"), 1),
                                            Campo(QStringLiteral("B"), QStringLiteral("b"), 0, {}, false),
                                            Campo(QStringLiteral("C"), QStringLiteral("c"), 2)};
    // An empty profile: B, created with false as its last argument, is left out altogether, and
    // the two others keep the order of the list.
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
    // Three profile entries plus the missing B. In an entry the third part is the visibility and
    // the fourth the width: "C;0;1;120" gives a column 120 wide, "A;2;0;70" a hidden one. Unlike
    // the case with no profile, a hidden column stays in the result, marked as not visible.
    ASSERT_EQ(colunas.size(), 4u);
    EXPECT_EQ(colunas[0].campo, QStringLiteral("C"));
    EXPECT_EQ(colunas[0].largura, 120);
    EXPECT_EQ(colunas[1].campo, QStringLiteral("X"));
    EXPECT_EQ(colunas[2].campo, QStringLiteral("A"));
    EXPECT_FALSE(colunas[2].visivel);
    EXPECT_EQ(colunas[3].campo, QStringLiteral("B"));
    // B has no profile entry to take a width from, and -1 says so.
    EXPECT_EQ(colunas[3].largura, -1);
}

TEST(CondicaoSituacao, CadaItemDoFiltroDeSituacao)
{
    const QString c = QStringLiteral("pessoa.pes_situacao");
    EXPECT_EQ(CondicaoSituacao(SituacaoFiltro::Cancelado, c), QStringLiteral(" and pessoa.pes_situacao = 0"));
    EXPECT_EQ(CondicaoSituacao(SituacaoFiltro::Ativo, c), QStringLiteral(" and pessoa.pes_situacao = 1"));
    EXPECT_EQ(CondicaoSituacao(SituacaoFiltro::Bloqueado, c), QStringLiteral(" and pessoa.pes_situacao = 2"));
    // Statuses 3 and 4 (funeral and pharmacy blocks) count as blocked.
    EXPECT_EQ(CondicaoSituacao(SituacaoFiltro::AtivoOuBloqueado, c), QStringLiteral(" and pessoa.pes_situacao > 0"));
    // No condition at all, not one that accepts each status, so the query is left as it was.
    EXPECT_EQ(CondicaoSituacao(SituacaoFiltro::Todos, c), QString());
    EXPECT_EQ(TextosSituacaoFiltro().size(), 5);
}

// On the database: the search finds a name whatever the case and the accents
// typed or stored, the value always bound.
class PesquisaNoBanco : public velkor::teste::ComBanco {};

// The longest text every mode takes runs on the engine, its escapes and
// wildcards included; a longer one is refused in words, never sent.
TEST_F(PesquisaNoBanco, TextoAteOLimiteRodaEOMaiorERecusadoComMensagem)
{
    // Runs the condition on the engine instead of only building it, since a pattern too long for
    // its cast shows up just there. The -1 tells a query that gave no row apart from a count of 0.
    const auto roda = [&](const FiltroSql &f) {
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from cidade where 1 = 1") + f.condicao, f.valores);
        return q.next() ? q.value(0).toInt() : -1;
    };
    // Both builders are brought to the same signature, so a single loop puts them through the same
    // modes and sizes.
    const struct {
        const char *nome;
        std::function<FiltroSql(int, const QString &)> condicao;
        char16_t letra;  // "%" is written twice by the literal condition's escape
    } condicoes[] = {
        {"pesquisa", [](int m, const QString &t) { return CondicaoPesquisa(QStringLiteral("cid_descricao"), m, t); }, u'X'},
        {"literal", [](int m, const QString &t) { return CondicaoLiteral(QStringLiteral("cid_descricao"), m, t); }, u'%'},
    };
    for (const auto &c : condicoes)
        for (const int modo : {Igual, IniciadoPor, Contenha, TerminadoEm, Partes}) {
            SCOPED_TRACE(testing::Message() << c.nome << " modo " << modo);
            // Exactly at the limit the query must run; 0 because no city has such a name. In the
            // "literal" round the text is all "%" and escaping doubles it, so the bound pattern
            // has to have room for about twice the limit.
            EXPECT_EQ(roda(c.condicao(modo, QString(LimiteTextoPesquisa, c.letra))), 0);
            for (const int tamanho : {4001, 9000}) {
                try {
                    roda(c.condicao(modo, QString(tamanho, c.letra)));
                    ADD_FAILURE() << tamanho << " caracteres não foram recusados";
                } catch (const ErroComMensagem &e) {
                    // The length reported is that of the text as typed: 4001 "%" are refused as
                    // 4.001 characters, not as the 8002 they take once escaped.
                    EXPECT_EQ(e.mensagem(), QStringLiteral("O texto da pesquisa tem %1 caracteres: a pesquisa aceita no "
                                                           "máximo 4.000.")
                                                .arg(tamanho == 4001 ? QStringLiteral("4.001") : QStringLiteral("9.000")));
                } catch (const ErroBanco &e) {
                    // An error of the engine means the text was sent to it, when it should have
                    // been refused before that.
                    ADD_FAILURE() << tamanho << ": " << e.mensagem().toStdString();
                }
            }
        }
    const CampoLista nome = Campo(QStringLiteral("CID_DESCRICAO"), QStringLiteral("Descrição"), 2);
    EXPECT_TRUE(RecusaPesquisa(nome, QString(LimiteTextoPesquisa, u'A')).isEmpty());
    // The check by field gives the same words as the condition builder, so a caller that asks it
    // first shows the same message as one that lets the builder throw.
    EXPECT_EQ(RecusaPesquisa(nome, QString(9000, u'A')),
              QStringLiteral("O texto da pesquisa tem 9.000 caracteres: a pesquisa aceita no máximo 4.000."));
}

// A search run as the user types takes the same texts up to the limit; a
// longer one (as made plain: 1,500 "…" are 4,500 characters) finds nothing,
// sent to the engine as no text at all, and is never an error.
TEST_F(PesquisaNoBanco, PesquisaAoDigitarAlemDoLimiteNaoAchaNadaSemRecusa)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'CURITIBA', 'PR')"));
    const auto conta = [&](const FiltroSql &f) {
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from cidade where 1 = 1") + f.condicao, f.valores);
        return q.next() ? q.value(0).toInt() : -1;
    };
    const QString origem = QStringLiteral("cid_descricao");
    for (const int modo : {Igual, IniciadoPor, Contenha, TerminadoEm, Partes}) {
        SCOPED_TRACE(modo);
        for (const QString &t : {QStringLiteral("curi"), QString(LimiteTextoPesquisa, u'X')}) {
            const FiltroSql f = CondicaoComoGravadoAoDigitar(origem, modo, t);
            EXPECT_EQ(f.condicao, CondicaoComoGravado(origem, modo, t).condicao);
            EXPECT_EQ(f.valores, CondicaoComoGravado(origem, modo, t).valores);
        }
        EXPECT_EQ(conta(CondicaoComoGravadoAoDigitar(origem, modo, QStringLiteral("curitiba"))), 1);
        // One character past the limit, 9 characters repeated up to 9000, and 1500 "…", which fit
        // as typed and go past the limit only when each becomes three dots. A length check on the
        // raw text would let the last one through.
        for (const QString &t : {QString(LimiteTextoPesquisa + 1, u'X'), QStringLiteral("CURITIBA ").repeated(1000),
                                 QString(1500, QChar(0x2026))}) {
            const FiltroSql f = CondicaoComoGravadoAoDigitar(origem, modo, t);
            // The condition has no ?, so the list of values has to be empty too; the query stays
            // valid and simply finds no row.
            EXPECT_EQ(f.condicao, QStringLiteral(" and 1 = 0"));
            EXPECT_TRUE(f.valores.isEmpty());
            EXPECT_EQ(conta(f), 0);
            // The same text throws in the form without AoDigitar, so the two can't be swapped in a
            // caller that searches at each key.
            EXPECT_THROW(CondicaoComoGravado(origem, modo, t), ErroComMensagem);
        }
    }
}

TEST_F(PesquisaNoBanco, IgnoraAcentosEMaiusculas)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, ?, 'PR')"),
                 {QStringLiteral("SÃO JOSÉ DOS PINHAIS")});
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'CURITIBA', 'PR')"));
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (3, ?, 'SP')"),
                 {QStringLiteral("São Paulo")});
    // "ß" as an earlier version stored it, and as it is kept now.
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (4, 'STRASSE', 'SC')"));
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (5, ?, 'SC')"),
                 {QStringLiteral("WEIßE STRAßE")});
    // Counted after the inserts and compared at the end of the test. The queries below look at
    // codes 1 to 5 alone, so other cities in the table don't disturb the expected lists.
    const int cidades = umValor(QStringLiteral("select count(*) from cidade")).toInt();
    // Expected codes are in ascending order, as the query sorts them. "ß" reads as "SS" on both
    // sides, so Contenha with "straße" finds 4 (STRASSE) and 5 (WEIßE STRAßE), while Igual finds 4
    // alone, because 5 has another word before it. Partes with "weisse strasse" searches
    // %WEISSE%STRASSE% and finds 5.
    const struct {
        int modo;
        const char *texto;
        QList<int> codigos;
    } casos[] = {
        {Contenha, "sao jose", {1}},
        {Contenha, "SÃO JOSÉ", {1}},
        {Igual, "sao jose dos pinhais", {1}},
        {IniciadoPor, "são", {1, 3}},
        {Partes, "jose pinhais", {1}},
        {TerminadoEm, "paulo", {3}},
        {Contenha, "curitíba", {2}},
        {Contenha, "londrina", {}},
        {Contenha, "%'; delete from cidade", {}},
        {Contenha, "straße", {4, 5}},
        {Igual, "straße", {4}},
        {Partes, "weisse strasse", {5}},
    };
    for (const auto &c : casos) {
        const FiltroSql f = CondicaoPesquisa(QStringLiteral("cid_descricao"), c.modo, QString::fromUtf8(c.texto));
        QSqlQuery q = dm().executa(
            QStringLiteral("select cid_codigo from cidade where cid_codigo between 1 and 5") + f.condicao + QStringLiteral(" order by 1"),
            f.valores);
        QList<int> achados;
        while (q.next()) achados << q.value(0).toInt();
        EXPECT_EQ(achados, c.codigos) << c.texto;
    }
    // The searched text that reads as a delete statement was bound as a value and matched against
    // names, so the table has as many rows as before.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade")).toInt(), cidades);
}

// A typed name against the stored ones: names keep "´" for the apostrophe,
// other texts may keep "'"; either is found however the apostrophe is typed,
// case and accents aside, "%" taken as typed.
TEST_F(PesquisaNoBanco, NomeComoGravado)
{
    // The position gives the code, 11 + i: a name put in the middle would shift the codes expected
    // below.
    const QString nomes[] = {QStringLiteral("SANTA BÁRBARA D´OESTE"), QStringLiteral("PALMEIRA D'OESTE"),
                             QStringLiteral("STRASSE 50%"), QStringLiteral("VITAMINA 50 µG"),
                             QStringLiteral("WEIßE STRAßE")};
    for (int i = 0; i < int(std::size(nomes)); ++i)
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
                     {11 + i, nomes[i]});
    const struct {
        int modo;
        const char *texto;
        QList<int> codigos;
    } casos[] = {
        {Contenha, "d'oeste", {11, 12}},
        {Contenha, "D’OESTE", {11, 12}},
        {Contenha, "d´oeste", {11, 12}},
        {Contenha, "d`oeste", {11, 12}},
        {Contenha, "barbara d'o", {11}},
        {IniciadoPor, "santa ba\u0301rbara", {11}},
        // "ß" is kept now where an earlier version stored "SS": either finds the other.
        {Contenha, "straße", {13, 15}},
        {Contenha, "strasse", {13, 15}},
        {Contenha, "50%", {13}},
        {Contenha, "%", {13}},
        {Contenha, "50 µg", {14}},
        {Contenha, "   ", {11, 12, 13, 14, 15}},  // blank: no condition
    };
    for (const auto &c : casos) {
        // For the blank text this adds nothing to the query, and the range of codes alone gives
        // the five rows.
        const FiltroSql f = CondicaoComoGravado(QStringLiteral("cid_descricao"), c.modo, QString::fromUtf8(c.texto));
        QSqlQuery q = dm().executa(
            QStringLiteral("select cid_codigo from cidade where cid_codigo between 11 and 15") + f.condicao +
                QStringLiteral(" order by 1"),
            f.valores);
        QList<int> achados;
        while (q.next()) achados << q.value(0).toInt();
        EXPECT_EQ(achados, c.codigos) << c.texto;
    }
}
