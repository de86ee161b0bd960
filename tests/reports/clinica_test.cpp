// The clinic reports: the doctor's share and the consultations by period over
// the bookings, the requisitions to accredited doctors in their two models.

#include "fixtureclinica.h"

#include "reports/consultasclinica.h"
#include "reports/requisicoesmedicas.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using RelClinica = FixtureClinicaRel;

// Texts for the heading that repeats the chosen filters. The reports print them as given and do
// not derive them from the rows, so the tests can pass a February period here while their filter
// sets no dates.
const EcoConsultasClinica EcoClinica{QStringLiteral("01/02/2026 ATÉ 28/02/2026"), QStringLiteral("TODAS"),
                              QStringLiteral("TODAS")};

// Runs each filter through the share query and the consultations query, which must pick the same
// bookings in the same order. Under Todas come the finished 1, 2 and 3, the waiting 5 and the
// scheduled 6; code 4 is expected in no case, not even there.
TEST_F(RelClinica, BookingFiltersNeverListCancelledOnes)
{
    using S = StatusRepasse;
    using C = SituacaoConsulta;
    // A field not named in a case keeps its default, and the default situation is the finished
    // ones. That is why cases on another field also set Todas: doctor DraBeatriz has only 5 and 6,
    // which the default would hide. The period includes its bounds and may be open at one end: 4
    // to 5 February gives 3, up to 3 February gives 1, 2 and 5.
    const struct {
        FiltroConsultasClinica filtro;
        QStringList codigos;
    } casos[] = {
        {{}, {"1", "2", "3"}},  // finished ones, the preset
        {{.consulta = C::Aguardando}, {"5"}},
        {{.consulta = C::Agendadas}, {"6"}},
        {{.consulta = C::Todas}, {"1", "2", "3", "5", "6"}},
        {{.status = S::EmAberto, .consulta = C::Todas}, {"1", "2", "3", "6"}},
        {{.status = S::Repassadas, .consulta = C::Todas}, {"5"}},
        {{.medico = DraBeatriz, .consulta = C::Todas}, {"5", "6"}},
        {{.procedimento = 2, .consulta = C::Todas}, {"2", "6"}},
        {{.inicial = QDate(2026, 2, 4), .final = QDate(2026, 2, 5), .consulta = C::Todas}, {"3"}},
        {{.final = QDate(2026, 2, 3), .consulta = C::Todas}, {"1", "2", "5"}},
        {{.medico = 99}, {}},
    };
    for (const auto &c : casos) {
        // Comparing lists checks the order as well as the choice of rows. The joined codes in the
        // message tell which case failed.
        EXPECT_EQ(coluna(RepassesMedicos(dm(), c.filtro), "AGM_CODIGO"), c.codigos) << c.codigos.join(u',').toStdString();
        EXPECT_EQ(coluna(ConsultasPorPeriodo(dm(), c.filtro), "AGM_CODIGO"), c.codigos);
    }
}

TEST_F(RelClinica, ShareRowsTellWhoBookedAndTheExactDifferencePerSpeciality)
{
    // Rows come in the order 1, 2, 3, 5, 6. DIFERENCA belongs to the doctor and speciality
    // together, so rows of one group repeat the same figure: 80,30 stands on both 1 and 2.
    const Linhas l = RepassesMedicos(dm(), {.consulta = SituacaoConsulta::Todas});
    EXPECT_EQ(coluna(l, "AGM_PESSOA"),
              (QStringList{"ANA LIMA", "DORA LIMA", "JOSE AVULSO", "ANA LIMA", "DORA LIMA"}));
    // The fit-in has no booking time; the last booking has neither time nor user.
    EXPECT_EQ(coluna(l, "COL_AGENDOU"), (QStringList{"07:30/3 - ATENDENTE", "07:30/3 - ATENDENTE", "/3 - ATENDENTE",
                                                     "07:30/3 - ATENDENTE", ""}));
    // A dependant's booking carries the holder's code, so DORA's rows show 501 like ANA's. The
    // booking made by name alone has no member and stays blank.
    EXPECT_EQ(coluna(l, "PES_CODIGO"), (QStringList{"501", "501", "", "501", "501"}));
    // 100,10 + 80,20 - 100,00 and 60,30 - 100,00; no value on the record: the total itself.
    EXPECT_EQ(coluna(l, "DIFERENCA", true), (QStringList{"80,30", "80,30", "-39,70", "100,00", "100,00"}));
}

// Doctor is the outer group and speciality the inner one, so PEDIATRIA appears once under each
// doctor with totals of its own. For the first group the share is 40,05 + 30,03 = 70,08, and the
// difference 180,30 - 100,00 = 80,30.
TEST_F(RelClinica, ShareReportGroupsDoctorThenSpecialityWithExactTotals)
{
    const Linhas l = RepassesMedicos(dm(), {.consulta = SituacaoConsulta::Todas});
    const QString t = texto(RelatorioRepasse(l, EcoClinica, true)->gera());
    const QStringList esperado = {
        "Médico : DR. ANTONIO     Vlr : 100,00", "Especialidade : CLINICO GERAL", "100,10", "40,05", "80,20", "30,03",
        "Total de consultas : 0002", "Total valor : 180,30", "Total repasse : 70,08", "Diferença: 80,30",
        "Especialidade : PEDIATRIA", "JOSE AVULSO", "Total de consultas : 0001", "Total valor : 60,30",
        "Total repasse : 20,01", "Diferença: -39,70", "Médico : DRA. BEATRIZ     Vlr : 0,00",
        "Especialidade : PEDIATRIA", "Total de consultas : 0002", "Total valor : 100,00", "Total repasse : 50,00"};
    // Searches for each text from where the last one was found, which proves the printed order and
    // not just the presence. The second PEDIATRIA is thus the one after DRA. BEATRIZ. The search
    // restarts at the match, not past it, so two equal neighbours in the list would both match the
    // same text.
    qsizetype desde = 0;
    for (const QString &e : esperado) {
        const qsizetype p = t.indexOf(e, desde);
        ASSERT_GE(p, 0) << e.toStdString() << "\n" << t.toStdString();
        desde = p;
    }
    // A doctor without a value on his record has no difference line.
    EXPECT_EQ(t.count(QStringLiteral("Diferença:")), 2) << t.toStdString();
    for (const char *eco : {"Período :", "01/02/2026 ATÉ 28/02/2026", "Status :", "Consulta :"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(eco))) << eco;
}

// With values off, the three groups (two specialities of one doctor, one of the other) still print
// their counts, but no amount, label or total of money may remain.
TEST_F(RelClinica, UntickedValuesPrintCountsOnly)
{
    const Linhas l = RepassesMedicos(dm(), {.consulta = SituacaoConsulta::Todas});
    const QString t = texto(RelatorioRepasse(l, EcoClinica, false)->gera());
    EXPECT_EQ(t.count(QStringLiteral("Total de consultas : ")), 3) << t.toStdString();
    for (const char *oculto : {"Valor", "Repasse", "Total valor", "Total repasse", "Diferença", "Vlr :", "100,10",
                               "40,05", "180,30"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(oculto))) << oculto << "\n" << t.toStdString();
    // The line break right after the name proves that the doctor's own value has gone from the
    // group heading too.
    EXPECT_TRUE(t.contains(QStringLiteral("Médico : DR. ANTONIO\n"))) << t.toStdString();
}

TEST_F(RelClinica, PatientDataComesFromTheHolderOrTheDependantAsBooked)
{
    // DORA was excluded (and renamed) after her bookings: they keep her name and data.
    executa("update dependente set dep_excluido = 1, dep_nome = 'OUTRO NOME' where pes_codigo = 501 and dep_codigo = 1");
    const Linhas l = ConsultasPorPeriodo(dm(), {.consulta = SituacaoConsulta::Todas});
    // The checks below address patients by row number, so a wrong list of bookings must stop the
    // test here.
    ASSERT_EQ(coluna(l, "AGM_CODIGO"), (QStringList{"1", "2", "3", "5", "6"}));
    // Joins nine columns of a row into one text, so one comparison covers the patient's whole
    // data. An empty column leaves its bar: JOSE AVULSO is followed by eight.
    const auto paciente = [&l](int i) {
        QStringList r;
        for (const char *c : {"AGM_PESSOA", "ENDERECO", "NUMERO", "CPF", "RG", "BAIRRO", "CIDADE", "CEP", "FONE"})
            r << l.valor(i, QString::fromLatin1(c)).toString();
        return r.join(u'|');
    };
    const QString ana = QStringLiteral("ANA LIMA|RUA DAS FLORES|10|111.111.111-11|1.111.111|CENTRO|MARINGA - PR|"
                                       "87000-000|(44) 3000-0001");
    const QString dora = QStringLiteral("DORA LIMA|AV. BRASIL|200|222.222.222-22|2.222.222|ZONA 7|SARANDI - PR|"
                                        "87111-000|(44) 3000-0002");
    EXPECT_EQ(paciente(0), ana);   // holder, no dependant stored
    EXPECT_EQ(paciente(1), dora);
    EXPECT_EQ(paciente(2), QStringLiteral("JOSE AVULSO||||||||"));  // booked by name alone
    EXPECT_EQ(paciente(3), ana);   // holder stored as dependant 0
    EXPECT_EQ(paciente(4), dora);
    EXPECT_EQ(coluna(l, "PES_CONTRATO"), (QStringList{"1501", "1501", "", "1501", "1501"}));

    // The contract precedes the name only when there is one: "1501 - DORA LIMA", but plain "JOSE
    // AVULSO" with no dash left over.
    const QString t = texto(RelatorioConsultasPorPeriodo(l, EcoClinica)->gera());
    for (const char *e : {"Médico : DR. ANTONIO     Vlr : 100,00", "Paciente : 1501 - DORA LIMA", "FONE : (44) 3000-0002",
                          "RG : 2.222.222", "CPF : 222.222.222-22", "Endereço : AV. BRASIL", "Nº : 200",
                          "Bairro : ZONA 7", "CEP : 87111-000", "Cidade : SARANDI - PR", "Paciente : JOSE AVULSO",
                          "Total de consultas : 0002", "Total de consultas : 0001"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("OUTRO NOME")));
}

TEST_F(RelClinica, RequisitionsBySpecialityAndDoctor)
{
    // Rows are ordered by the speciality's description, then by doctor: within CLINICO GERAL, 11
    // and 14 of doctor 1 precede 12 of doctor 2. Requisition 14 drops out when the period is
    // February.
    const struct {
        FiltroRequisicoesMedicas filtro;
        QStringList codigos;
    } casos[] = {
        {{}, {"11", "14", "12", "13", "10"}},
        {{.inicial = QDate(2026, 2, 1), .final = QDate(2026, 2, 28)}, {"11", "12", "13", "10"}},
        {{.medico = 2}, {"12", "13"}},
        {{.especialidade = 1}, {"11", "14", "12"}},
        {{.inicial = QDate(2026, 4, 1)}, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(coluna(RequisicoesMedicas(dm(), c.filtro), "RME_CODIGO"), c.codigos) << c.codigos.join(u',').toStdString();
    const Linhas l = RequisicoesMedicas(dm(), {.inicial = QDate(2026, 2, 1), .final = QDate(2026, 2, 28)});
    // A requisition whose speciality is not registered is kept under a substitute text, and that
    // text takes part in the sorting, between CLINICO GERAL and PEDIATRIA.
    EXPECT_EQ(coluna(l, "ESP_DESCRICAO"),
              (QStringList{"CLINICO GERAL", "CLINICO GERAL", "ESPECIALIDADE NAO CADASTRADA", "PEDIATRIA"}));
    EXPECT_EQ(coluna(l, "PROCEDIMENTO"),
              (QStringList{"CONSULTA + PROCEDIMENTO", "PROCEDIMENTO", "CONSULTA", "CONSULTA"}));
    EXPECT_EQ(coluna(l, "PES_CODNOME"), (QStringList{"501 - ANA LIMA", "501 - ANA LIMA", "501 - ANA LIMA",
                                                     "501 - DORA LIMA"}));
    // The phone is the holder's on all four rows, DORA's included, unlike the consultations by
    // period, where she has her own number.
    EXPECT_EQ(coluna(l, "PES_FONE"), QStringList(4, QStringLiteral("(44) 3000-0001")));
}

TEST_F(RelClinica, RequisitionModelsDifferInTheFirstColumn)
{
    // Doctor 1 has requisitions 11, 14 and 10, hence one group of two and one of one in both
    // models.
    const Linhas l = RequisicoesMedicas(dm(), {.medico = 1});
    const EcoRequisicoes eco{QStringLiteral(" ATÉ "), {}, QStringLiteral("DR. CARLOS")};
    const QString um = texto(RelatorioRequisicoes(l, ModeloRequisicoes::QuemEmitiu, eco)->gera());
    const QString dois = texto(RelatorioRequisicoes(l, ModeloRequisicoes::Associado, eco)->gera());
    // What both models share. "Médico :" followed by a line break is the filter repeated in the
    // heading; "Médico : DR. CARLOS" on one line is the group's.
    for (const QString &t : {um, dois}) {
        for (const char *e : {"Especialidade : CLINICO GERAL", "Médico : DR. CARLOS", "Total de consultas : 0002",
                              "Especialidade : PEDIATRIA", "Total de consultas : 0001", "Médico :\nDR. CARLOS"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("DRA. DIANA")));
    }
    // The first column holds who issued the requisition in one model and the patient in the other,
    // so each must lack the other's content.
    EXPECT_TRUE(um.contains(QStringLiteral("Agendou ")));
    EXPECT_TRUE(um.contains(QStringLiteral("JOAO")));
    EXPECT_FALSE(um.contains(QStringLiteral("501 - ANA LIMA")));
    EXPECT_TRUE(dois.contains(QStringLiteral("Contrato / Associado")));
    EXPECT_TRUE(dois.contains(QStringLiteral("501 - DORA LIMA")));
    EXPECT_FALSE(dois.contains(QStringLiteral("JOAO")));
}

}  // namespace
}  // namespace velkor::teste
