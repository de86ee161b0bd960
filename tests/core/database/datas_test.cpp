/*
 * Checks that CalculaIdade counts full calendar years: the birthday itself counts, the day before
 * does not, and a future or invalid birth date gives 0.
 */
#include "core/database/datas.h"

#include <gtest/gtest.h>

using namespace velkor;

TEST(CalculaIdade, IdadeDoCalendario)
{
    struct {
        QDate nascimento, referencia;
        int idade;
    } casos[] = {
        {QDate(1960, 5, 20), QDate(2020, 5, 20), 60},  // on the 60th birthday (days / 365 gave 59)
        {QDate(1960, 5, 20), QDate(2020, 5, 19), 59},
        {QDate(1960, 5, 20), QDate(2020, 12, 31), 60},
        {QDate(2010, 1, 1), QDate(2019, 12, 31), 9},
        {QDate(2010, 1, 1), QDate(2020, 1, 1), 10},
        {QDate(2000, 2, 29), QDate(2021, 2, 28), 20},  // leap-day birthday turns on 1 March
        {QDate(2000, 2, 29), QDate(2021, 3, 1), 21},
        {QDate(2000, 2, 29), QDate(2024, 2, 29), 24},
        {QDate(2020, 6, 1), QDate(2020, 6, 1), 0},
        {QDate(2021, 6, 1), QDate(2020, 6, 1), 0},  // future birth date
        {QDate(), QDate(2020, 6, 1), 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalculaIdade(c.nascimento, c.referencia), c.idade)
            << c.nascimento.toString().toStdString() << " em " << c.referencia.toString().toStdString();
}

TEST(CalculaIdade, HojeComoReferencia)
{
    const QDate hoje = QDate::currentDate();
    // With no second argument the reference is today. Run on 29 February, addYears gives the 28th,
    // as the year 30 years back has no leap day, and both ages still hold.
    EXPECT_EQ(CalculaIdade(hoje.addYears(-30)), 30);
    EXPECT_EQ(CalculaIdade(hoje.addYears(-30).addDays(1)), 29);
}
