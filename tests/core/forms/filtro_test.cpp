/*
 * Tests the builder of custom filters, which turns choices made step by step into a readable text,
 * an SQL condition with placeholders and the list of values for them. The order is fixed: field,
 * condition, content, then an operator that joins the next element or ends the filter, and last
 * confirma(). Steps that can refuse return a message, and an empty string means success. Field and
 * condition are passed as indexes, which the helpers find from their labels.
 */
#include "core/forms/filtro.h"

#include <gtest/gtest.h>

using namespace velkor;

namespace {
// Finds a field by the label the user sees, so the tests do not depend on its position. An unknown
// label gives -1.
int indiceCampo(const QString &rotulo)
{
    for (int i = 0; i < CamposFiltro().size(); ++i)
        if (CamposFiltro()[i].rotulo == rotulo) return i;
    return -1;
}
int indiceCondicao(const QString &c) { return int(CondicoesFiltro().indexOf(c)); }

// field, condition and content; the refusal of the first step that fails
QString elemento(ConstrutorFiltro &f, const QString &campo, const QString &condicao, const QString &conteudo)
{
    // Stops at the first refusal, so a test sees the message of the step that failed and not a
    // later one caused by it.
    if (QString m = f.escolheCampo(indiceCampo(campo)); !m.isEmpty()) return m;
    if (QString m = f.escolheCondicao(indiceCondicao(condicao)); !m.isEmpty()) return m;
    return f.informaConteudo(conteudo);
}
}  // namespace

TEST(FiltroPersonalizado, TemTrintaESeteCampos)
{
    EXPECT_EQ(CamposFiltro().size(), 37);
    EXPECT_EQ(CamposFiltro().first().campo, QStringLiteral("PES_CONTRATO"));
    EXPECT_EQ(CamposFiltro().last().rotulo, QStringLiteral("At.Cadastro"));
}

TEST(FiltroPersonalizado, ExemploNomeContemECidadeIgual)
{
    ConstrutorFiltro f;
    EXPECT_TRUE(elemento(f, QStringLiteral("Nome"), QStringLiteral("Contem"), QStringLiteral("JOSE")).isEmpty());
    // Operator 1 joins with "and", 2 with "or", 3 opens and 4 closes a parenthesis, and 0 ends the
    // filter.
    f.escolheOperador(1);
    EXPECT_TRUE(elemento(f, QStringLiteral("Cód.Cidade"), QStringLiteral("Igual a"), QStringLiteral("12")).isEmpty());
    f.escolheOperador(0);
    EXPECT_TRUE(f.confirma().isEmpty());
    EXPECT_EQ(f.textoLegivel(), QStringLiteral("Nome Contem JOSE E Cód.Cidade Igual a 12"));
    // The contents appear in the SQL only as placeholders. The percent signs for "Contem" are put
    // into the value, not the text.
    EXPECT_EQ(f.textoSql(), QStringLiteral(" pessoa.PES_NOME like  ? and  pessoa.CID_CODIGO =  ?"));
    ASSERT_EQ(f.valores().size(), 2);
    EXPECT_EQ(f.valores()[0].toString(), QStringLiteral("%JOSE%"));
    EXPECT_EQ(f.valores()[1].toDouble(), 12.0);
    const TFiltroAdicional r = f.resultado();
    // The parentheses keep an "or" inside the filter from escaping the conditions of the query it
    // is added to.
    EXPECT_EQ(r.condicao, QStringLiteral(" and (") + f.textoSql() + QStringLiteral(" )"));
    EXPECT_EQ(r.texto, f.textoLegivel());
}

TEST(FiltroPersonalizado, IntervalosPedemDoisValores)
{
    ConstrutorFiltro f;
    // One content holds both ends, split at the "E" in either case, and yields two values in the
    // order typed.
    EXPECT_TRUE(elemento(f, QStringLiteral("Matrícula"), QStringLiteral("No intervalo de"), QStringLiteral("10 E 20")).isEmpty());
    f.escolheOperador(2);
    EXPECT_TRUE(elemento(f, QStringLiteral("Vencimento"), QStringLiteral("Fora do Intervalo"),
                         QStringLiteral("01/01/2020 e 31/12/2020"))
                    .isEmpty());
    EXPECT_EQ(f.textoSql(), QStringLiteral(" pessoa.PES_CONTRATO between  ? and ? or  pessoa.PES_DTVENCIMENTO not between  ? and ?"));
    ASSERT_EQ(f.valores().size(), 4);
    EXPECT_EQ(f.valores()[2].toDate(), QDate(2020, 1, 1));
    EXPECT_EQ(f.valores()[3].toDate(), QDate(2020, 12, 31));

    ConstrutorFiltro g;
    EXPECT_FALSE(elemento(g, QStringLiteral("Matrícula"), QStringLiteral("No intervalo de"), QStringLiteral("10")).isEmpty());
    // A lone value is refused whole: the 10 must not stay behind without its placeholder pair.
    EXPECT_TRUE(g.valores().isEmpty());
}

TEST(FiltroPersonalizado, DataComAnoDeDoisDigitosComoNoCampoDeData)
{
    ConstrutorFiltro f;
    EXPECT_TRUE(elemento(f, QStringLiteral("Vencimento"), QStringLiteral("Igual a"), QStringLiteral("5/3/23")).isEmpty());
    ASSERT_EQ(f.valores().size(), 1);
    // Read as day, month, year, with 23 taken as 2023.
    EXPECT_EQ(f.valores()[0].toDate(), QDate(2023, 3, 5));
}

TEST(FiltroPersonalizado, ConteudoInvalidoERecusadoSemMudarNada)
{
    struct Caso {
        const char *campo, *condicao, *conteudo;
    };
    // A letter in a number, a day that does not exist, and an interval whose first date is good
    // but whose second is not. The last shows that both ends are checked before anything is kept.
    for (const Caso &c : {Caso{"Matrícula", "Igual a", "12A"}, Caso{"Vencimento", "Igual a", "31/02/2020"},
                          Caso{"Dt.Cadastro", "No intervalo de", "01/01/2020 E 99/99/2020"}}) {
        ConstrutorFiltro f;
        ASSERT_TRUE(f.escolheCampo(indiceCampo(QString::fromUtf8(c.campo))).isEmpty());
        ASSERT_TRUE(f.escolheCondicao(indiceCondicao(QString::fromUtf8(c.condicao))).isEmpty());
        const QString antes = f.textoSql();
        EXPECT_FALSE(f.informaConteudo(QString::fromUtf8(c.conteudo)).isEmpty()) << c.conteudo;
        EXPECT_EQ(f.textoSql(), antes);
        // The builder still waits for the content, so the user can retype it without choosing
        // field and condition again.
        EXPECT_TRUE(f.aguardandoConteudo());
    }
}

TEST(FiltroPersonalizado, ApostrofoViraAcentoEIgualComparaTextoExato)
{
    ConstrutorFiltro f;
    EXPECT_TRUE(elemento(f, QStringLiteral("Nome"), QStringLiteral("Igual a"), QStringLiteral("D'AVILA")).isEmpty());
    EXPECT_EQ(f.valores().value(0).toString(), QStringLiteral("D´AVILA"));
    // The name must travel as a value and never become part of the SQL text.
    EXPECT_FALSE(f.textoSql().contains(QStringLiteral("AVILA")));
}

TEST(FiltroPersonalizado, ForaDeOrdemERecusado)
{
    ConstrutorFiltro f;
    EXPECT_EQ(f.confirma(), QStringLiteral("Filtro inválido por favor verifique."));
    EXPECT_EQ(f.escolheCondicao(0), MensagemExpressaoIncompleta());
    ASSERT_TRUE(f.escolheCampo(0).isEmpty());
    // Kept to prove that choosing a second field before a condition leaves the filter as it was.
    const QString antes = f.textoLegivel();
    EXPECT_EQ(f.escolheCampo(1), MensagemExpressaoIncompleta());
    EXPECT_EQ(f.textoLegivel(), antes);
    ASSERT_TRUE(f.escolheCondicao(3).isEmpty());
    EXPECT_EQ(f.informaConteudo(QStringLiteral("  ")), MensagemExpressaoIncompleta());
    ASSERT_TRUE(f.informaConteudo(QStringLiteral("5")).isEmpty());
    f.escolheOperador(1);
    f.escolheOperador(3);  // "(" needs "Fim " again before OK
    ASSERT_TRUE(elemento(f, QStringLiteral("Nome"), QStringLiteral("Contem"), QStringLiteral("A")).isEmpty());
    f.escolheOperador(4);
    // The parentheses balance here, yet the filter is not finished until operator 0 ends it.
    EXPECT_FALSE(f.confirma().isEmpty());
    f.escolheOperador(0);
    EXPECT_TRUE(f.confirma().isEmpty());
}

TEST(FiltroPersonalizado, ParentesesSemParSaoRecusados)
{
    // ")" then "(" would close the list's own condition and open another.
    const QString semPar =
        QStringLiteral("Os parênteses do filtro não fecham: cada \"(\" precisa do seu \")\", nessa ordem.");
    struct Caso {
        const char *nome;
        QList<int> antes, depois;  // operators around the one element
        bool aceito;
    } casos[] = {
        {"fecha e abre", {}, {4, 2, 3}, false},
        {"abre sem fechar", {3}, {}, false},
        {"fecha sem abrir", {}, {4}, false},
        {"abre e fecha", {3}, {4}, true},
    };
    // "fecha e abre" builds the element followed by ") or (": one of each kind, so counting them
    // would accept it. The check must follow their order and refuse a closing one that comes
    // first.
    for (const Caso &c : casos) {
        ConstrutorFiltro f;
        for (int o : c.antes) f.escolheOperador(o);
        ASSERT_TRUE(elemento(f, QStringLiteral("Nome"), QStringLiteral("Contem"), QStringLiteral("JOSE")).isEmpty());
        for (int o : c.depois) f.escolheOperador(o);
        f.escolheOperador(0);
        EXPECT_EQ(f.confirma(), c.aceito ? QString() : semPar) << c.nome;
    }
}
