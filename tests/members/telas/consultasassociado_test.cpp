// The member lookups as the screens call them: the CPF warning in its box
// and the combos of a member's holder and dependants.

#include "fixturebuscasassociado.h"

#include "core/components/zncombo.h"
#include "members/telas/consultasassociado.h"

using namespace velkor;
using velkor::teste::BuscasAssociado;

// Person 30 is moved to another number and new person 32, on contract 502, takes 11122233344, so
// the member half of the warning must name contract 502.
TEST_F(BuscasAssociado, CpfDuplicadoDeAssociadoEDependenteNumaSoMensagem)
{
    dm().executa(QStringLiteral("update pessoa set pes_cpfcnpj = '99988877766' where pes_codigo = 30 and pes_natureza = 1"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_situacao) "
                                "values (32, 1, 502, 'OUTRO', '11122233344', 1)"));
    VerificaCpfDuplicado(QStringLiteral("11122233344"), QStringLiteral("500"));
    // One message carries both findings: the member block opens it and the dependant block, which
    // ends in PEDRO LIMA, closes it.
    ASSERT_EQ(mensagens.size(), 1u);
    const QString &t = mensagens[0].first;
    EXPECT_TRUE(t.startsWith(QStringLiteral("Já Existe um associado com esse numero de Cpf:\n\nContrato: 502")));
    EXPECT_TRUE(t.contains(QStringLiteral("Situção: AtivoJá Existe um dependente com esse numero de Cpf:")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("Titular: ANA LIMA\nSituação: Inativo\nDependente: PEDRO LIMA")));
    // Emptied so that the last check sees only the second lookup, where a number nobody holds must
    // raise nothing.
    mensagens.clear();
    VerificaCpfDuplicado(QStringLiteral("55555555555"), QStringLiteral("500"));
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(BuscasAssociado, CombosDoTitularEDependentes)
{
    TZNCombo dependentes;
    CarregaDependentes(&dependentes, 31, QStringLiteral("1"));
    // Vetor holds the keys in row order, so key 1 selects the second row, PEDRO LIMA.
    EXPECT_EQ(dependentes.Vetor, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(dependentes.currentText(), QStringLiteral("PEDRO LIMA"));
    TZNCombo titular;
    // With an empty key the combo still lands on row 0, whose key is 31.
    CarregaDependentesTitular(&titular, 31, QString());
    EXPECT_EQ(titular.Vetor.value(0), QStringLiteral("31"));
    EXPECT_EQ(titular.currentIndex(), 0);
}

