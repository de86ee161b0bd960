// The instalment plan: the shares, where the rounding goes, the due dates
// month by month clamped to the month's end, and the refusals.

#include "fixtureservicos.h"
#include "services/parcelamento.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Runs PlanoParcelas over a table of totals, counts and first dates, comparing the share and due
// date of each line, then covers its refusals and the instalment label. Shares are rounded to the
// cent and one line absorbs the difference: 200,00 in three gives 66,67, 66,67 and 66,66 with
// Absorcao::Ultima, but 66,66 comes first with Absorcao::Primeira.
TEST(PlanoParcelas, ValoresEDatas)
{
    const struct {
        const char *total;
        int n;
        QDate primeiro;
        Absorcao absorcao;
        std::vector<const char *> valores;
        // Due dates count from the first one, not from the previous line: 31 January, 28 February,
        // then 31 March again, not 28 March.
        std::vector<QDate> datas;
    } casos[] = {
        {"1.000,00", 3, QDate(2026, 3, 10), Absorcao::Ultima, {"333,33", "333,33", "333,34"},
         {QDate(2026, 3, 10), QDate(2026, 4, 10), QDate(2026, 5, 10)}},
        {"200,00", 3, QDate(2026, 1, 31), Absorcao::Ultima, {"66,67", "66,67", "66,66"},
         {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31)}},
        {"200,00", 3, QDate(2028, 1, 31), Absorcao::Primeira, {"66,66", "66,67", "66,67"},
         {QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2028, 3, 31)}},
        {"1.000,00", 1, QDate(2026, 1, 31), Absorcao::Ultima, {"1.000,00"}, {QDate(2026, 1, 31)}},
        {"0,10", 3, QDate(2026, 12, 31), Absorcao::Ultima, {"0,03", "0,03", "0,04"},
         {QDate(2026, 12, 31), QDate(2027, 1, 31), QDate(2027, 2, 28)}},
    };
    for (const auto &c : casos) {
        QList<LinhaParcela> linhas;
        ASSERT_TRUE(PlanoParcelas(br(c.total), c.n, c.primeiro, c.absorcao, linhas).ok()) << c.total;
        // Guards the loop below, which indexes both lists with the same position.
        ASSERT_EQ(linhas.size(), qsizetype(c.valores.size())) << c.total;
        for (size_t i = 0; i < c.valores.size(); ++i) {
            EXPECT_EQ(linhas[i].valor.toBr(), QString::fromLatin1(c.valores[i])) << c.total << " #" << i;
            EXPECT_EQ(linhas[i].vencimento, c.datas[i]) << c.total << " #" << i;
        }
        EXPECT_EQ(SomaParcelas(linhas), br(c.total)) << "the lines add up to the total exactly";
    }
}

TEST(PlanoParcelas, RecusaSemQuantidadeOuSemData)
{
    // Starts with a line already in the list, so that finding it empty afterwards proves that a
    // refusal clears what the caller passed in.
    QList<LinhaParcela> linhas{{QDate(2026, 1, 1), Money::fromInt(5)}};
    for (int n : {0, -2}) {
        const Desfecho d = PlanoParcelas(Money::fromInt(100), n, QDate(2026, 1, 1), Absorcao::Ultima, linhas);
        EXPECT_TRUE(d.recusou()) << n;
        EXPECT_EQ(d.texto, SemQuantidadeParcelas);
        EXPECT_TRUE(linhas.isEmpty());
    }
    // The count is valid here, so the null date alone causes the refusal.
    const Desfecho d = PlanoParcelas(Money::fromInt(100), 3, QDate(), Absorcao::Ultima, linhas);
    EXPECT_EQ(d.texto, QStringLiteral("A data de primeiro vencimento não pode ser vazia."));
}

TEST(RotuloParcela, DoisDigitosCada)
{
    EXPECT_EQ(RotuloParcela(1, 3), QStringLiteral("01/03"));
    // A number above the count is formatted as given, neither refused nor swapped.
    EXPECT_EQ(RotuloParcela(3, 1), QStringLiteral("03/01"));
    EXPECT_EQ(RotuloParcela(12, 12), QStringLiteral("12/12"));
}

}  // namespace
}  // namespace velkor::teste
