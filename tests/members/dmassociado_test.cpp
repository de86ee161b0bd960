/*
 * Checks how a member's titles are classed as waived, paid or open, first from bare amounts and
 * then from rows read through TDmAssociado's queries on a test database. The fixture stores value,
 * discount and payment and leaves the pending amount to the database, so the second test covers
 * that sum and the rule together. The last test opens other lists of the same member to prove that
 * their SQL runs with a bound code.
 */
#include "bancoteste.h"

#include "members/dmassociado.h"

#include <QSqlQuery>

using namespace velkor;

TEST(StatusTitulo, PendenteAbonadoOuPago)
{
    struct Caso {
        const char *valor, *desconto, *pendente;
        char status;
    };
    // Pending is weighed first: one cent left gives N even when the discount equals the value.
    const Caso casos[] = {
        {"50.00", "50.00", "0.00", 'A'},
        {"50.00", "10.00", "0.00", 'P'},
        {"50.00", "0.00", "0.01", 'N'},
        {"50.00", "50.00", "0.01", 'N'},
        {"50.00", "0.00", "0.00", 'P'},
    };
    for (const Caso &c : casos) {
        const auto m = [](const char *t) { return *Money::fromSql(QString::fromLatin1(t)); };
        EXPECT_EQ(StatusTitulo(m(c.valor), m(c.desconto), m(c.pendente)), QChar::fromLatin1(c.status)) << c.valor;
    }
}

class DmAssociadoTeste : public velkor::teste::ComBanco {
protected:
    // The database works out the pending value: value - discount - paid.
    void titulo(int codigo, int natureza, const char *valor, const char *desconto, const char *pago,
                const QVariant &removido = {})
    {
        // Matching on code and natureza lets a test call this for several titles without inserting
        // ANA twice.
        dm().executa(QStringLiteral("update or insert into pessoa (pes_codigo, pes_natureza, pes_nome) "
                                    "values (10, 1, 'ANA') matching (pes_codigo, pes_natureza)"));
        // codigo is also the due day in January 2026, so it must stay within 1 to 31.
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_dtvencimento, rpg_dtemissao, rpg_valor, rpg_desconto, rpg_vlrpago, "
                                    "rpg_removido) values (?, 1, 1, ?, 10, ?, ?, ?, ?, ?, ?)"),
                     {codigo, natureza, QDate(2026, 1, codigo), QDate(2026, 1, 1), QString::fromLatin1(valor),
                      QString::fromLatin1(desconto), QString::fromLatin1(pago), removido});
    }
};

TEST_F(DmAssociadoTeste, MensalidadesDoAssociadoComStatusPorLinha)
{
    titulo(1, 1, "50.00", "50.00", "0");
    titulo(2, 1, "50.00", "10.00", "40.00");
    // 50.00 - 0 - 49.99 leaves 0.01 pending, hence the N that ends "APN".
    titulo(3, 1, "50.00", "0", "49.99");
    titulo(4, 2, "80.00", "0", "0", QStringLiteral("JOSE"));
    TDmAssociado dma;
    QSqlQuery &q = dma.abreMensalidade(10);
    QString status;
    while (q.next()) status += TDmAssociado::StatusDaLinha(q);
    EXPECT_EQ(status, QStringLiteral("APN"));

    QSqlQuery &r = dma.abreRemocao(10);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(TDmAssociado::StatusDaLinha(r), u'N');
    EXPECT_FALSE(r.next());
}

TEST_F(DmAssociadoTeste, AbasComTabelasExistentesRodamComParametro)
{
    TDmAssociado dma;
    EXPECT_FALSE(dma.abreEvento(10).next());
    EXPECT_FALSE(dma.abreHistCobranca(10).next());
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_tipo) values (10, 1, 'LIA', 4)"));
    QSqlQuery &d = dma.abreDependente(10, QStringLiteral(" order by d.dep_codigo"));
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(QStringLiteral("prt_descricao")).toString(), QStringLiteral("NÃO ENCONTRADO"));
    EXPECT_EQ(d.value(QStringLiteral("dep_tipoDesc")).toString(), QStringLiteral("FALECIDO(A)"));
    // The order by passed above must not stick to the stored SQL.
    EXPECT_EQ(dma.getSqlAuxDep(), TDmAssociado::SqlDependente);
}
