#include "bancoteste.h"

#include "core/base/sessao.h"
#include "core/components/zncombo.h"
#include "members/telas/consultasassociado.h"

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
class BuscasAssociado : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        const QStringList comandos = {
            "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (12, 'MARINGA', 'PR')",
            "insert into bairro (bai_codigo, bai_descricao) values (4, 'CENTRO')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_situacao, ctc_codigo, "
            "bai_codigo, cid_codigo) values (30, 1, 500, 'JOANA SOUZA', '11122233344', 1, 0, 4, 12)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) values (31, 1, 501, 'ANA LIMA', 0)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, ctc_codigo) values (30, 2, 'FORNECEDOR X', 11)",
            "insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_cpf) values (31, 1, 'PEDRO LIMA', '11122233344')",
        };
        for (const QString &c : comandos) dm().executa(c);
    }
};
}  // namespace

TEST_F(BuscasAssociado, CpfDuplicadoDeAssociadoEDependenteNumaSoMensagem)
{
    dm().executa(QStringLiteral("update pessoa set pes_cpfcnpj = '99988877766' where pes_codigo = 30 and pes_natureza = 1"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_situacao) "
                                "values (32, 1, 502, 'OUTRO', '11122233344', 1)"));
    VerificaCpfDuplicado(QStringLiteral("11122233344"), QStringLiteral("500"));
    ASSERT_EQ(mensagens.size(), 1u);
    const QString &t = mensagens[0].first;
    EXPECT_TRUE(t.startsWith(QStringLiteral("Já Existe um associado com esse numero de Cpf:\n\nContrato: 502")));
    EXPECT_TRUE(t.contains(QStringLiteral("Situção: AtivoJá Existe um dependente com esse numero de Cpf:")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("Titular: ANA LIMA\nSituação: Inativo\nDependente: PEDRO LIMA")));
    mensagens.clear();
    VerificaCpfDuplicado(QStringLiteral("55555555555"), QStringLiteral("500"));
    EXPECT_TRUE(mensagens.empty());
}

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

TEST_F(BuscasAssociado, CombosDoTitularEDependentes)
{
    TZNCombo dependentes;
    CarregaDependentes(&dependentes, 31, QStringLiteral("1"));
    EXPECT_EQ(dependentes.Vetor, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(dependentes.currentText(), QStringLiteral("PEDRO LIMA"));
    TZNCombo titular;
    CarregaDependentesTitular(&titular, 31, QString());
    EXPECT_EQ(titular.Vetor.value(0), QStringLiteral("31"));
    EXPECT_EQ(titular.currentIndex(), 0);
}
