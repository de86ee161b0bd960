// What the medical record screen shows around the text: the header lines,
// the last consultation with the logged doctor, the date stamp and the
// patient's finished attendances.

#include "fixtureprontuario.h"

#include "clinic/cabecalhoprontuario.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using namespace velkor::clinica;

// Checks the texts shown around a medical record and the list of finished attendances. The
// database tests book attendances for a member and a dependant, then read them back through
// LeCabecalhoProntuario or AtendimentosPaciente. The name line and the stamp are tested without a
// database. The reference day is passed in wherever a result depends on it, so the expected texts
// do not change with the clock.
class CabecalhoProntuarioTeste : public FixtureProntuario {
protected:
    // Joins the fields of each attendance into one text, so a single comparison covers both the
    // content and the order of the list.
    static QStringList linhas(const QList<AtendimentoPaciente> &lista)
    {
        QStringList r;
        for (const AtendimentoPaciente &a : lista)
            r << QStringList{a.data, a.hora, a.medico, a.procedimento, a.especialidade}.join(u'|');
        return r;
    }
};

TEST(LinhaNome, IdadeOuIdadeNaoInformada)
{
    const QDate hoje(2026, 12, 14);
    // Age counts completed years: on 14/12/2026 someone born on 12/05/1984 is 42, but a birthday
    // on 15/12 is still a day away and gives 41. The trailing spaces are part of the result: one
    // after an age, and without a birth date none for the holder and two for a dependant.
    const struct {
        QDate nascimento;
        bool dependente;
        const char *linha;
    } casos[] = {
        {QDate(1984, 5, 12), false, "ANA - 42 ANOS "},
        {QDate(1984, 12, 15), true, "ANA - 41 ANOS "},
        {QDate(), false, "ANA - IDADE NÃO INFORMADA"},
        {QDate(), true, "ANA - IDADE NÃO INFORMADA  "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LinhaNomePaciente(QStringLiteral("ANA"), c.nascimento, c.dependente, hoje), QString::fromUtf8(c.linha));
}

TEST_F(CabecalhoProntuarioTeste, TitularEDependenteSemNascimento)
{
    // Finished with Dra. Helena on the 2nd and today, with Dr. Paulo on the
    // 10th; waiting with her on the 12th; the son finished with her on the 5th.
    atendimento(QDate(2026, 12, 2), QStringLiteral("08:00"), 0, DraHelena);
    atendimento(Dia, QStringLiteral("08:30"), 0, DraHelena);
    atendimento(QDate(2026, 12, 10), QStringLiteral("09:00"), 0, DrPaulo);
    // If the status were ignored, this waiting booking would become the last consultation with
    // Dra. Helena instead of the one on the 2nd.
    atendimento(QDate(2026, 12, 12), QStringLiteral("10:00"), 0, DraHelena, situacaoagenda::Aguardando);
    // The son's consultation is later than his mother's on the 2nd, so it would show in her header
    // if the dependant number were not respected.
    atendimento(QDate(2026, 12, 5), QStringLiteral("10:30"), Filho, DraHelena);

    const CabecalhoProntuario titular = LeCabecalhoProntuario(dm(), Associado, 0, DraHelena, Dia);
    EXPECT_EQ(titular.nome, QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(titular.linhaNome, QStringLiteral("MARIA DAS DORES - 42 ANOS "));
    EXPECT_EQ(titular.endereco, QStringLiteral("RUA DAS FLORES, 120 - CENTRO"));
    EXPECT_EQ(titular.cidade, QStringLiteral("ASSIS - SP"));
    EXPECT_EQ(titular.profissao, QStringLiteral("PROFESSORA"));
    // Today's consultation is not the last one.
    EXPECT_EQ(titular.ultimaConsulta, QStringLiteral("02/12/2026"));
    // The last consultation belongs to the logged doctor: the same patient gets another date with
    // Dr. Paulo.
    EXPECT_EQ(LeCabecalhoProntuario(dm(), Associado, 0, DrPaulo, Dia).ultimaConsulta, QStringLiteral("10/12/2026"));
    // Seen from the 2nd itself, that day's consultation does not count and neither does the later
    // one, which leaves the first-visit text.
    EXPECT_EQ(LeCabecalhoProntuario(dm(), Associado, 0, DraHelena, QDate(2026, 12, 2)).ultimaConsulta, PrimeiraConsulta);

    const CabecalhoProntuario filho = LeCabecalhoProntuario(dm(), Associado, Filho, DraHelena, Dia);
    EXPECT_EQ(filho.nome, QStringLiteral("PEDRO DAS DORES"));
    EXPECT_EQ(filho.linhaNome, QStringLiteral("PEDRO DAS DORES - IDADE NÃO INFORMADA  "));
    EXPECT_EQ(filho.profissao, QStringLiteral("ESTUDANTE"));
    EXPECT_EQ(filho.ultimaConsulta, QStringLiteral("05/12/2026"));
    EXPECT_EQ(LeCabecalhoProntuario(dm(), Associado, Filho, DrPaulo, Dia).ultimaConsulta, PrimeiraConsulta);

    // the agreement is the holder's, for him and his dependants
    EXPECT_EQ(titular.convenio, QString());
    // The agreement is added only now, so the header read earlier covers the member without one.
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (3, 'PREFEITURA')"));
    dm().executa(QStringLiteral("update pessoa set cvo_codigo = 3 where pes_codigo = ?"), {Associado});
    EXPECT_EQ(LeCabecalhoProntuario(dm(), Associado, 0, DraHelena, Dia).convenio, QStringLiteral("3 - PREFEITURA"));
    EXPECT_EQ(LeCabecalhoProntuario(dm(), Associado, Filho, DraHelena, Dia).convenio, QStringLiteral("3 - PREFEITURA"));

    // The holder's line ends without spaces here, unlike the son's above, which ends with two.
    dm().executa(QStringLiteral("update pessoa set pes_dtnascimento = null where pes_codigo = ?"), {Associado});
    EXPECT_EQ(LeCabecalhoProntuario(dm(), Associado, 0, DraHelena, Dia).linhaNome,
              QStringLiteral("MARIA DAS DORES - IDADE NÃO INFORMADA"));
}

TEST_F(CabecalhoProntuarioTeste, AtendimentosDoTitularIncluemOsDosDependentes)
{
    // The bookings are inserted out of order on purpose: the list must come newest first by date
    // and then by time, so 10:30 precedes 09:30 on the 5th.
    atendimento(QDate(2026, 12, 2), QStringLiteral("08:00"), 0, DraHelena);
    atendimento(QDate(2026, 12, 5), QStringLiteral("10:30"), Filho, DrPaulo);
    atendimento(QDate(2026, 12, 5), QStringLiteral("09:30"), 0, DraHelena);
    atendimento(QDate(2026, 12, 12), QStringLiteral("10:00"), 0, DraHelena, situacaoagenda::Aguardando);
    EXPECT_EQ(linhas(AtendimentosPaciente(dm(), Associado, 0)),
              (QStringList{QStringLiteral("05/12/2026|10:30|DR. PAULO|CONSULTA|CLINICO"),
                           QStringLiteral("05/12/2026|09:30|DRA. HELENA|CONSULTA|CLINICO"),
                           QStringLiteral("02/12/2026|08:00|DRA. HELENA|CONSULTA|CLINICO")}));
    // The inclusion works one way: the holder's list has the son's attendance, the son's list has
    // only his own.
    EXPECT_EQ(linhas(AtendimentosPaciente(dm(), Associado, Filho)),
              (QStringList{QStringLiteral("05/12/2026|10:30|DR. PAULO|CONSULTA|CLINICO")}));
}

TEST(CarimboProntuario, DataDiaHoraEUsuario)
{
    // 14/12/2026 is a Monday and the 19th a Saturday, so the two stamps cover the weekday
    // abbreviation with and without an accent, and 9:05 shows the padded hour.
    EXPECT_EQ(CarimboProntuario(QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QStringLiteral("helena")),
              QStringLiteral("14/12/2026 <SEG> 09:05hs  - helena -   "));
    EXPECT_EQ(CarimboProntuario(QDateTime(QDate(2026, 12, 19), QTime(17, 40)), QStringLiteral("paulo")),
              QStringLiteral("19/12/2026 <SÁB> 17:40hs  - paulo -   "));

    // On an empty record: two empty lines, the bold stamp, an empty line.
    QTextDocument doc;
    AcrescentaCarimbo(doc, QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QStringLiteral("helena"));
    QStringList textos;
    QList<bool> negritos;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        textos << b.text();
        // The bold may sit in the block's own format or in its first fragment. An empty block has
        // no fragment, so begin() is compared with end() before it is read.
        negritos << (b.charFormat().fontWeight() == QFont::Bold ||
                     (b.begin() != b.end() && b.begin().fragment().charFormat().fontWeight() == QFont::Bold));
    }
    EXPECT_EQ(textos, (QStringList{QString(), QString(), QStringLiteral("14/12/2026 <SEG> 09:05hs  - helena -   "), QString()}));
    // The last block must not be bold, or the text typed after the stamp would start in bold.
    EXPECT_EQ(negritos, (QList<bool>{false, false, true, false}));
}

}  // namespace
}  // namespace velkor::teste
