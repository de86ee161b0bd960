// The doctor's queue of a day and the finishing of an attendance: which
// bookings it lists and counts, the waiting times, whose queues a user may
// open, and the guarded writes of finish and undo.

#include "fixtureagendamento.h"

#include "clinic/agendamento.h"
#include "clinic/filaatendimento.h"
#include "clinic/finalizacaoatendimento.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Adds three helpers to the booking fixture: one writes a booking in a chosen state, one flattens
// a loaded queue to text, and one reads back the two columns that finish and undo change. The
// tests compare those strings, so one assertion covers a whole row or a whole queue.
class FilaAtendimentoNoBanco : public FixtureAgendamento {
protected:
    // Inserts through agenda(), then overwrites the name, arrival, finishing time and fit-in flag,
    // because agenda() writes the member's name and a fixed 0 for the flag and leaves both times
    // unset. An empty time is bound as null, not as an empty string. Returns the booking's code.
    qint64 reserva(const QString &hora, int status, const QString &paciente, const QString &chegada = {},
                   const QString &fim = {}, int encaixe = 0)
    {
        Reserva r;
        r.hora = hora;
        r.status = status;
        // The flag must follow the status: agenda() moves a live booking off a taken time but
        // leaves a cancelled one where it is. That is how DESMARCOU can stay at 09:00 beside BIA.
        r.desmarcado = status == situacaoagenda::Desmarcado ? 1 : 0;
        const qint64 codigo = agenda(r);
        dm().executa(QStringLiteral("update agmedica set agm_pessoa = ?, agm_hrchegada = ?, agm_hrfinalizacao = ?, "
                                    "agm_encaixe = ? where agm_codigo = ?"),
                     {paciente, chegada.isEmpty() ? QVariant() : chegada, fim.isEmpty() ? QVariant() : fim, encaixe,
                      codigo});
        return codigo;
    }

    // paciente | procedimento | tipo | status | espera
    static QStringList linhas(const FilaAtendimento &f, const QTime &agora)
    {
        // Empty cells still leave their bars, so a row with neither status nor wait ends in two of
        // them, as in "CAIO|CONSULTA|AGENDADO||".
        QStringList r;
        for (const LinhaFila &l : f.linhas)
            r << QStringList{l.paciente, l.procedimento, TextoTipoFila(l), TextoStatusFila(l), TempoEspera(l, agora)}.join(u'|');
        return r;
    }

    // status | finalização
    QString situacao(qint64 codigo)
    {
        // Reads the row from the table, not from the queue, so it shows what was really written. A
        // null finishing time reads as an empty text: "1|" is status 1 with no time.
        const QVariantMap l =
            umaLinha(QStringLiteral("select agm_status, agm_hrfinalizacao from agmedica where agm_codigo = ?"), {codigo});
        return l[QStringLiteral("AGM_STATUS")].toString() + u'|' + l[QStringLiteral("AGM_HRFINALIZACAO")].toString();
    }
};

TEST_F(FilaAtendimentoNoBanco, ListaChegadosEFinalizadosDoMedicoNoDia)
{
    // The bookings go in out of time order: CAIO at 08:30 is inserted after BIA at 09:00, yet is
    // expected before her. Each live one has its own time, so agenda() shifts none of them.
    reserva(QStringLiteral("10:00"), situacaoagenda::Pendente, QStringLiteral("NAO CHEGOU"));
    reserva(QStringLiteral("08:00"), situacaoagenda::Finalizado, QStringLiteral("ANA"), QStringLiteral("08:05"),
            QStringLiteral("08:40"));
    reserva(QStringLiteral("09:00"), situacaoagenda::Aguardando, QStringLiteral("BIA"), QStringLiteral("09:10"));
    reserva(QStringLiteral("08:30"), situacaoagenda::EmAtendimento, QStringLiteral("CAIO"), QStringLiteral("08:20"));
    reserva(QStringLiteral("09:00"), situacaoagenda::Desmarcado, QStringLiteral("DESMARCOU"));
    const qint64 encaixe = reserva(QStringLiteral("09:15"), situacaoagenda::Aguardando, QStringLiteral("DUDA"),
                                   QStringLiteral("09:25"), {}, 1);
    // Another doctor's and another day's waiting patients are not his.
    const qint64 outroMedico = reserva(QStringLiteral("08:45"), situacaoagenda::Aguardando, QStringLiteral("OUTRO"));
    // agenda() writes the fixture's doctor and day, so the booking is made as his and then moved
    // by hand. Only the doctor differs here, and only the date in the next one, so each filter is
    // tested separately.
    dm().executa(QStringLiteral("update agmedica set col_medico = ? where agm_codigo = ?"), {DrPaulo, outroMedico});
    const qint64 outroDia = reserva(QStringLiteral("08:50"), situacaoagenda::Aguardando, QStringLiteral("ONTEM"));
    dm().executa(QStringLiteral("update agmedica set agm_data = ? where agm_codigo = ?"), {Dia.addDays(-1), outroDia});

    const FilaAtendimento f = CarregaFila(dm(), Dia, int(DraHelena));
    // With the clock at 09:30, BIA has waited since 09:10 and DUDA since 09:25, giving 00:20 and
    // 00:05. ANA's wait is closed by her finish: 08:05 to 08:40 is 00:35. CAIO is listed while
    // being attended, but with blank status and wait.
    EXPECT_EQ(linhas(f, QTime(9, 30)), (QStringList{
                                           QStringLiteral("ANA|CONSULTA|AGENDADO|FINALIZADO|00:35"),
                                           QStringLiteral("CAIO|CONSULTA|AGENDADO||"),
                                           QStringLiteral("BIA|CONSULTA|AGENDADO|PENDENTE|00:20"),
                                           QStringLiteral("DUDA|CONSULTA|ENCAIXE|PENDENTE|00:05"),
                                       }));
    // Row 3 is DUDA, the fit-in. The row must carry the booking's own code, since finish and undo
    // are called with it.
    EXPECT_EQ(f.linhas.at(3).agendamento, encaixe);
    EXPECT_EQ(f.linhas.at(3).associado, Associado);
    EXPECT_EQ(f.linhas.at(3).dependente, 0);
    // The status in neither count; the selection lands on the first waiting patient.
    EXPECT_EQ(f.foco, 2);
    EXPECT_EQ(TextoAguardando(f), QStringLiteral("2 Paciente(s) aguardando."));
    EXPECT_EQ(TextoAtendidos(f), QStringLiteral("1 Paciente(s) atendido(s)."));
}

TEST_F(FilaAtendimentoNoBanco, DiaSemNinguemENinguemAguardando)
{
    // A patient who has not arrived makes no row, so the queue counts as empty although the day
    // has a booking.
    reserva(QStringLiteral("08:00"), situacaoagenda::Pendente, QStringLiteral("NAO CHEGOU"));
    const FilaAtendimento vazia = CarregaFila(dm(), Dia, int(DraHelena));
    EXPECT_TRUE(vazia.linhas.isEmpty());
    EXPECT_EQ(TextoAguardando(vazia), QStringLiteral("Nenhum paciente aguardando."));
    EXPECT_EQ(TextoAtendidos(vazia), QStringLiteral("Nenhum paciente atendido."));

    reserva(QStringLiteral("08:30"), situacaoagenda::Finalizado, QStringLiteral("ANA"), QStringLiteral("08:31"),
            QStringLiteral("08:50"));
    reserva(QStringLiteral("09:00"), situacaoagenda::Finalizado, QStringLiteral("BIA"), QStringLiteral("09:01"),
            QStringLiteral("09:20"));
    const FilaAtendimento atendidos = CarregaFila(dm(), Dia, int(DraHelena));
    // With no one waiting, the selection falls back to the first row.
    EXPECT_EQ(atendidos.foco, 0);
    // The "Nenhum" wording belongs to an empty list. Here two rows exist and none is waiting, so
    // the text shows the number 0.
    EXPECT_EQ(TextoAguardando(atendidos), QStringLiteral("0 Paciente(s) aguardando."));
    EXPECT_EQ(TextoAtendidos(atendidos), QStringLiteral("2 Paciente(s) atendido(s)."));
}

TEST(TempoEsperaFila, AgoraOuFimMenosChegada)
{
    // Each case gives the status, both times, the clock and the expected cell. Seconds are cut,
    // not rounded: 09:10 to 09:31:59 is 00:21. For a finished patient the clock plays no part, so
    // 09:30 and 17:00 both give 00:35. From 23:50 to 00:10 the plain difference is -1420 minutes,
    // and adding a day's 1440 leaves 20.
    const struct {
        int status;
        const char *chegada, *fim;
        QTime agora;
        const char *espera;
    } casos[] = {
        {situacaoagenda::Aguardando, "09:10", "", QTime(9, 30), "00:20"},
        {situacaoagenda::Aguardando, "09:10", "", QTime(9, 31, 59), "00:21"},
        {situacaoagenda::Aguardando, "09:10", "09:45", QTime(9, 30), "00:20"},  // a stale finishing time is not read
        {situacaoagenda::Finalizado, "09:10", "09:45", QTime(9, 30), "00:35"},
        {situacaoagenda::Finalizado, "09:10", "09:45", QTime(17, 0), "00:35"},
        {situacaoagenda::Aguardando, "23:50", "", QTime(0, 10), "00:20"},  // past midnight: the remainder
        {situacaoagenda::Aguardando, "07:05", "", QTime(19, 50), "12:45"},
        // No time to count from or to: an empty cell.
        {situacaoagenda::Aguardando, "", "", QTime(9, 30), ""},
        {situacaoagenda::Finalizado, "", "09:45", QTime(9, 30), ""},
        {situacaoagenda::Finalizado, "09:10", "", QTime(9, 30), ""},
        {situacaoagenda::EmAtendimento, "09:10", "", QTime(9, 30), ""},
        {situacaoagenda::Aguardando, "9h10", "", QTime(9, 30), ""},
    };
    for (const auto &c : casos) {
        // TempoEspera works from these three fields and the clock alone, so the row is built by
        // hand and the test needs no database.
        LinhaFila l;
        l.status = c.status;
        l.chegada = QString::fromLatin1(c.chegada);
        l.finalizacao = QString::fromLatin1(c.fim);
        EXPECT_EQ(TempoEspera(l, c.agora), QString::fromLatin1(c.espera)) << c.status << ' ' << c.chegada << ' ' << c.fim;
    }
}

TEST_F(FilaAtendimentoNoBanco, MedicosQueOUsuarioAtende)
{
    // All four are saved by medico() with an agenda, so at first they differ only in name. The raw
    // updates below then set what tells them apart.
    const int ana = medico(QStringLiteral("ANA MEDICA"), {Especialidade});
    const int bruno = medico(QStringLiteral("BRUNO MEDICO"), {Especialidade});
    const int recepcao = medico(QStringLiteral("CLARA RECEPCAO"), {Especialidade});
    const int inativo = medico(QStringLiteral("DANI INATIVO"), {Especialidade});
    // The results below turn on two places of the string. The sixth, set for Ana but not for the
    // receptionist, puts its holder in the lists. The eighth, set for Bruno but not for Ana, opens
    // the others' queues to him.
    const struct {
        int codigo;
        const char *parametros;
    } equipe[] = {{ana, "00000100"}, {bruno, "00000101"}, {recepcao, "00000000"}, {inativo, "00000101"}};
    for (const auto &c : equipe)
        dm().executa(QStringLiteral("update colaborador set col_paramentro = ? where col_codigo = ?"),
                     {QString::fromLatin1(c.parametros), c.codigo});
    // He has the same flags as Bruno, so this column alone keeps him out of Bruno's list and
    // leaves his own empty.
    dm().executa(QStringLiteral("update colaborador set col_situacao = 0 where col_codigo = ?"), {inativo});
    // Staff of the template database with an agenda are the clinic's too.
    QList<ItemAgenda> todos;
    for (const ItemAgenda &m : MedicosAtendimento(dm(), bruno))
        if (m.codigo == ana || m.codigo == bruno || m.codigo == recepcao || m.codigo == inativo) todos << m;

    const ItemAgenda itemAna{ana, QStringLiteral("ANA MEDICA")}, itemBruno{bruno, QStringLiteral("BRUNO MEDICO")};
    // The filter keeps the order of the result, so this also checks that Ana comes before Bruno.
    EXPECT_EQ(todos, (QList<ItemAgenda>{itemAna, itemBruno}));
    const struct {
        int usuario;
        QList<ItemAgenda> medicos;
    } casos[] = {
        {ana, {itemAna}},  // sees himself only
        {recepcao, {}},    // restricted to himself, without an agenda
        {inativo, {}},
        {9999, {}},
    };
    for (const auto &c : casos) EXPECT_EQ(MedicosAtendimento(dm(), c.usuario), c.medicos) << c.usuario;
}

TEST_F(FilaAtendimentoNoBanco, FinalizaEEstornaSoDoEstadoQueCabe)
{
    // This question is the one text in the "confere" column that is not a refusal. The loop
    // compares against it to know which outcome to expect.
    const QString sim = PerguntaEstornoFinalizacao;
    // Finish succeeds only from waiting and undo only from finished. In the other states the row
    // must stay as it was, so the "depois" columns repeat the starting status and time.
    const struct {
        int status;
        const char *fim;
        bool estorno;                   // the dialog offers the undo
        QString finaliza;               // empty: done
        const char *depoisFinaliza;     // status | finalização
        QString confere;                // the undo's question or refusal
        QString estorna;                // empty: done
        const char *depoisEstorna;
    } casos[] = {
        {situacaoagenda::Aguardando, "", false, {}, "4|10:05", AtendimentoNaoFinalizado, AtendimentoNaoFinalizado, "1|"},
        {situacaoagenda::Finalizado, "09:45", true, AtendimentoJaFinalizado, "4|09:45", sim, {}, "1|"},
        {situacaoagenda::Pendente, "", false, AtendimentoJaFinalizado, "0|", AtendimentoNaoFinalizado,
         AtendimentoNaoFinalizado, "0|"},
        {situacaoagenda::EmAtendimento, "", false, AtendimentoJaFinalizado, "2|", AtendimentoNaoFinalizado,
         AtendimentoNaoFinalizado, "2|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.status);
        const QString fim = QString::fromLatin1(c.fim);
        // Two bookings per case, because a finish that succeeds changes the state the undo must
        // start from. All ask for 08:00 and agenda() spreads them over the following minutes: the
        // first case takes 08:00 and 08:01, the second 08:02 and 08:03.
        const qint64 finalizar = reserva(QStringLiteral("08:00"), c.status, QStringLiteral("ANA"), QStringLiteral("07:55"), fim);
        const qint64 estornar = reserva(QStringLiteral("08:00"), c.status, QStringLiteral("BIA"), QStringLiteral("07:55"), fim);
        EXPECT_EQ(PermiteEstorno(SituacaoAtendimento(dm(), finalizar)), c.estorno);

        // The time is stored to the minute: 10:05:30 is read back as 10:05.
        const Desfecho f = FinalizaAtendimento(dm(), finalizar, QTime(10, 5, 30));
        EXPECT_EQ(f.ok(), c.finaliza.isEmpty());
        EXPECT_EQ(f.texto, c.finaliza);
        EXPECT_EQ(situacao(finalizar), QString::fromLatin1(c.depoisFinaliza));

        const Desfecho confere = ConfereEstornoFinalizacao(dm(), estornar);
        EXPECT_EQ(confere.texto, c.confere);
        EXPECT_EQ(confere.recusou(), c.confere != sim);
        // Called in the refused states too, to show that the undo checks the state itself and does
        // not rely on the question having been asked first.
        const Desfecho e = EstornaFinalizacao(dm(), estornar);
        EXPECT_EQ(e.ok(), c.estorna.isEmpty());
        EXPECT_EQ(e.texto, c.estorna);
        EXPECT_EQ(situacao(estornar), QString::fromLatin1(c.depoisEstorna));
    }
    // Neither finishing nor undoing writes to the booking's event log.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedicaevento")).toInt(), 0);
}

TEST_F(FilaAtendimentoNoBanco, OutraEstacaoFinalizouOuEstornouAntes)
{
    const qint64 codigo = reserva(QStringLiteral("08:00"), situacaoagenda::Aguardando, QStringLiteral("ANA"),
                                  QStringLiteral("07:55"));
    // The dialog read "waiting"; another workstation finishes first.
    EXPECT_FALSE(PermiteEstorno(SituacaoAtendimento(dm(), codigo)));
    // A second connection to the same database plays the other workstation.
    auto outra = banco().outraConexao();
    EXPECT_TRUE(FinalizaAtendimento(*outra, codigo, QTime(9, 0)).ok());
    // The status read earlier is out of date by now, so the write has to test the state in the
    // database. The refusal must also leave the first station's 09:00 in place, not replace it
    // with 09:05.
    const Desfecho f = FinalizaAtendimento(dm(), codigo, QTime(9, 5));
    EXPECT_TRUE(f.recusou());
    EXPECT_EQ(f.texto, AtendimentoJaFinalizado);
    EXPECT_EQ(situacao(codigo), QStringLiteral("4|09:00"));

    // And the undo it then offers loses to an undo from the other one.
    EXPECT_TRUE(ConfereEstornoFinalizacao(dm(), codigo).pedeConfirmacao());
    EXPECT_TRUE(EstornaFinalizacao(*outra, codigo).ok());
    // The question was rightly offered a moment ago, but the booking is back to waiting, so a
    // confirmed undo can still be refused.
    const Desfecho e = EstornaFinalizacao(dm(), codigo);
    EXPECT_TRUE(e.recusou());
    EXPECT_EQ(e.texto, AtendimentoNaoFinalizado);
    EXPECT_EQ(situacao(codigo), QStringLiteral("1|"));
}

}  // namespace
}  // namespace velkor::teste
