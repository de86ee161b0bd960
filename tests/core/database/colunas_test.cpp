/*
 * Checks the column table that ties a struct's fields to database columns, so that one declaration
 * serves inserting, updating and reading. valores() turns a record into pairs of name and value,
 * ComandoInsercao and ComandoAlteracao turn the pairs into SQL with placeholders, and le(),
 * lista(), primeiro() and registros() fill records by column name. The database tests write and
 * read through the same table and compare whole structs, which covers both directions.
 */
#include "bancoteste.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
struct Pessoa {
    int codigo = 0;
    QString nome;
    int cidade = 0;
    int situacao = 0;
    bool global = false;
    Money rendimento;
    QDate admissao;
    // Compares all fields, so a field added here but left out of colunas() fails the round trip as
    // soon as a test gives it a value other than its default.
    bool operator==(const Pessoa &) const = default;
};

const ColunasRegistro<Pessoa> &colunas()
{
    // Built once, on the first call, and shared from then on. cid_codigo is declared with codigo()
    // because its 0 stands for no city and is written as null.
    static const ColunasRegistro<Pessoa> c = [] {
        ColunasRegistro<Pessoa> t;
        t.inteiro(QStringLiteral("col_codigo"), &Pessoa::codigo)
            .texto(QStringLiteral("col_nome"), &Pessoa::nome)
            .codigo(QStringLiteral("cid_codigo"), &Pessoa::cidade)
            .inteiro(QStringLiteral("col_situacao"), &Pessoa::situacao)
            .marca(QStringLiteral("col_relglobal"), &Pessoa::global)
            .valor(QStringLiteral("col_rendimento"), &Pessoa::rendimento)
            .data(QStringLiteral("col_dtadmissao"), &Pessoa::admissao);
        return t;
    }();
    return c;
}
}  // namespace

class Colunas : public ComBanco {
protected:
    Pessoa le(int codigo)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select * from colaborador where col_codigo = ?"), {codigo});
        Pessoa p;
        EXPECT_TRUE(q.next());
        colunas().le(q.record(), p);
        return p;
    }
    // Gives the column as the database holds it, so that a null can be told from a 0 or an empty
    // text, which look alike once read into a Pessoa. The name is pasted into the statement
    // because a placeholder cannot stand for a column.
    QVariant coluna(const QString &nome, int codigo)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select %1 from colaborador where col_codigo = ?").arg(nome), {codigo});
        EXPECT_TRUE(q.next());
        return q.value(0);
    }
};

TEST(ComandoSql, InsercaoEAlteracaoPelaListaDeColunas)
{
    const ColunasValores colunas{{QStringLiteral("cid_codigo"), 7}, {QStringLiteral("cid_descricao"), QStringLiteral("X")}};
    const ComandoSql i = ComandoInsercao(QStringLiteral("cidade"), colunas);
    EXPECT_EQ(i.sql, QStringLiteral("insert into cidade (cid_codigo,cid_descricao) values (?,?)"));
    // The values follow the order of the columns, as the placeholders are matched by position
    // alone.
    EXPECT_EQ(i.valores, (QVariantList{7, QStringLiteral("X")}));
    // The key is not written again: its value goes last, for the condition.
    const ComandoSql a = ComandoAlteracao(QStringLiteral("cidade"), colunas, QStringLiteral("cid_codigo"), 7);
    EXPECT_EQ(a.sql, QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"));
    EXPECT_EQ(a.valores, (QVariantList{QStringLiteral("X"), 7}));
}

TEST_F(Colunas, UmaTabelaLeEGravaOMesmoRegistro)
{
    // cheia gives every field something other than its default, so a column lost on the way shows
    // up. vazia leaves all but the key at the default, and must come back equal although some of
    // its columns are stored as null.
    const Pessoa cheia{40, QStringLiteral("ANA ÁVILA"), 3, 2, true, *Money::fromBr(u"1.234,56"), QDate(2024, 2, 29)};
    const Pessoa vazia{41, QString(), 0, 0, false, Money{}, QDate()};
    for (const Pessoa &p : {cheia, vazia}) {
        const ComandoSql c = ComandoInsercao(QStringLiteral("colaborador"), colunas().valores(p));
        dm().executa(c.sql, c.valores);
        EXPECT_EQ(le(p.codigo), p) << p.codigo;
    }
    // Nothing is written as null: an empty text, a code 0 and an invalid date.
    for (const char *nome : {"col_nome", "cid_codigo", "col_dtadmissao"})
        EXPECT_TRUE(coluna(QString::fromLatin1(nome), 41).isNull()) << nome;
    EXPECT_EQ(coluna(QStringLiteral("col_relglobal"), 41).toInt(), 0);

    Pessoa mudada = cheia;
    mudada.nome = QStringLiteral("ANA");
    // The stored city is 3, so the update has to write null over it. Leaving empty fields out of
    // the statement would keep the 3 and fail the comparison below.
    mudada.cidade = 0;
    const ComandoSql a =
        ComandoAlteracao(QStringLiteral("colaborador"), colunas().valores(mudada), QStringLiteral("col_codigo"), 40);
    EXPECT_EQ(dm().executaComando(a.sql, a.valores), 1);
    EXPECT_EQ(le(40), mudada);
    EXPECT_EQ(le(41), vazia) << "only the key's row changes";
}

TEST_F(Colunas, LinhasDeUmaConsultaViramRegistrosPeloNomeDaColuna)
{
    const Pessoa ana{40, QStringLiteral("ANA"), 3, 2, true, *Money::fromBr(u"0,07"), QDate(2024, 2, 29)};
    const Pessoa bia{41, QStringLiteral("BIA"), 0, 1, false, Money{}, QDate()};
    for (const Pessoa &p : {ana, bia}) {
        const ComandoSql c = ComandoInsercao(QStringLiteral("colaborador"), colunas().valores(p));
        dm().executa(c.sql, c.valores);
    }
    // Columns in another order and case, one computed under an alias, one missing.
    const QString sql = QStringLiteral(
        "select col_dtadmissao, COL_RENDIMENTO, col_relglobal, col_situacao + 0 as col_situacao, col_nome, "
        "col_codigo from colaborador where col_codigo in (40, 41) order by col_codigo");
    const QList<Pessoa> lidas = colunas().lista(dm(), sql);
    ASSERT_EQ(lidas.size(), 2);
    Pessoa semCidade = ana;
    semCidade.cidade = 0;  // not read: the record's default
    EXPECT_EQ(lidas[0], semCidade);
    EXPECT_EQ(lidas[1], bia);

    const auto primeira = colunas().primeiro(dm(), QStringLiteral("select * from colaborador where col_codigo = ?"), {40});
    ASSERT_TRUE(primeira.has_value());
    EXPECT_EQ(*primeira, ana);
    // No row with that key gives an empty optional, not a record of defaults.
    EXPECT_FALSE(colunas().primeiro(dm(), QStringLiteral("select * from colaborador where col_codigo = ?"), {99}));
}

TEST(ColunasSoDeLeitura, FicamForaDaGravacao)
{
    struct Linha {
        int codigo = 0;
        QString calculado;
    };
    ColunasRegistro<Linha> t;
    // A column declared with leitura() has only a function that fills the field when reading.
    // valores() therefore gives col_codigo alone, and the "X" set below is never written.
    t.inteiro(QStringLiteral("col_codigo"), &Linha::codigo)
        .leitura(QStringLiteral("calculado"), [](Linha &l, const QVariant &v) { l.calculado = v.toString(); });
    const ColunasValores v = t.valores(Linha{7, QStringLiteral("X")});
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].first, QStringLiteral("col_codigo"));
    // Rows made by hand, so no database is needed. The names are in upper case while the table
    // declares them in lower case, and they must still match.
    Linhas l;
    l.campos = {QStringLiteral("COL_CODIGO"), QStringLiteral("CALCULADO")};
    l.valores = {{7, QStringLiteral("LIDO")}};
    const QList<Linha> lidas = t.registros(l);
    ASSERT_EQ(lidas.size(), 1);
    EXPECT_EQ(lidas[0].calculado, QStringLiteral("LIDO"));
}

TEST_F(Colunas, ValorGravadoELidoExatoAteOLimiteDaColuna)
{
    // numeric(15,2), the column of every amount: the driver binds and reads it
    // through a double, exact for all its 15 digits; the sums are Money's own.
    Money soma;
    // Three times 0,10 plus 0,20 must be exactly 0.50; a sum kept in binary fractions could drift
    // from it.
    for (int i = 0; i < 3; ++i) soma += *Money::fromBr(u"0,10");
    soma += *Money::fromBr(u"0,20");
    // The first two amounts fill the column in both signs: 13 digits before the comma and 2 after.
    for (const Money m : {*Money::fromBr(u"9.999.999.999.999,99"), *Money::fromBr(u"-9.999.999.999.999,99"),
                          *Money::fromBr(u"12.345.678.901,23"), *Money::fromBr(u"0,01"), soma}) {
        SCOPED_TRACE(m.toBr().toStdString());
        // Recreated for each amount, so the table holds a single row and the selects need no
        // condition.
        dm().executa(QStringLiteral("recreate table valor_exato (v numeric(15,2))"));
        dm().executa(QStringLiteral("insert into valor_exato values (?)"), {m.toVariant()});
        // The engine itself writes the stored number as text here, which checks the write apart
        // from the driver's reading, tested next.
        EXPECT_EQ(umValor(QStringLiteral("select cast(v as varchar(20)) from valor_exato")).toString(), m.toSql());
        EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select v from valor_exato"))), m);
    }
    EXPECT_EQ(soma.toSql(), QStringLiteral("0.50"));
}
