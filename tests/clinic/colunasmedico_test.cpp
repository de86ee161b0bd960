// The per-doctor columns: added once, named by the staff code, and a refusal
// of the database reported instead of hidden.

#include "fixtureclinica.h"

#include "clinic/colunasmedico.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

class ColunasMedicoNoBanco : public ComBanco {
protected:
    int colunas(const QString &tabela, const QString &prefixo)
    {
        return umValor(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = ? "
                                      "and rdb$field_name starting with ?"),
                       {tabela.toUpper(), prefixo.toUpper()})
            .toInt();
    }
};

TEST(ColunasMedico, NomeDoPrefixoComOCodigo)
{
    EXPECT_EQ(NomeColunaMedico(QStringLiteral("AMB_FREQ"), 12), QStringLiteral("AMB_FREQ12"));
    EXPECT_EQ(NomeColunaMedico(QStringLiteral("med_pos3"), 7), QStringLiteral("MED_POS37"));
    ASSERT_EQ(ColunasPosologia().size(), 5);
    EXPECT_EQ(ColunasPosologia().last().prefixo, QStringLiteral("med_pos5"));
}

TEST_F(ColunasMedicoNoBanco, CriaSoAsQueFaltamEDuasVezesNaoAcrescentaNada)
{
    const QList<ColunaMedico> c{{QStringLiteral("prontuario"), QStringLiteral("tst_a"), QStringLiteral("integer")},
                                {QStringLiteral("prontuario"), QStringLiteral("tst_b"), QStringLiteral("varchar(80)")}};
    ASSERT_TRUE(CriaColunasMedico(dm(), c, 5).ok());
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_A5")), 1);
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_B5")), 1);
    // Another doctor gets his own; the first doctor's again changes nothing.
    ASSERT_TRUE(CriaColunasMedico(dm(), c, 6).ok());
    ASSERT_TRUE(CriaColunasMedico(dm(), c, 5).ok());
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_")), 4);
}

TEST_F(ColunasMedicoNoBanco, UmaRecusaDoBancoEhInformadaENaoEscondida)
{
    const QList<ColunaMedico> c{{QStringLiteral("prontuario"), QStringLiteral("tst_ok"), QStringLiteral("integer")},
                                {QStringLiteral("tabela_que_nao_existe"), QStringLiteral("tst_x"), QStringLiteral("integer")},
                                {QStringLiteral("prontuario"), QStringLiteral("tst_depois"), QStringLiteral("integer")}};
    const Desfecho d = CriaColunasMedico(dm(), c, 9);
    EXPECT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(ErroCriacaoColunas));
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_OK9")), 1);  // committed before the failure
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_DEPOIS9")), 0);
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(ColunasMedicoNoBanco, RecusaDentroDeUmaTransacaoENomesQueNaoSaoIdentificadores)
{
    dm().IniciaTransacao();
    EXPECT_TRUE(CriaColunasMedico(dm(), {ColunaMedico{QStringLiteral("prontuario"), QStringLiteral("tst_t"),
                                                     QStringLiteral("integer")}},
                                  3)
                    .falhou());
    dm().CancelaTransacao();
    EXPECT_TRUE(CriaColunasMedico(dm(), {ColunaMedico{QStringLiteral("prontuario; drop table x"),
                                                     QStringLiteral("tst_t"), QStringLiteral("integer")}},
                                  3)
                    .falhou());
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_T")), 0);
}

}  // namespace
}  // namespace velkor::teste
