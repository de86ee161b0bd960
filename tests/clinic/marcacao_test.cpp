// Saving a booking: the price by the procedure's matrix or by the agreement
// shown, the revenue account it will be charged to, one live booking per
// doctor, day and time, and nothing written when refused.

#include "fixturemarcacao.h"

#include "clinic/fichaagendamento.h"

#include <gtest/gtest.h>

#include <functional>

namespace velkor::teste {
namespace {

using Marcacoes = FixtureMarcacao;

// Compares amounts as Money values, in exact cents, and not as floating-point numbers.
Money dinheiro(const QVariant &v) { return Money::fromVariant(v); }

// Saves one booking per combination of doctor set-up and private or plan price, then reads back
// the price, the payout, the flags and the revenue account.
TEST_F(Marcacoes, MatrizPorEspecialistaEPlanoOuParticular)
{
    struct Caso {
        const char *nome;
        int configuracao;  // -1: the doctor has no set-up row in the speciality
        bool particular;
        qint64 valor, repasse;  // cents
        qint64 conta;
    };
    // A doctor without a set-up row is priced like a clinician, with the same result as
    // configuration 0. Amounts are in cents, so 123456 is 1234.56, and an empty payout counts as
    // 0.
    const Caso casos[] = {
        {"sem configuração: clínico, plano", -1, false, 123456, 10000, ContaPlanoCli},
        {"sem configuração: clínico, particular, repasse vazio", -1, true, 15000, 0, ContaPartCli},
        {"clínico, plano", 0, false, 123456, 10000, ContaPlanoCli},
        {"especialista, plano", 1, false, 20000, 8000, ContaPlanoEsp},
        {"especialista, particular", 1, true, 30000, 3000, ContaPartEsp},
    };
    // Gives the five cases their own times, 08:00 to 08:04. The saved bookings stay in the table,
    // so a repeated time would be refused as taken.
    int minuto = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the set-up row of the previous case; otherwise it would decide the price of this
        // one.
        dm().executa(QStringLiteral("delete from colaboradoragenda"));
        if (c.configuracao >= 0) especialista(c.configuracao);
        Agendamento a = marcacao(QStringLiteral("08:%1").arg(minuto++, 2, 10, QChar(u'0')));
        a.particular = c.particular;
        const Desfecho d = grava(PrecoAgendamento::Matriz, a);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        // grava() has put the new booking's code into `a`, which is how the row is found again.
        const QVariantMap l = umaLinha(QStringLiteral("select * from agmedica where agm_codigo = ?"), {a.codigo});
        EXPECT_EQ(dinheiro(l.value(QStringLiteral("AGM_VALOR"))), Money::fromUnits(c.valor));
        EXPECT_EQ(dinheiro(l.value(QStringLiteral("AGM_VLRREPASSE"))), Money::fromUnits(c.repasse));
        EXPECT_EQ(l.value(QStringLiteral("AGM_ESPECIALISTA")).toInt(), c.configuracao == 1 ? 1 : 0);
        // The flag is 1 for the private price and 0 for the plan, while the agreement code stays
        // null in both cases: pricing by the matrix records no agreement.
        EXPECT_EQ(l.value(QStringLiteral("AGM_CONVENIO")).toInt(), c.particular ? 1 : 0);
        EXPECT_TRUE(l.value(QStringLiteral("CVO_CODIGO")).isNull());
        EXPECT_TRUE(l.value(QStringLiteral("DEP_CODIGO")).isNull()) << "the holder is stored as no dependant";
        // The account is worked out from the saved booking's code alone, so this also covers the
        // flags written above.
        EXPECT_EQ(ContaReceitaAgendamento(dm(), a.codigo), c.conta);
    }
}

// Prices the same procedure through four agreements: two accepted, one of them at price 0, and two
// refused, one without a row and one whose row has no price.
TEST_F(Marcacoes, PrecoPeloConvenioMostrado)
{
    struct Caso {
        const char *nome;
        int convenio;
        bool ok;
        qint64 valor;  // cents
    };
    // A row nobody priced: refused as a missing one.
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (4, 'CONVENIO 4')"));
    // ctp_valor is left out and stays null. That must be told apart from a stored 0, which is a
    // valid free price.
    dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo) values (4, 1, ?)"),
                 {procedimento});
    const Caso casos[] = {
        {"convênio com o procedimento, repasse vazio", ConvenioMetalurgica, true, 8000},
        {"convênio sem o procedimento: recusado", ConvenioSemPreco, false, 0},
        {"preço nunca digitado: recusado", 4, false, 0},
        {"preço 0 do convênio: retorno gratuito", ConvenioGratis, true, 0},
    };
    int minuto = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Agendamento a = marcacao(QStringLiteral("09:%1").arg(minuto++, 2, 10, QChar(u'0')));
        a.convenio = c.convenio;
        const Desfecho d = grava(PrecoAgendamento::Convenio, a);
        ASSERT_EQ(d.ok(), c.ok) << d.texto.toStdString();
        if (!c.ok) {
            // The text names the procedure, the agreement and where to enter the price. Building
            // it from the code relies on the agreements being named "CONVENIO" plus their code, as
            // agreement 4 is above.
            EXPECT_EQ(d.texto, QStringLiteral("O procedimento CONSULTA não tem preço no convênio CONVENIO %1: informe "
                                              "o preço na página \"Procedimentos\" do cadastro do convênio.")
                                   .arg(c.convenio));
            // A refused booking must not hand out a code, or the screen could take it for a saved
            // one.
            EXPECT_EQ(a.codigo, 0);
            continue;
        }
        const QVariantMap l = umaLinha(QStringLiteral("select * from agmedica where agm_codigo = ?"), {a.codigo});
        EXPECT_EQ(dinheiro(l.value(QStringLiteral("AGM_VALOR"))), Money::fromUnits(c.valor));
        EXPECT_EQ(dinheiro(l.value(QStringLiteral("AGM_VLRREPASSE"))), Money());
        EXPECT_EQ(l.value(QStringLiteral("CVO_CODIGO")).toInt(), c.convenio);
        EXPECT_EQ(l.value(QStringLiteral("DEP_CODIGO")).toInt(), 0);
        // Null and not 0: the specialist flag belongs to pricing by the matrix, where it is
        // written as 0 or 1.
        EXPECT_TRUE(l.value(QStringLiteral("AGM_ESPECIALISTA")).isNull());
        // Neither flag: charged to the plan's clinician account.
        EXPECT_EQ(ContaReceitaAgendamento(dm(), a.codigo), ContaPlanoCli);
    }
    // Two of the four cases are accepted, and each leaves one booking and one event, so the
    // refused ones wrote to neither table.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedica")).toInt(), 2);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedicaevento")).toInt(), 2);
}

// Changes a booking's agreement, name and note, checks the new price and the event recorded, then
// tries a second change after the stored status has moved on.
TEST_F(Marcacoes, AlteracaoGravaOConvenioMostradoEVoltaAPendente)
{
    Agendamento a = marcacao(QStringLiteral("10:00"));
    ASSERT_TRUE(grava(PrecoAgendamento::Convenio, a).ok());
    // This agreement had no price for the procedure. With 1234.56 and a payout of 617.28 stored,
    // the change can succeed and its amounts show which agreement was used.
    dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo, ctp_valor, "
                                "ctp_repassemedico) values (?, 1, ?, 1234.56, 617.28)"),
                 {ConvenioSemPreco, procedimento});
    a.convenio = ConvenioSemPreco;
    a.paciente = QStringLiteral("João");
    a.obs = QStringLiteral("trazer exames");
    const Desfecho d = grava(PrecoAgendamento::Convenio, a, ModoCadastro::Alteracao);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const QVariantMap l = umaLinha(QStringLiteral("select * from agmedica where agm_codigo = ?"), {a.codigo});
    EXPECT_EQ(l.value(QStringLiteral("CVO_CODIGO")).toInt(), ConvenioSemPreco) << "the agreement it was priced by";
    EXPECT_EQ(dinheiro(l.value(QStringLiteral("AGM_VALOR"))), Money::fromUnits(123456));
    EXPECT_EQ(dinheiro(l.value(QStringLiteral("AGM_VLRREPASSE"))), Money::fromUnits(61728));
    // Typed text is stored in upper case, accented letters included: "João" becomes "JOÃO".
    EXPECT_EQ(l.value(QStringLiteral("AGM_PESSOA")).toString(), QStringLiteral("JOÃO"));
    EXPECT_EQ(l.value(QStringLiteral("AGM_OBS")).toString(), QStringLiteral("TRAZER EXAMES"));
    EXPECT_FALSE(l.value(QStringLiteral("AGM_DTALTAGENDAMENTO")).isNull());
    // The newest event comes first, so the row read is the change and not the original inclusion.
    const QVariantMap evento = umaLinha(
        QStringLiteral("select age_evento, age_texto from agmedicaevento where agm_codigo = ? order by age_codigo desc"),
        {a.codigo});
    EXPECT_EQ(evento.value(QStringLiteral("AGE_EVENTO")).toString(), eventoagenda::Alteracao);
    // The event keeps the statement that was run with its values filled in. Quotes appear there as
    // ´, hence the search for ´JOÃO´.
    EXPECT_TRUE(evento.value(QStringLiteral("AGE_TEXTO")).toString().startsWith(QStringLiteral("update agmedica set")));
    EXPECT_TRUE(evento.value(QStringLiteral("AGE_TEXTO")).toString().contains(QStringLiteral("agm_pessoa = ´JOÃO´")))
        << evento.value(QStringLiteral("AGE_TEXTO")).toString().toStdString();

    // Another desk confirmed the arrival meanwhile: the change is refused.
    dm().executa(QStringLiteral("update agmedica set agm_status = 1 where agm_codigo = ?"), {a.codigo});
    a.paciente = QStringLiteral("Outro");
    // `a` was not told of the status written straight to the table, so the save has to notice the
    // difference in the stored row.
    const Desfecho mudou = grava(PrecoAgendamento::Convenio, a, ModoCadastro::Alteracao);
    EXPECT_TRUE(mudou.recusou());
    EXPECT_EQ(mudou.texto, AgendamentoMudou);
    EXPECT_EQ(umValor(QStringLiteral("select agm_pessoa from agmedica where agm_codigo = ?"), {a.codigo}).toString(),
              QStringLiteral("JOÃO"));
    // Still the inclusion and the first change: the refused one left no event.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedicaevento")).toInt(), 2);
}

TEST_F(Marcacoes, RetornoGratuitoPelaMatriz)
{
    // Zero is a real price and is saved as 0, unlike an empty agreement price or a negative one,
    // which are refused.
    dm().executa(QStringLiteral("update procedimento set pto_vlrpartcli = 0 where pto_codigo = ?"), {procedimento});
    Agendamento a = marcacao(QStringLiteral("11:30"));
    a.particular = true;
    const Desfecho d = grava(PrecoAgendamento::Matriz, a);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(dinheiro(umValor(QStringLiteral("select agm_valor from agmedica where agm_codigo = ?"), {a.codigo})),
              Money());
}

// Once a booking is marked as received, a change of member or price is refused, and the stored row
// and its events stay as they were.
TEST_F(Marcacoes, ConsultaRecebidaNaoMudaValorPacienteNemProcedimento)
{
    Agendamento a = marcacao(QStringLiteral("10:30"));
    ASSERT_TRUE(grava(PrecoAgendamento::Matriz, a).ok());
    dm().executa(QStringLiteral("update agmedica set agm_recebido = 1, rpg_codigo = 4711 where agm_codigo = ?"),
                 {a.codigo});
    // The change the desk could make on a charged booking: another member, the private price.
    a.associado = 600;
    a.paciente = QStringLiteral("Outro Associado");
    a.particular = true;
    const Desfecho d = grava(PrecoAgendamento::Matriz, a, ModoCadastro::Alteracao);
    EXPECT_TRUE(d.recusou());
    // The first check compares with the shared message; the second makes sure that the title's
    // number really appears in it.
    EXPECT_EQ(d.texto, AgendamentoJaRecebido(4711));
    EXPECT_TRUE(d.texto.contains(QStringLiteral("4711")));
    const QVariantMap l = umaLinha(QStringLiteral("select * from agmedica where agm_codigo = ?"), {a.codigo});
    EXPECT_EQ(l.value(QStringLiteral("PES_CODIGO")).toInt(), 500);
    EXPECT_EQ(dinheiro(l.value(QStringLiteral("AGM_VALOR"))), Money::fromUnits(123456));
    EXPECT_EQ(l.value(QStringLiteral("AGM_RECEBIDO")).toInt(), 1);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedicaevento where agm_codigo = ?"), {a.codigo}).toInt(), 1);
    // The refusal must also end its transaction, or the next save would run inside the old one.
    EXPECT_FALSE(dm().emTransacao());
}

// A charged booking keeps what its title was made of, yet its phone and
// note are corrected: not re-priced, also when its price changed since or
// its agreement no longer prices the procedure.
TEST_F(Marcacoes, ConsultaRecebidaCorrigeFoneEObservacao)
{
    // Runs once per way of pricing. The bookings of both passes stay in the table, hence the two
    // different times.
    for (const PrecoAgendamento forma : {PrecoAgendamento::Matriz, PrecoAgendamento::Convenio}) {
        SCOPED_TRACE(forma == PrecoAgendamento::Matriz ? "matriz" : "convênio");
        Agendamento a = marcacao(forma == PrecoAgendamento::Matriz ? QStringLiteral("15:00") : QStringLiteral("15:30"));
        ASSERT_TRUE(grava(forma, a).ok());
        // Read before the prices below change, as the amount that the correction has to preserve.
        const Money valor = dinheiro(umValor(QStringLiteral("select agm_valor from agmedica where agm_codigo = ?"),
                                             {a.codigo}));
        dm().executa(QStringLiteral("update agmedica set agm_recebido = 1, rpg_codigo = 4711 where agm_codigo = ?"),
                     {a.codigo});
        // Both price sources are disturbed: pricing again would give 9.99 times a hundred by the
        // matrix, and by the agreement a refusal for lack of a price.
        dm().executa(QStringLiteral("update procedimento set pto_vlrplanocli = 999 where pto_codigo = ?"), {procedimento});
        dm().executa(QStringLiteral("update convenioprocedimento set ctp_valor = null where cvo_codigo = ?"),
                     {ConvenioMetalurgica});
        a.fone = QStringLiteral("(18) 98888-1111");
        a.obs = QStringLiteral("chega às 15h");
        // A different name does not block the correction, but it is not stored either: the row
        // keeps "MARIA DA SILVA".
        a.paciente = QStringLiteral("Maria da Silva Souza");  // the list's name: not what is stored
        const Desfecho d = grava(forma, a, ModoCadastro::Alteracao);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        const QVariantMap l = umaLinha(QStringLiteral("select * from agmedica where agm_codigo = ?"), {a.codigo});
        EXPECT_EQ(l.value(QStringLiteral("AGM_FONE")).toString(), QStringLiteral("(18) 98888-1111"));
        EXPECT_EQ(l.value(QStringLiteral("AGM_OBS")).toString(), QStringLiteral("CHEGA ÀS 15H"));
        EXPECT_EQ(l.value(QStringLiteral("AGM_PESSOA")).toString(), QStringLiteral("MARIA DA SILVA"));
        EXPECT_EQ(dinheiro(l.value(QStringLiteral("AGM_VALOR"))), valor) << "the title's price";
        EXPECT_EQ(l.value(QStringLiteral("AGM_RECEBIDO")).toInt(), 1);
        EXPECT_EQ(l.value(QStringLiteral("RPG_CODIGO")).toInt(), 4711);
        // The correction is recorded as one change event, like the change of an unpaid booking.
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedicaevento where agm_codigo = ? and age_evento = ?"),
                          {a.codigo, eventoagenda::Alteracao})
                      .toInt(),
                  1);

        // What the title was made of is refused, and nothing of the change is kept.
        const auto recusa = [&](const char *caso, const std::function<void(Agendamento &)> &muda) {
            SCOPED_TRACE(caso);
            // Works on a copy, so one case's change does not reach the next. The new phone alone
            // would be accepted; combined with a forbidden change it must be dropped too.
            Agendamento b = a;
            b.fone = QStringLiteral("(18) 97777-0000");
            muda(b);
            const Desfecho r = grava(forma, b, ModoCadastro::Alteracao);
            EXPECT_TRUE(r.recusou());
            EXPECT_EQ(r.texto, AgendamentoJaRecebido(4711));
            EXPECT_EQ(umValor(QStringLiteral("select agm_fone from agmedica where agm_codigo = ?"), {a.codigo}).toString(),
                      QStringLiteral("(18) 98888-1111"));
        };
        // The next code need not exist as a procedure: the expected text is the one for a received
        // booking, not one about the procedure.
        recusa("outro procedimento", [](Agendamento &b) { b.procedimento += 1; });
        recusa("dependente", [](Agendamento &b) { b.dependente = 1; });
        recusa("sem associado", [](Agendamento &b) { b.associado.reset(); });
        // The private flag is tried with the matrix and the agreement with agreement pricing, the
        // field that each way takes its price from.
        if (forma == PrecoAgendamento::Matriz)
            recusa("particular", [](Agendamento &b) { b.particular = true; });
        else
            recusa("outro convênio", [](Agendamento &b) { b.convenio = ConvenioGratis; });
        // Puts both prices back for the next pass, whose new booking by agreement would otherwise
        // be refused for lack of a price.
        dm().executa(QStringLiteral("update procedimento set pto_vlrplanocli = 1234.56 where pto_codigo = ?"),
                     {procedimento});
        dm().executa(QStringLiteral("update convenioprocedimento set ctp_valor = 80 where cvo_codigo = ?"),
                     {ConvenioMetalurgica});
    }
    EXPECT_FALSE(dm().emTransacao());
}

// Books one slot, then tries six more bookings around it, and finally cancels the first to show
// that the slot opens again.
TEST_F(Marcacoes, UmPacientePorHorarioDoMedico)
{
    Agendamento primeiro = marcacao(QStringLiteral("14:00"));
    ASSERT_TRUE(grava(PrecoAgendamento::Matriz, primeiro).ok());
    const QVariantMap evento =
        umaLinha(QStringLiteral("select age_evento, age_texto from agmedicaevento where agm_codigo = ?"), {primeiro.codigo});
    EXPECT_EQ(evento.value(QStringLiteral("AGE_EVENTO")).toString(), eventoagenda::Inclusao);
    EXPECT_TRUE(evento.value(QStringLiteral("AGE_TEXTO")).toString().startsWith(QStringLiteral("insert into agmedica")));

    struct Caso {
        const char *nome;
        QString hora;
        int especialidade;
        bool encaixe;
        bool outroMedico;
        bool ok;
    };
    // The order matters because accepted cases stay in the table: the second fit-in is tried with
    // the first already there.
    const Caso casos[] = {
        {"mesmo horário, mesma especialidade", QStringLiteral("14:00"), Clinica, false, false, false},
        {"mesmo horário, outra especialidade", QStringLiteral("14:00"), Pediatria, false, false, false},
        {"encaixe no mesmo horário", QStringLiteral("14:00"), Clinica, true, false, true},
        {"segundo encaixe no mesmo horário", QStringLiteral("14:00"), Clinica, true, false, true},
        {"outro médico no mesmo horário", QStringLiteral("14:00"), Clinica, false, true, true},
        {"outro horário", QStringLiteral("14:30"), Clinica, false, false, true},
    };
    // The second doctor needs the same speciality, so that the doctor is the one difference
    // between that case and the refused one.
    const int outro = medico(QStringLiteral("DRA. ANA"), {Clinica});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Taken before the attempt, so that a refused case can be shown to have added no event.
        const int antes = umValor(QStringLiteral("select count(*) from agmedicaevento")).toInt();
        Agendamento a = marcacao(c.hora, c.especialidade);
        a.encaixe = c.encaixe;
        if (c.outroMedico) a.medico = outro;
        const Desfecho d = grava(PrecoAgendamento::Matriz, a);
        EXPECT_EQ(d.ok(), c.ok) << d.texto.toStdString();
        if (c.ok) continue;
        EXPECT_EQ(d.texto, HorarioOcupado);
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedicaevento")).toInt(), antes) << "nothing written";
    }
    // The first booking plus the four accepted cases.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedica")).toInt(), 5);

    // Once the first is cancelled the slot is free again.
    dm().executa(QStringLiteral("update agmedica set agm_desmarcado = 1, agm_status = -1 where agm_codigo = ?"),
                 {primeiro.codigo});
    // The two fit-ins still sit at 14:00 with this doctor and do not block the slot; the cancelled
    // booking no longer counts.
    Agendamento depois = marcacao(QStringLiteral("14:00"), Pediatria);
    EXPECT_TRUE(grava(PrecoAgendamento::Matriz, depois).ok());
}

// Tries bookings with one wrong value and looks for the part of the message that identifies it,
// then checks that neither table received a row.
TEST_F(Marcacoes, RecusasSemGravar)
{
    struct Caso {
        const char *nome;
        PrecoAgendamento forma;
        Agendamento agendamento;
        const char *motivo;  // part of the refusal
    };
    Agendamento semPaciente = marcacao(QStringLiteral("11:00"));
    // Spaces alone count as no patient.
    semPaciente.paciente = QStringLiteral("  ");
    Agendamento semProcedimento = marcacao(QStringLiteral("11:00"));
    semProcedimento.procedimento = 0;
    Agendamento semConvenio = marcacao(QStringLiteral("11:00"));
    // The missing agreement matters when the price comes from the agreement, so this case is saved
    // that way.
    semConvenio.convenio = 0;
    Agendamento horaInvalida = marcacao(QStringLiteral("25:00"));
    // An empty time is reported as a missing field, while 25:00 is reported as invalid together
    // with the typed value.
    Agendamento semHora = marcacao(QString());
    Agendamento precoNegativo = marcacao(QStringLiteral("11:00"));
    // The negative private price is reached through the private flag set just below.
    dm().executa(QStringLiteral("update procedimento set pto_vlrpartcli = -1 where pto_codigo = ?"), {procedimento});
    precoNegativo.particular = true;
    const Caso casos[] = {
        {"sem paciente", PrecoAgendamento::Matriz, semPaciente, "[Paciente]"},
        {"sem procedimento", PrecoAgendamento::Matriz, semProcedimento, "[Proc.]"},
        {"sem convênio, preço do convênio", PrecoAgendamento::Convenio, semConvenio, "[Convênio]"},
        {"hora inválida", PrecoAgendamento::Matriz, horaInvalida, "Hora inválida em \"Hora\": 25:00."},
        {"sem hora", PrecoAgendamento::Matriz, semHora, "[Hora]"},
        {"consulta de valor negativo", PrecoAgendamento::Matriz, precoNegativo, "negativo"},
    };
    // Copied from the constant table because grava() takes a booking that it can change, to hand
    // back its code.
    for (Caso c : casos) {
        SCOPED_TRACE(c.nome);
        const Desfecho d = grava(c.forma, c.agendamento);
        EXPECT_TRUE(d.recusou());
        EXPECT_TRUE(d.texto.contains(QString::fromUtf8(c.motivo))) << d.texto.toStdString();
    }
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedica")).toInt(), 0);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedicaevento")).toInt(), 0);
}

// A visitor without a registration can be booked by name with both ways of pricing: no member
// code, and 0 as the dependant.
TEST_F(Marcacoes, PacienteSemCadastroMarcadoPeloNome)
{
    for (PrecoAgendamento forma : {PrecoAgendamento::Matriz, PrecoAgendamento::Convenio}) {
        Agendamento a = marcacao(forma == PrecoAgendamento::Matriz ? QStringLiteral("15:00") : QStringLiteral("15:30"));
        a.associado.reset();
        a.dependente.reset();
        a.paciente = QStringLiteral("visitante");
        ASSERT_TRUE(grava(forma, a).ok());
        const QVariantMap l = umaLinha(QStringLiteral("select * from agmedica where agm_codigo = ?"), {a.codigo});
        EXPECT_TRUE(l.value(QStringLiteral("PES_CODIGO")).isNull());
        EXPECT_EQ(l.value(QStringLiteral("DEP_CODIGO")).toInt(), 0);
        // Checked apart from the value, since toInt() also gives 0 for null. Here the 0 is really
        // stored, unlike a registered holder priced by the matrix, whose dependant is null.
        EXPECT_FALSE(l.value(QStringLiteral("DEP_CODIGO")).isNull());
        EXPECT_EQ(l.value(QStringLiteral("AGM_PESSOA")).toString(), QStringLiteral("VISITANTE"));
        EXPECT_EQ(l.value(QStringLiteral("AGM_STATUS")).toInt(), situacaoagenda::Pendente);
    }
}

TEST_F(Marcacoes, HistoricoDoPacienteComOMedico)
{
    const QDate hoje = diaConsulta();
    struct Marcada {
        int dias;  // before today (negative: after)
        int status, dependente, desmarcado;
        bool outroMedico;
        const char *obs;
    };
    // The first two bookings belong in the history. The others differ by pending status, status 7,
    // dependant, future date, doctor or cancellation, and their notes tell which one slipped in if
    // the test fails.
    const Marcada marcadas[] = {
        {0, 4, 0, 0, false, "HOJE"},        {30, 1, 0, 0, false, "CHEGOU"},
        {10, 0, 0, 0, false, "PENDENTE"},   {12, 7, 0, 0, false, "SETE"},
        {5, 4, 1, 0, false, "DEPENDENTE"},  {-3, 4, 0, 0, false, "FUTURA"},
        {8, 4, 0, 0, true, "OUTRO MEDICO"}, {9, -1, 0, 1, false, "DESMARCADA"},
    };
    const int outro = medico(QStringLiteral("DRA. ANA"), {Clinica});
    int minuto = 0;
    for (const Marcada &m : marcadas) {
        Agendamento a = marcacao(QStringLiteral("07:%1").arg(minuto++, 2, 10, QChar(u'0')));
        // The sign is turned round, so -3 gives a date three days after today.
        a.data = hoje.addDays(-m.dias);
        a.dependente = m.dependente;
        a.obs = QString::fromLatin1(m.obs);
        if (m.outroMedico) a.medico = outro;
        ASSERT_TRUE(grava(PrecoAgendamento::Matriz, a).ok());
        // Written straight to the table after saving, because a new booking starts as pending.
        dm().executa(QStringLiteral("update agmedica set agm_status = ?, agm_desmarcado = ? where agm_codigo = ?"),
                     {m.status, m.desmarcado, a.codigo});
    }
    // Asks for holder 500 himself, as dependant 0, with this doctor up to today.
    const Linhas h = HistoricoPaciente(dm(), 500, 0, doutor, hoje);
    QStringList linhas;
    for (const QVariantList &l : h.valores) {
        QStringList c;
        for (const QVariant &v : l) c << v.toString();
        linhas << c.join(u'|');
    }
    // Columns are procedure, days ago, date and note, newest first. Zero days reads "HOJE", and 30
    // days before 21/12/2026 is 21/11/2026.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("CONSULTA|HOJE|21/12/2026|HOJE"),
                                   QStringLiteral("CONSULTA|30|21/11/2026|CHEGOU")}));
}

// A text the database refuses is named by the booking screen's caption
// ("Paciente", "Fone", "Obs"), never by its column, and nothing is written.
TEST_F(Marcacoes, TextoRecusadoNomeiaOCampoDaTela)
{
    // Builds the expected message from the caption, the limit and the length typed, 20 and 25 for
    // the phone.
    const auto longo = [](const char *campo, int limite, int tamanho) {
        return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; o texto digitado tem %3.\n"
                              "Abrevie o texto e grave novamente.")
            .arg(QString::fromUtf8(campo))
            .arg(limite)
            .arg(tamanho);
    };
    const auto caractere = [](const char *texto, const char *campo, const char *c, const char *codigo) {
        return QStringLiteral("Não é possível gravar \"%1\" no campo \"%2\": o caractere \"%3\" (U+%4) não existe "
                              "no conjunto de caracteres do banco de dados.\nTroque-o ou apague-o e grave novamente.")
            .arg(QString::fromUtf8(texto), QString::fromUtf8(campo), QString::fromUtf8(c), QString::fromLatin1(codigo));
    };
    struct Caso {
        const char *nome;
        std::function<void(Agendamento &)> digita;
        QString esperado;
    };
    // The messages quote the text in upper case, as it would be stored. The "É" is accepted, while
    // "≥" and "€" are not. The note of 5001 characters is one over its limit.
    const Caso casos[] = {
        {"paciente com caractere", [](Agendamento &a) { a.paciente = QStringLiteral("José ≥ 1"); },
         caractere("JOSÉ ≥ 1", "Paciente", "≥", "2265")},
        {"fone longo", [](Agendamento &a) { a.fone = QString(25, u'9'); }, longo("Fone", 20, 25)},
        {"obs longa", [](Agendamento &a) { a.obs = QString(5001, u'x'); }, longo("Obs", 5000, 5001)},
        {"obs com caractere", [](Agendamento &a) { a.obs = QStringLiteral("pagar em €"); },
         caractere("PAGAR EM €", "Obs", "€", "20AC")},
    };
    // Gives the change mode a stored booking to work on; the new bookings are tried at 10:00, so a
    // taken slot cannot be the reason for the refusal.
    Agendamento gravado = marcacao(QStringLiteral("09:00"));
    ASSERT_TRUE(grava(PrecoAgendamento::Convenio, gravado).ok());
    for (const Caso &c : casos) {
        for (const ModoCadastro modo : {ModoCadastro::Inclusao, ModoCadastro::Alteracao}) {
            SCOPED_TRACE(std::string(c.nome) + (modo == ModoCadastro::Inclusao ? " (inclusão)" : " (alteração)"));
            // A fresh copy for each attempt, so a refused text does not reach the next case.
            Agendamento a = modo == ModoCadastro::Inclusao ? marcacao(QStringLiteral("10:00")) : gravado;
            c.digita(a);
            const Desfecho d = grava(PrecoAgendamento::Convenio, a, modo);
            EXPECT_TRUE(d.recusou());
            // The end of the message is compared, which leaves room for words before it.
            EXPECT_TRUE(d.texto.endsWith(c.esperado)) << d.texto.toStdString();
            EXPECT_FALSE(d.texto.contains(QStringLiteral("agm_"), Qt::CaseInsensitive)) << d.texto.toStdString();
            EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedica")).toInt(), 1);
            // No filter is needed because a single booking exists. Its original name, phone and
            // empty note show that a refused change wrote nothing.
            const QVariantMap l = umaLinha(QStringLiteral("select agm_pessoa, agm_fone, agm_obs from agmedica"));
            EXPECT_EQ(l.value(QStringLiteral("AGM_PESSOA")).toString(), QStringLiteral("MARIA DA SILVA"));
            EXPECT_EQ(l.value(QStringLiteral("AGM_FONE")).toString(), QStringLiteral("(18) 99999-0000"));
            EXPECT_TRUE(l.value(QStringLiteral("AGM_OBS")).isNull());
        }
    }
    EXPECT_FALSE(dm().emTransacao());
}

}  // namespace
}  // namespace velkor::teste
