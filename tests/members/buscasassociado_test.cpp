/*
 * Checks the member lookups on the fixture's rows: searching data by contract 500 also leaves the
 * fields in the session, and contract and code are found from each other, 0 standing for an
 * unknown contract.
 */
#include "fixturebuscasassociado.h"

#include "core/base/sessao.h"
#include "members/buscasassociado.h"

using namespace velkor;
using velkor::teste::BuscasAssociado;

TEST_F(BuscasAssociado, DadosECodigosDoAssociado)
{
    const DadosAssociado d = BuscaDadosAssociado(QStringLiteral("500"));
    ASSERT_TRUE(d.achou);
    EXPECT_EQ(d.campos[0], QStringLiteral("30"));
    EXPECT_EQ(d.campos[8], QStringLiteral("CENTRO"));
    EXPECT_EQ(d.campos[10], QStringLiteral("PR"));
    EXPECT_EQ(sessao().RetDadosAssociado, d.campos);
    EXPECT_EQ(BuscaCodigoAssociado(QStringLiteral("501")), 31);
    EXPECT_EQ(BuscaCodigoAssociado(QStringLiteral("999")), 0);
    EXPECT_EQ(BuscaContratoAssociado(30), 500);
}
