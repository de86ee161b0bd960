// The per-doctor columns: added once, named by the staff code, a refusal of
// the database reported instead of hidden, and room for 250 doctors before
// the engine's limit, which is named with what to do about it.

#include "fixtureclinica.h"

#include "clinic/colunasmedico.h"
#include "clinic/medicamentos.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Drives CriaColunasMedico against a real database and then reads the system catalogue to see
// which columns exist, so a wrong success report cannot pass. Lists of ColunaMedico (table,
// prefix, SQL type) go in with a staff code, and a Desfecho comes back whose text is compared on
// refusals. The last test also saves and reads a medicine through the columns just created. Its
// steps depend on their order: 250 doctors first, then the medicine, then the doctors that exceed
// the limit.
class ColunasMedicoNoBanco : public ComBanco {
protected:
    // Counts by the start of the name, so one call can check a single column or a whole family. A
    // full name such as TST_A5 would also count TST_A50, so the codes used in a test must not
    // extend one another.
    int colunas(const QString &tabela, const QString &prefixo)
    {
        // Unquoted names are stored in upper case in the catalogue, so both arguments are raised
        // before they are bound; a lower-case prefix would match nothing and a count of 0 would
        // pass for the wrong reason.
        return umValor(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = ? "
                                      "and rdb$field_name starting with ?"),
                       {tabela.toUpper(), prefixo.toUpper()})
            .toInt();
    }
};

TEST(ColunasMedico, NomeDoPrefixoComOCodigo)
{
    EXPECT_EQ(NomeColunaMedico(QStringLiteral("AMB_FREQ"), 12), QStringLiteral("AMB_FREQ12"));
    // The code is joined without a separator: med_pos3 for doctor 7 becomes MED_POS37, and the
    // lower-case prefix comes out in capitals.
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
    // Two prefixes for two doctors make four columns: TST_A5, TST_B5, TST_A6 and TST_B6. A
    // repeated run for doctor 5 that added anything would raise the count.
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_")), 4);
}

TEST_F(ColunasMedicoNoBanco, UmaRecusaDoBancoEhInformadaENaoEscondida)
{
    // The order of the list matters: a column that can be created, one on a missing table, then
    // another that could be created. It shows what is kept before a failure and that nothing after
    // it is attempted.
    const QList<ColunaMedico> c{{QStringLiteral("prontuario"), QStringLiteral("tst_ok"), QStringLiteral("integer")},
                                {QStringLiteral("tabela_que_nao_existe"), QStringLiteral("tst_x"), QStringLiteral("integer")},
                                {QStringLiteral("cid"), QStringLiteral("tst_depois"), QStringLiteral("integer")}};
    const Desfecho d = CriaColunasMedico(dm(), c, 9);
    EXPECT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(ErroCriacaoColunas));
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_OK9")), 1);  // committed before the failure
    EXPECT_EQ(colunas(QStringLiteral("cid"), QStringLiteral("TST_DEPOIS9")), 0);
    // The failed statement must not leave its transaction open, or the next caller on this
    // connection would be refused.
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(ColunasMedicoNoBanco, RecusaDentroDeUmaTransacaoENomesQueNaoSaoIdentificadores)
{
    // The columns are committed by the function itself, so it refuses to run inside a transaction
    // that belongs to the caller.
    dm().IniciaTransacao();
    EXPECT_TRUE(CriaColunasMedico(dm(), {ColunaMedico{QStringLiteral("prontuario"), QStringLiteral("tst_t"),
                                                     QStringLiteral("integer")}},
                                  3)
                    .falhou());
    // Closed before the second call, so that what is refused there is the table name and not the
    // open transaction.
    dm().CancelaTransacao();
    EXPECT_TRUE(CriaColunasMedico(dm(), {ColunaMedico{QStringLiteral("prontuario; drop table x"),
                                                     QStringLiteral("tst_t"), QStringLiteral("integer")}},
                                  3)
                    .falhou());
    EXPECT_EQ(colunas(QStringLiteral("prontuario"), QStringLiteral("TST_T")), 0);
}

TEST_F(ColunasMedicoNoBanco, DuzentosECinquentaMedicosEOLimiteDoBanco)
{
    QList<ColunaMedico> todas = ColunasPosologia();
    // Five dosage columns on medicamento plus one on cid and one on amb: seven columns for a
    // doctor, 1750 for the 250 doctors.
    todas << ColunaFrequenteCid() << ColunaFrequenteAmb();
    constexpr int Medicos = 250;
    for (int medico = 1; medico <= Medicos; ++medico) {
        const Desfecho d = CriaColunasMedico(dm(), todas, medico);
        ASSERT_TRUE(d.ok()) << medico << ": " << d.texto.toStdString();
    }
    // 1250 columns fit on medicamento although Firebird allows 255 versions of a table between
    // restores, so the five columns of one doctor cannot cost a version each.
    EXPECT_EQ(colunas(QStringLiteral("medicamento"), QStringLiteral("MED_POS")), 5 * Medicos);
    EXPECT_EQ(colunas(QStringLiteral("cid"), QStringLiteral("CID_FREQ")), Medicos);
    EXPECT_EQ(colunas(QStringLiteral("amb"), QStringLiteral("AMB_FREQ")), Medicos);

    // The last doctor's presets are kept as typed, accents and all, up to 80 characters.
    Medicamento m = NovoMedicamento(QStringLiteral("dipirona"));
    m.posologias[0] = QStringLiteral("tomar 1 comprimido após as refeições");
    // Exactly at the limit of 80, in the last preset; the 81 characters further down are the first
    // length refused.
    m.posologias[4] = QString(80, u'X');
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Inclusao, m, Medicos, QStringLiteral("Medicamento")).ok());
    const auto lido = LeMedicamento(dm(), m.codigo, Medicos);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->posologias[0], QStringLiteral("TOMAR 1 COMPRIMIDO APÓS AS REFEIÇÕES"));
    EXPECT_EQ(lido->posologias[4], QString(80, u'X'));
    m.posologias[1] = QString(81, u'Y');
    EXPECT_EQ(GravaMedicamento(dm(), ModoCadastro::Alteracao, m, Medicos, QStringLiteral("Medicamento")).texto,
              PosologiaLonga);

    // Past the engine's count of table versions: the administrator's way out.
    errosEsperados = true;
    Desfecho limite = Desfecho::feito();
    // Starts at doctor 251 and stops at the first refusal, which stays in limite for the checks
    // below. Ten more doctors are enough to pass 255 versions of cid, which already has one column
    // for each of the 250.
    for (int medico = Medicos + 1; medico <= Medicos + 10 && limite.ok(); ++medico)
        limite = CriaColunasMedico(dm(), {ColunaFrequenteCid()}, medico);
    ASSERT_TRUE(limite.falhou());
    EXPECT_EQ(limite.texto, LimiteAlteracoesTabela(QStringLiteral("cid"))) << limite.texto.toStdString();
    EXPECT_TRUE(limite.texto.contains(QStringLiteral("backup e a restauração")));
    EXPECT_FALSE(dm().emTransacao());
}

}  // namespace
}  // namespace velkor::teste
