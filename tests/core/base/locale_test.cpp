/*
 * Pins how typed dates and hours are read. Each test walks a table of texts and ends with the
 * message built for a refused one. A date comes back as a state plus a date, since blank and wrong
 * must stay apart; an hour comes back as a bare QTime, invalid for both.
 */
#include "core/base/locale.h"

#include <gtest/gtest.h>

using namespace velkor;

// A date text is blank, a valid date, or given but no date: the last must
// never pass for blank.
TEST(LeituraDeData, VaziaValidaOuInvalida)
{
    using E = DataLida::Estado;
    struct Caso {
        const char *texto;
        E estado;
        // {} is a null QDate, expected for blank and invalid texts alike, so only the state tells
        // those two apart.
        QDate data;
    };
    const Caso casos[] = {
        {"29/02/2023", E::Invalida, {}},  // 2023 is no leap year
        {"31/04/2026", E::Invalida, {}},
        {"00/01/2026", E::Invalida, {}},
        {"15/13/2026", E::Invalida, {}},
        {"29/02/2024", E::Valida, QDate(2024, 2, 29)},
        {" 05/03/2026 ", E::Valida, QDate(2026, 3, 5)},
        {"", E::Vazia, {}},
        {"   ", E::Vazia, {}},
        {"  /  /    ", E::Vazia, {}},
        {"abc", E::Invalida, {}},
        {"2026-03-05", E::Invalida, {}},
        {"5/3/2026", E::Invalida, {}},
        {"05/03/26", E::Invalida, {}},
        {"05/03/2026x", E::Invalida, {}},
        {"+5/03/2026", E::Invalida, {}},
        {"05/ 3/2026", E::Invalida, {}},
    };
    for (const Caso &c : casos) {
        const DataLida d = interpretaData(QString::fromUtf8(c.texto));
        EXPECT_EQ(d.estado, c.estado) << c.texto;
        EXPECT_EQ(d.data, c.data) << c.texto;
        // lerData gives the date alone: a null result here covers both "   " and "31/04/2026".
        EXPECT_EQ(lerData(QString::fromUtf8(c.texto)), c.data) << c.texto;
    }
    EXPECT_EQ(MensagemDataInvalida(QStringLiteral("Nascimento"), QStringLiteral(" 29/02/2023 ")),
              QStringLiteral("Data inválida em \"Nascimento\": 29/02/2023."));
}

// A stored hour is exactly "hh:mm" of a real time of day; nothing is completed.
TEST(LeituraDeHora, SomenteHoraDoDiaCompleta)
{
    struct Caso {
        const char *texto;
        // {} is an invalid QTime, not midnight: "00:00" must come back valid and equal to QTime(0,
        // 0).
        QTime hora;
    };
    const Caso casos[] = {
        {"08:00", QTime(8, 0)}, {" 23:59 ", QTime(23, 59)}, {"00:00", QTime(0, 0)},
        {"24:00", {}},          {"25:00", {}},              {"12:60", {}},
        {"8:3 ", {}},           {"8:30", {}},               {"08:3", {}},
        {"08h30", {}},          {"  :  ", {}},              {"", {}},
        {"+8:30", {}},          {"08:30:00", {}},
    };
    for (const Caso &c : casos) {
        const QTime h = interpretaHora(QString::fromUtf8(c.texto));
        EXPECT_EQ(h.isValid(), c.hora.isValid()) << c.texto;
        if (c.hora.isValid()) {
            EXPECT_EQ(h, c.hora) << c.texto;
        }
    }
    // The message quotes the text trimmed: "25:00 " is shown as 25:00.
    EXPECT_EQ(MensagemHoraInvalida(QStringLiteral("Hora Final"), QStringLiteral("25:00 ")),
              QStringLiteral("Hora inválida em \"Hora Final\": 25:00."));
}
