/*
 * Checks the member search from typed text to rows found: the column, mode and text become a
 * condition with bound values, which is appended to a list query and run. The pattern test needs
 * no database and compares the texts directly; the others share a fixture whose members are chosen
 * as near misses of one another. Conditions start with " and" and keep their values in the order
 * of their question marks, so a query is always base text, condition, then any ordering. The last
 * test does the same for the list of cancelled members.
 */
#include "bancoteste.h"

#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/database/linhas.h"
#include "core/database/pesquisa.h"
#include "members/pesquisaassociado.h"

using namespace velkor;
using velkor::teste::ComBanco;

namespace {

class PesquisaAssociado : public ComBanco {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the inserts below already use dm().
        ComBanco::SetUp();
        // Code and contract differ on purpose, so a hit on contract 77 shows as code 2. Members 3
        // and 4 differ just where an unescaped % or _ would match both: "50%" against "500",
        // "RUA_B" against "RUAXB". Member 5 keeps a plain apostrophe because these inserts do not
        // pass through TextoNome.
        const QVariantList membros[] = {
            {1, 1234, "JOSE DA SILVA", "RUA DAS FLORES", "529.982.247-25"},
            {2, 77, "MARIA SOUZA SILVA", "AV BRASIL", "111.444.777-35"},
            {3, 78, "PROMO 50% OFF", "RUA_B", QVariant()},
            {4, 79, "PROMO 500 OFF", "RUAXB", QVariant()},
            {5, 80, "D'AVILA", "TRAVESSA", QVariant()},
        };
        for (const auto &m : membros)
            dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, "
                                        "pes_endereco, pes_cpfcnpj, pes_situacao) values (?, 1, ?, ?, ?, ?, 1)"),
                         m);
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome) "
                                    "values (9, 1, 9, 'JOSE EXCLUIDO')"));
        // Member 9 has the excluded mark but no cancellation date, which the date filter of the
        // last test relies on.
        dm().executa(QStringLiteral("update pessoa set pes_excluido = 1 where pes_codigo = 9"));
        dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (2, 1, 'JOAO SOUZA')"));
        dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (2, 0, 'MARIA SOUZA SILVA')"));
    }
    // Returns the codes found in ascending order, whatever the names, so the expected lists must
    // be written ascending too. No match gives an empty list.
    QList<qint64> titulares(const QString &origem, int modo, const QString &texto)
    {
        const FiltroSql f = CondicaoTitular(origem, modo, texto);
        const Linhas l = LeLinhas(dm(), SqlListaAssociados + f.condicao + QStringLiteral(" order by pessoa.pes_codigo"),
                                  f.valores);
        QList<qint64> r;
        for (int i = 0; i < l.tamanho(); ++i) r << l.valor(i, QStringLiteral("PES_CODIGO")).toLongLong();
        return r;
    }
};

const QString Nome = QStringLiteral("pessoa.pes_nome");

}  // namespace

TEST(PadraoPesquisa, ModosETextoLiteral)
{
    // Partes turns the spaces between words into %, so "X Y" becomes %X%Y% and the words must
    // appear in that order. A typed %, _ or backslash gets a backslash before it and stands for
    // itself; the C++ literals double each backslash once more.
    const struct {
        int modo;
        const char *texto, *padrao;
    } casos[] = {
        {Igual, "JOSE", "JOSE"},           {IniciadoPor, "JOSE", "JOSE%"},  {Contenha, "JOSE", "%JOSE%"},
        {TerminadoEm, "SILVA", "%SILVA"},  {Partes, "X Y", "%X%Y%"},        {Partes, "JOSE DA SILVA", "%JOSE%DA%SILVA%"},
        {Contenha, "50%", "%50\\%%"},      {IniciadoPor, "A_B", "A\\_B%"},  {Contenha, "C:\\", "%C:\\\\%"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(PadraoPesquisaLiteral(c.modo, QString::fromUtf8(c.texto)), QString::fromUtf8(c.padrao)) << c.texto;

    // a whole number is the contract, whatever the field and mode
    const FiltroSql n = CondicaoTitular(QStringLiteral("pessoa.pes_endereco"), Partes, QStringLiteral(" 1234 "));
    // The spaces around 1234 do not stop it from counting as a whole number, and neither the
    // address column nor the mode leaves a trace in the condition.
    EXPECT_EQ(n.condicao, QStringLiteral(" and pessoa.pes_contrato = ?"));
    EXPECT_EQ(n.valores, QVariantList{1234});
    // the apostrophe is written as the names keep it, commas are dropped, the rest upper case
    // (after the two of the column's "ß" read as "SS")
    const QVariantList davila{QStringLiteral("ß"), QStringLiteral("SS"), QStringLiteral("%D´AVILA%")};
    // The first two values fill the question marks of the column's replacement and so come before
    // the pattern. For the text, "d'avila, " becomes D´AVILA without comma or trailing space, and
    // Contenha puts % on both sides.
    EXPECT_EQ(CondicaoTitular(Nome, Contenha, QStringLiteral("d'avila, ")).valores, davila);
    EXPECT_EQ(CondicaoDependente(Contenha, QStringLiteral("d’avila, ")).valores, davila);
}

TEST_F(PesquisaAssociado, CadaModoAchaOsAssociados)
{
    // The first two rows search by contract although they name other columns; "529.982" has a dot,
    // is no whole number and stays a CPF search. Igual compares the whole name, so "JOSE" finds
    // nobody, and no name ends in SOUZA. "D'AVILA" misses member 5 because the typed apostrophe
    // becomes "´" while that row holds a plain one; "DAVILA" misses because an apostrophe is not
    // skipped.
    const struct {
        QString origem;
        int modo;
        const char *texto;
        QList<qint64> achados;
    } casos[] = {
        {Nome, Contenha, "1234", {1}},
        {QStringLiteral("pessoa.pes_cpfcnpj"), Igual, "77", {2}},
        {Nome, Igual, "jose da silva", {1}},
        {Nome, Igual, "JOSE", {}},
        {Nome, IniciadoPor, "MARIA", {2}},
        {Nome, Contenha, "SILVA", {1, 2}},
        {Nome, TerminadoEm, "SOUZA", {}},
        {Nome, Partes, "JOSE SILVA", {1}},
        {Nome, Partes, "MARIA SILVA", {2}},
        {Nome, Contenha, "50%", {3}},
        {QStringLiteral("pessoa.pes_endereco"), Contenha, "RUA_B", {3}},
        {Nome, Contenha, "DAVILA", {}},
        {Nome, Contenha, "D'AVILA", {}},
        {QStringLiteral("pessoa.pes_cpfcnpj"), Igual, "529.982.247-25", {1}},
        {QStringLiteral("pessoa.pes_cpfcnpj"), IniciadoPor, "529.982", {1}},
        {Nome, Contenha, "EXCLUIDO", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(titulares(c.origem, c.modo, QString::fromUtf8(c.texto)), c.achados) << c.texto;
}

TEST_F(PesquisaAssociado, DependentesPorNome)
{
    const FiltroSql f = CondicaoDependente(Partes, QStringLiteral("joao souza"));
    // The ordering is a separate constant because the condition has to continue the where clause
    // before it.
    const Linhas l = LeLinhas(dm(), SqlListaDependentes + f.condicao + OrdemListaDependentes, f.valores);
    ASSERT_EQ(l.tamanho(), 1) << "the holder's own row (dependant 0) is not listed";
    // The row carries the holder's code, so a dependant's name leads back to member 2.
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_CODIGO")).toLongLong(), 2);
}

// A name is stored with its apostrophe as "´": typed with a plain, a curly or
// a grave one it is found, among holders and dependants alike.
TEST_F(PesquisaAssociado, NomeComApostrofoAchadoComoFoiDigitado)
{
    // Unlike the fixture's rows, these names go through TextoNome and TextoValor, so they are
    // stored in the form the search expects: "lia d’ávila" becomes LIA D´ÁVILA.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) "
                                "values (6, 1, 81, ?, 1)"),
                 {TextoValor(TextoNome(QStringLiteral("joão d'ávila")), true)});
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (6, 1, ?)"),
                 {TextoValor(TextoNome(QStringLiteral("lia d’ávila")), true)});
    // The last form is the stored one itself. Member 5 must stay out of each result, since its
    // apostrophe was stored plain.
    for (const char *digitado : {"D'ÁVILA", "d’ávila", "D`ÁVILA", "D´ÁVILA"}) {
        SCOPED_TRACE(digitado);
        EXPECT_EQ(titulares(Nome, Contenha, QString::fromUtf8(digitado)), QList<qint64>{6});
        const FiltroSql f = CondicaoDependente(Contenha, QString::fromUtf8(digitado));
        const Linhas l = LeLinhas(dm(), SqlListaDependentes + f.condicao + OrdemListaDependentes, f.valores);
        // Stops here when nothing was found, so that row 0 is read only if it exists.
        ASSERT_EQ(l.tamanho(), 1);
        EXPECT_EQ(l.valor(0, QStringLiteral("DEP_NOME")).toString(), QStringLiteral("LIA D´ÁVILA"));
    }
}

// "ß" is kept now where an earlier version stored "SS": a member of either
// time is found typed either way.
TEST_F(PesquisaAssociado, NomeComEszettAchadoDosDoisJeitos)
{
    // Member 7 holds the older spelling as plain text, member 8 the "ß" kept by TextoNome. The
    // search reads both column and typed text with SS: "straße" is sought as STRASSE, and ANNA
    // STRAßE is compared as ANNA STRASSE.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) "
                                "values (7, 1, 82, 'KARL STRASSE', 1)"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) "
                                "values (8, 1, 83, ?, 1)"),
                 {TextoValor(TextoNome(QStringLiteral("anna straße")), true)});
    for (const char *digitado : {"straße", "STRASSE", "Strasse"}) {
        SCOPED_TRACE(digitado);
        EXPECT_EQ(titulares(Nome, Contenha, QString::fromUtf8(digitado)), (QList<qint64>{7, 8}));
    }
    // The replacement also has to hold for a whole-name comparison and for separate words, where
    // the first name then picks one of the two.
    EXPECT_EQ(titulares(Nome, Igual, QStringLiteral("anna strasse")), QList<qint64>{8});
    EXPECT_EQ(titulares(Nome, Partes, QStringLiteral("karl straße")), QList<qint64>{7});
}

TEST_F(PesquisaAssociado, ArquivoDeCanceladosPorDataBairroNomeOuCpf)
{
    dm().executa(QStringLiteral("insert into bairro (bai_codigo, bai_descricao) values (4, 'CENTRO')"));
    // Members 1 and 2 join member 9 among the excluded, but only they get a date and a district.
    dm().executa(QStringLiteral("update pessoa set pes_excluido = 1, pes_dtcancelamento = ?, bai_codigo = 4 where "
                                "pes_codigo in (1, 2)"),
                 {QDate(2026, 3, 10)});
    // No ordering is added here, unlike in titulares, so the results show the order of the list
    // query itself.
    auto achados = [this](const FiltroCancelados &f) {
        const FiltroSql c = CondicaoCancelados(f);
        const Linhas l = LeLinhas(dm(), SqlAssociadosCancelados + c.condicao, c.valores);
        QList<qint64> r;
        for (int i = 0; i < l.tamanho(); ++i) r << l.valor(i, QStringLiteral("PES_CODIGO")).toLongLong();
        return r;
    };
    // JOSE DA SILVA, JOSE EXCLUIDO, MARIA SOUZA SILVA: hence 1, 9, 2. An empty filter restricts
    // nothing.
    EXPECT_EQ(achados({}), (QList<qint64>{1, 9, 2})) << "ordered by name";
    // Member 9 drops out because it has no cancellation date to fall within the range.
    EXPECT_EQ(achados({QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}, false, {}}), (QList<qint64>{1, 2}));
    EXPECT_EQ(achados({{}, {}, QStringLiteral("cent"), {}, false, QStringLiteral("silva")}), (QList<qint64>{1, 2}));
    // A whole number is taken as the contract here too: 77 belongs to member 2.
    EXPECT_EQ(achados({{}, {}, {}, {}, false, QStringLiteral("77")}), QList<qint64>{2});
    // With the flag set, the same text field is compared with the CPF instead of the name.
    EXPECT_EQ(achados({{}, {}, {}, {}, true, QStringLiteral("529.982.247-25")}), QList<qint64>{1});
    // A typed % is literal in the district as well; as a wildcard it would match CENTRO and return
    // members 1 and 2.
    EXPECT_EQ(achados({{}, {}, QStringLiteral("%"), {}, false, {}}), QList<qint64>{});
}
