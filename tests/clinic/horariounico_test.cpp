// A database from before the one-booking-per-slot rule, holding two desks'
// bookings of one slot: the update keeps the oldest in the slot, turns the
// others into fit-ins (no patient lost), and from then on the database
// refuses a second live booking of that slot.

#include "bancoantigo.h"

#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/migracao.h"

#include <gtest/gtest.h>

using namespace velkor;

// Updates a database that holds clashing bookings, compares the fit-in flag of the stored rows,
// then tries the new index with three inserts: a live booking that must fail, a fit-in and a
// cancelled one that must pass.
TEST(HorarioUnicoNaAtualizacao, RepetidosViramEncaixesEOIndiceRecusaOutro)
{
    teste::BancoAntigo antigo(34);
    ASSERT_TRUE(antigo.criado);
    TDm &dm = antigo.dm;
    const QString insere = QStringLiteral(
        "insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, esp_codigo, agm_pessoa, agm_encaixe, "
        "agm_desmarcado, agm_status) values (?, '2026-03-09', ?, ?, ?, ?, ?, ?, ?)");
    {
        // The block ends the transaction object's life before the update starts, with the rows
        // already committed.
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (1, 'DR. A')"));
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (2, 'DR. B')"));
        dm.executa(QStringLiteral("insert into especialidade (esp_codigo, esp_descricao) values (5, 'CLINICA')"));
        dm.executa(QStringLiteral("insert into especialidade (esp_codigo, esp_descricao) values (6, 'PEDIATRIA')"));
        // Booking 10 must keep the slot as the lowest live code. Booking 9 is lower but cancelled,
        // so it must not win; 11 clashes although its speciality and status differ; 15 belongs to
        // another doctor and does not clash.
        const struct {
            int codigo;
            const char *hora;
            int medico, especialidade;
            const char *paciente;
            int encaixe, desmarcado, status;
        } linhas[] = {
            {10, "09:00", 1, 5, "PRIMEIRO", 0, 0, 0},  {11, "09:00", 1, 6, "SEGUNDO", 0, 0, 1},
            {12, "09:00", 1, 5, "TERCEIRO", 0, 0, 0},  {13, "09:00", 1, 5, "ENCAIXE", 1, 0, 0},
            {14, "09:00", 1, 5, "DESMARCADO", 0, 1, -1}, {15, "09:00", 2, 5, "OUTRO MEDICO", 0, 0, 0},
            {9, "09:00", 1, 5, "DESMARCADO ANTES", 0, 1, -1},
        };
        for (const auto &l : linhas)
            dm.executa(insere, {l.codigo, QString::fromLatin1(l.hora), l.medico, l.especialidade,
                                QString::fromLatin1(l.paciente), l.encaixe, l.desmarcado, l.status});
        t.confirma();
    }
    const ResultadoMigracao r = antigo.atualiza();
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();

    QSqlQuery q = dm.executa(QStringLiteral("select agm_codigo, agm_encaixe from agmedica order by agm_codigo"));
    QStringList encaixes;
    while (q.next()) encaixes << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
    // Pairs read code:fit-in. Bookings 11 and 12 go from 0 to 1, 13 was a fit-in already, and the
    // other four keep 0.
    EXPECT_EQ(encaixes, (QStringList{QStringLiteral("9:0"), QStringLiteral("10:0"), QStringLiteral("11:1"),
                                     QStringLiteral("12:1"), QStringLiteral("13:1"), QStringLiteral("14:0"),
                                     QStringLiteral("15:0")}));

    // Speciality 6 against booking 10's 5: the slot is taken whatever the speciality. The index
    // name in the message proves that this rule, and not another constraint, refused the row.
    try {
        dm.executa(insere, {20, QStringLiteral("09:00"), 1, 6, QStringLiteral("DEPOIS"), 0, 0, 0});
        ADD_FAILURE() << "um segundo paciente entrou no horário";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("UQ_AGMEDICA_HORARIO"), Qt::CaseInsensitive))
            << qPrintable(e.mensagem());
    }
    // Same doctor, day and time as booking 10, but fit-ins are outside the rule, and so are
    // cancelled bookings like the next one.
    EXPECT_NO_THROW(dm.executa(insere, {21, QStringLiteral("09:00"), 1, 5, QStringLiteral("ENCAIXE 2"), 1, 0, 0}));
    EXPECT_NO_THROW(dm.executa(insere, {22, QStringLiteral("09:00"), 1, 5, QStringLiteral("DESMARCADO 2"), 0, 1, -1}));
}
