// The slip accounts the slip screens offer, read from the accounts table.

#include "bancoteste.h"
#include "bankslips/contaboleto.h"

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
class ContasBoleto : public ComBanco {
protected:
    // cta_banco does not hold the bank's number: in these tests 4 reads back as 341, 9 as 033 and
    // -1 as no bank. The protest days and the cta_tpimpresso column are null in the inserted rows,
    // so the tests see what the loader puts in their place.
    void conta(int codigo, const char *descricao, int boleto, QVariant banco, QVariant cnab)
    {
        // The five bound values fill the question marks in order; the last, cnab, belongs to
        // cta_cnab near the end of the column list.
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, "
                                    "cta_agencia, cta_conta, cta_carteira, cta_cobranca, cta_juros, cta_multa, "
                                    "cta_diasprotesto, cta_convenio, cta_instrucoes, cta_cedente, cta_cedentecnpj, "
                                    "cta_cedenteendereco, cta_cedentenumero, cta_cedentebairro, cta_cedentecidade, "
                                    "cta_cedenteestado, cta_cnab, cta_tpimpresso) values (?, ?, 1, ?, ?, '1234-5', "
                                    "'98765-4', '109', 'COB1', 1234.5, 2, null, '123456', 'NAO RECEBER', 'VELKOR', "
                                    "'12.345.678/0001-95', 'RUA UM', '10', 'CENTRO', 'ARARAQUARA', 'SP', ?, null)"),
                     {codigo, QString::fromLatin1(descricao), boleto, banco, cnab});
    }
};
}  // namespace

TEST_F(ContasBoleto, SoContasQueEmitemBoletoPorNome)
{
    conta(1, "ZETA", 1, 4, 1);
    conta(2, "ALFA", 1, 9, QVariant());
    conta(3, "SEM BOLETO", 0, 4, 1);
    conta(4, "BANCO NENHUM", 1, -1, 0);
    const QList<TInfoCta> contas = CarregaContasBoleto();
    // Three of the accounts issue slips, and a blank entry with code 0 goes before them: blank,
    // ALFA, BANCO NENHUM, ZETA. SEM BOLETO is left out.
    ASSERT_EQ(contas.size(), 4);
    EXPECT_EQ(contas[0].cta_codigo, 0);
    EXPECT_TRUE(contas[0].cta_descricao.isEmpty());
    EXPECT_EQ(contas[1].cta_descricao, QStringLiteral("ALFA"));
    EXPECT_EQ(contas[1].cta_banco, QStringLiteral("033"));
    EXPECT_EQ(contas[1].cta_cnab, 0);  // null counts as CNAB 240
    EXPECT_EQ(contas[2].cta_banco, QString());
    const TInfoCta &z = contas[3];
    EXPECT_EQ(z.cta_codigo, 1);
    EXPECT_EQ(z.cta_banco, QStringLiteral("341"));
    EXPECT_EQ(z.cta_cnab, 1);
    EXPECT_EQ(z.cta_tpImpresso, 0);
    EXPECT_EQ(z.cta_agencia, QStringLiteral("1234-5"));
    EXPECT_EQ(z.cta_conta, QStringLiteral("98765-4"));
    EXPECT_EQ(z.cta_carteira, QStringLiteral("109"));
    // Amounts come as Brazilian text, 1234.5 as 1.234,50, and the null protest days as "0".
    EXPECT_EQ(z.cta_juros, QStringLiteral("1.234,50"));
    EXPECT_EQ(z.cta_multa, QStringLiteral("2,00"));
    EXPECT_EQ(z.cta_protesto, QStringLiteral("0"));
    EXPECT_EQ(z.cta_instrucao, QStringLiteral("NAO RECEBER"));
    EXPECT_EQ(z.cta_cnpjCedente, QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(z.cta_cidadeCedente, QStringLiteral("ARARAQUARA"));
    EXPECT_TRUE(z.cta_dir.isEmpty());
}

TEST_F(ContasBoleto, PastaDeRemessaDoUsuario)
{
    conta(1, "CONTA", 1, 4, 1);
    // Only the member who saved the account has his folder column.
    EXPECT_TRUE(CarregaContasBoleto(7).at(1).cta_dir.isEmpty());
    // The column's name ends in the user's code, so user 7 reads CTA_DIRREM7 and user 8 still
    // finds no folder.
    dm().executa(QStringLiteral("alter table conta add CTA_DIRREM7 varchar(5000)"));
    dm().executa(QStringLiteral("update conta set CTA_DIRREM7 = '/srv/remessas' where cta_codigo = 1"));
    EXPECT_EQ(CarregaContasBoleto(7).at(1).cta_dir, QStringLiteral("/srv/remessas"));
    EXPECT_TRUE(CarregaContasBoleto(8).at(1).cta_dir.isEmpty());
}
