// Charging a consultation: the title and its share as the finance reads
// them, the revenue account the booking's flags choose, the refusals that
// write nothing, and the due-day hint.

#include "fixtureagendamento.h"

#include "clinic/acoesagenda.h"
#include "clinic/fichaagendamento.h"
#include "clinic/recebimentoconsulta.h"
#include "members/parcelas.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

class RecebimentoConsulta : public FixtureAgendamento {
protected:
    // Counts by the booking's code on the title itself, not by the title code kept on the booking,
    // so a stray title that the booking does not point to is still found.
    int titulos(qint64 agendamento)
    {
        return umValor(QStringLiteral("select count(*) from recpag where agm_codigo = ?"), {agendamento}).toInt();
    }
};

TEST_F(RecebimentoConsulta, TituloEParteNoCentroDaEmpresaComValorExato)
{
    Reserva r;
    // An amount with cents that binary floating point cannot hold exactly, so a detour through
    // double could show up in the checks below.
    r.valor = QStringLiteral("1234.56");
    const qint64 codigo = agenda(r);
    qint64 titulo = 0;
    const Desfecho d = CobraConsulta(dm(), codigo, titulo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    ASSERT_GT(titulo, 0);

    const QVariantMap t = umaLinha(QStringLiteral("select * from recpag where rpg_codigo = ?"), {titulo});
    const struct {
        const char *coluna;
        QVariant valor;
    } esperado[] = {
        {"RPG_PARCELA", 1},        {"RPG_ORIGEM", 5},          {"RPG_NATUREZA", 5},
        {"RPG_TIPO", 1},           {"EMP_CODIGO", Empresa},    {"PES_CODIGO", Associado},
        {"PLC_CODIGO", PlanoCli},  {"AGM_CODIGO", codigo},     {"RPG_DTEMISSAO", Dia},
        {"RPG_DTVENCIMENTO", Dia}, {"RPG_DTCOBRANCA", Dia},
    };
    // Both sides are compared as text, so it does not matter which integer width the driver
    // returns for a column.
    for (const auto &e : esperado) EXPECT_EQ(t[QString::fromLatin1(e.coluna)].toString(), e.valor.toString()) << e.coluna;
    EXPECT_EQ(Money::fromVariant(t[QStringLiteral("RPG_VALOR")]).toSql(), QStringLiteral("1234.56"));
    EXPECT_FALSE(t[QStringLiteral("RPG_MICROLOGGEROU")].toString().isEmpty());
    EXPECT_TRUE(t[QStringLiteral("RPG_DTHRGEROU")].isValid());

    // The share is turned into text by the database, so the driver's own number conversion plays
    // no part. With a single cost centre the share is the whole amount, 1234.56.
    const QVariantMap parte = umaLinha(QStringLiteral("select ctc_codigo, rpg_parcela, cast(rpc_valor as varchar(20)) as valor "
                                                      "from rpgctcusto where rpg_codigo = ?"),
                                       {titulo});
    EXPECT_EQ(parte[QStringLiteral("CTC_CODIGO")].toInt(), CentroEmpresa);
    EXPECT_EQ(parte[QStringLiteral("RPG_PARCELA")].toInt(), 1);
    EXPECT_EQ(parte[QStringLiteral("VALOR")].toString(), QStringLiteral("1234.56"));

    // The link goes both ways: the title carries the booking's code, and the booking carries the
    // title's code and the received mark.
    const QVariantMap ag = umaLinha(QStringLiteral("select agm_recebido, rpg_codigo from agmedica where agm_codigo = ?"), {codigo});
    EXPECT_EQ(ag[QStringLiteral("AGM_RECEBIDO")].toInt(), 1);
    EXPECT_EQ(ag[QStringLiteral("RPG_CODIGO")].toLongLong(), titulo);
    EXPECT_EQ(linha(codigo)[CaPago], QStringLiteral("S"));
    // CobraConsulta has to close its own transaction. One left open would hold its locks and take
    // in whatever the desk does next.
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(RecebimentoConsulta, ContaDeReceitaPelasMarcasDoAgendamento)
{
    // The first flag picks the specialist accounts only when it is 1, and the second picks the
    // Part accounts when it is 1. So {1, 1} gives PartEsp, while {2, 1} gives PartCli because 2
    // does not count as specialist. Null behaves as 0.
    const struct {
        QVariant especialista, convenio;
        qint64 conta;
    } casos[] = {
        {{}, {}, PlanoCli},  // the first booking form leaves both null
        {0, 0, PlanoCli}, {0, 1, PartCli}, {1, 0, PlanoEsp}, {1, 1, PartEsp}, {2, 1, PartCli},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.especialista.toString().toStdString() + "/" + c.convenio.toString().toStdString());
        Reserva r;
        r.especialista = c.especialista;
        r.convenio = c.convenio;
        qint64 titulo = 0;
        // Each case books anew, because a booking already charged would be refused.
        ASSERT_TRUE(CobraConsulta(dm(), agenda(r), titulo).ok());
        EXPECT_EQ(umValor(QStringLiteral("select plc_codigo from recpag where rpg_codigo = ?"), {titulo}).toLongLong(), c.conta);
    }
}

TEST_F(RecebimentoConsulta, RecusasNaoEscrevemNada)
{
    // Each case changes only the fields that cause its refusal and leaves the rest of Reserva at
    // its defaults, so the reason returned can be tied to that one condition.
    const struct {
        const char *caso;
        Reserva reserva;
        QString motivo;
    } casos[] = {
        {"já recebida", {.recebido = 1}, ConsultaJaRecebida},
        {"sem cadastro", {.associado = 0}, PacienteNaoCadastrado},
        {"valor negativo", {.valor = QStringLiteral("-1")}, ConsultaValorNegativo},
        {"desmarcada", {.status = -1, .desmarcado = 1}, AgendamentoMudou},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 codigo = agenda(c.reserva);
        // The marker -5 shows that a refusal leaves the output alone. Zero would not do, since a
        // free consultation sets it to 0.
        qint64 titulo = -5;
        const Desfecho d = CobraConsulta(dm(), codigo, titulo);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.motivo);
        EXPECT_EQ(titulo, -5);
        EXPECT_EQ(titulos(codigo), 0);
        // Compared with the value booked and not with 0, because the first case starts out as
        // received and must stay so.
        EXPECT_EQ(umValor(QStringLiteral("select agm_recebido from agmedica where agm_codigo = ?"), {codigo}).toInt(),
                  c.reserva.recebido);
    }
    EXPECT_FALSE(dm().emTransacao());

    // The row as shown refuses the same before the dialog opens.
    EXPECT_EQ(ConfereRecebimento(linha(agenda({.associado = 0}))).texto, PacienteNaoCadastrado);
    // ConfereRecebimento judges only the agenda row it is given, with no database handle, so it
    // can answer before the dialog opens. CobraConsulta still decides by itself, as the row may be
    // out of date by then.
    EXPECT_EQ(ConfereRecebimento(linha(agenda({.recebido = 1}))).texto, ConsultaJaRecebida);
    EXPECT_TRUE(ConfereRecebimento(linha(agenda())).ok());
    EXPECT_EQ(ConfereRecebimento(LinhaAgenda{}).texto, ConsultaJaRecebida);  // an empty slot
}

TEST_F(RecebimentoConsulta, RetornoGratuitoRecebidoSemTitulo)
{
    // A price of zero is accepted where -1 is refused: the consultation becomes received, but
    // nobody owes anything.
    const qint64 codigo = agenda({.valor = QStringLiteral("0")});
    qint64 titulo = -5;
    const Desfecho d = CobraConsulta(dm(), codigo, titulo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, ConsultaSemTitulo);
    // The output goes from -5 to 0, which tells the caller that the charge went through without a
    // title. The text says the same to the user.
    EXPECT_EQ(titulo, 0);
    EXPECT_EQ(titulos(codigo), 0);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rpgctcusto")).toInt(), 0);
    const QVariantMap ag = umaLinha(QStringLiteral("select agm_recebido, rpg_codigo from agmedica where agm_codigo = ?"), {codigo});
    EXPECT_EQ(ag[QStringLiteral("AGM_RECEBIDO")].toInt(), 1);
    // The title code stays null, not 0, so the booking does not seem to point at a title.
    EXPECT_TRUE(ag[QStringLiteral("RPG_CODIGO")].isNull());
    EXPECT_EQ(linha(codigo)[CaPago], QStringLiteral("S"));
    // With no title to find, the received mark alone has to stop a second charge.
    EXPECT_EQ(CobraConsulta(dm(), codigo, titulo).texto, ConsultaJaRecebida);
}

// "Receber" pressed on the wrong row of a free follow-up: whoever may
// reverse at the cash desk undoes it here, and the slot can be cancelled
// again.
TEST_F(RecebimentoConsulta, RetornoRecebidoPorEnganoEstornado)
{
    const qint64 codigo = agenda({.valor = QStringLiteral("0")});
    EXPECT_EQ(ConfereEstornoRecebimento(dm(), linha(codigo)).texto, ConsultaNaoRecebida);
    EXPECT_EQ(ConfereEstornoRecebimento(dm(), LinhaAgenda{}).texto, ConsultaNaoRecebida);  // an empty slot
    qint64 titulo = -1;
    ASSERT_TRUE(CobraConsulta(dm(), codigo, titulo).ok());
    AcaoAgenda acao{};
    // A received consultation cannot be cancelled, which is why a mistaken charge has to be
    // reversed first.
    EXPECT_EQ(ConfereDesmarcar(linha(codigo), acao).texto, ConsultaRecebidaNaoDesmarca);

    // The check only returns a question and changes nothing. The reversal happens when the caller,
    // after the user's yes, calls EstornaRecebimento.
    const Desfecho pergunta = ConfereEstornoRecebimento(dm(), linha(codigo));
    ASSERT_TRUE(pergunta.pedeConfirmacao());
    EXPECT_EQ(pergunta.texto, QStringLiteral("Confirma o estorno do recebimento da consulta de ") +
                                  linha(codigo)[CaPaciente] + QStringLiteral(" ?"));
    const Desfecho d = EstornaRecebimento(dm(), codigo, QStringLiteral("GERENTE"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, RecebimentoEstornado);
    EXPECT_EQ(umValor(QStringLiteral("select agm_recebido from agmedica where agm_codigo = ?"), {codigo}).toInt(), 0);
    // The highest age_codigo comes first, so the row read is the booking's latest event.
    const QVariantMap evento = umaLinha(QStringLiteral("select age_evento, age_texto from agmedicaevento "
                                                       "where agm_codigo = ? order by age_codigo desc"),
                                        {codigo});
    EXPECT_EQ(evento.value(QStringLiteral("AGE_EVENTO")).toString(), eventoagenda::EstornoRecebimento);
    EXPECT_TRUE(evento.value(QStringLiteral("AGE_TEXTO")).toString().contains(QStringLiteral("Autorizado por GERENTE")));
    EXPECT_EQ(linha(codigo)[CaPago], QStringLiteral("N"));
    EXPECT_TRUE(ConfereDesmarcar(linha(codigo), acao).pedeConfirmacao()) << "the slot can be freed again";
    // The first reversal cleared the received mark, so a repeated one finds nothing to undo and is
    // refused.
    EXPECT_EQ(EstornaRecebimento(dm(), codigo, {}).texto, ConsultaNaoRecebida);
    EXPECT_FALSE(dm().emTransacao());
}

// "Receber" on a priced booking and the fee receipt left without paying:
// the member owes a title he does not owe. The agenda cancels the title with
// the charge, in one go; a title that moved on since (paid, renegotiated, in
// a slip or an agreement closing) is refused with why, and nothing changes.
TEST_F(RecebimentoConsulta, CobrancaPorEnganoCancelaOTituloAindaNaoPago)
{
    const qint64 codigo = agenda({.valor = QStringLiteral("100")});
    qint64 titulo = 0;
    ASSERT_TRUE(CobraConsulta(dm(), codigo, titulo).ok());
    ASSERT_GT(titulo, 0);

    const Desfecho pergunta = ConfereEstornoRecebimento(dm(), linha(codigo));
    ASSERT_TRUE(pergunta.pedeConfirmacao());
    // Unlike the free consultation, this question has a second line naming the title, so the user
    // knows that confirming also cancels a debt.
    EXPECT_EQ(pergunta.texto, QStringLiteral("Confirma o estorno do recebimento da consulta de MARIA DAS DORES ?\n"
                                             "O título %1, que ainda não foi pago, será cancelado.")
                                  .arg(titulo));
    const Desfecho d = EstornaRecebimento(dm(), codigo, QStringLiteral("GERENTE"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, RecebimentoEstornado + u'\n' + TituloCancelado(titulo));
    // Cancelling deletes the title together with its cost centre share. A share left behind would
    // belong to a title that no longer exists.
    EXPECT_EQ(titulos(codigo), 0);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ?"), {titulo}).toInt(), 0);
    const QVariantMap ag = umaLinha(QStringLiteral("select agm_recebido, rpg_codigo from agmedica where agm_codigo = ?"), {codigo});
    EXPECT_EQ(ag[QStringLiteral("AGM_RECEBIDO")].toInt(), 0);
    EXPECT_TRUE(ag[QStringLiteral("RPG_CODIGO")].isNull());
    const QString nota = umValor(QStringLiteral("select age_texto from agmedicaevento where agm_codigo = ? "
                                                "and age_evento = ?"),
                                 {codigo, eventoagenda::EstornoRecebimento})
                             .toString();
    // The title's row is gone, so the event's note keeps the delete statement with its code,
    // beside the name of whoever authorised it.
    EXPECT_TRUE(nota.contains(QStringLiteral("delete from recpag where rpg_codigo = %1").arg(titulo))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("Autorizado por GERENTE")));
    // containing matches part of the text regardless of case. The share's removal names another
    // table, so only the title's own delete is counted, and it must be logged once.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql where log_sql containing ?"),
                      {QStringLiteral("delete from recpag")})
                  .toInt(),
              1);
    AcaoAgenda acao{};
    EXPECT_TRUE(ConfereDesmarcar(linha(codigo), acao).pedeConfirmacao()) << "the slot can be freed again";
    qint64 outro = 0;
    ASSERT_TRUE(CobraConsulta(dm(), codigo, outro).ok()) << "and charged again";
    // The new charge gets a higher code, so the cancelled title's number in the notes and the log
    // cannot be mistaken for the new title.
    EXPECT_GT(outro, titulo);

    // Each case is a change to the title after which it may no longer be cancelled. The reasons
    // are built with title 0, because the real code exists only after the loop has charged the
    // booking.
    const struct {
        const char *caso;
        const char *muda;  // the title's change since the charge; ? is the title
        QString motivo;    // %1: the title
    } casos[] = {
        {"recebido no caixa",
         "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_total, bxa_dtbaixa) "
         "values (gen_id(gen_baixa, 1), ?, 1, 100, 100, current_date)",
         EstornoPeloCaixa(0)},
        {"renegociado", "update recpag set rpg_tipo = 3 where rpg_codigo = ?",
         TituloNaoCancelavel(0, QStringLiteral("foi renegociado"))},
        {"boleto emitido", "update recpag set rpg_nossonumero = '0001234' where rpg_codigo = ?",
         TituloNaoCancelavel(0, QStringLiteral("tem boleto emitido"))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 cobrada = agenda({.valor = QStringLiteral("100")});
        qint64 t = 0;
        ASSERT_TRUE(CobraConsulta(dm(), cobrada, t).ok());
        // Puts the real code into the expected text: for a title 57, "título 0 " becomes "título
        // 57 ". The pattern must keep matching the messages' wording, or the 0 would stay and the
        // comparison fail.
        const QString motivo = QString(c.motivo).replace(QStringLiteral("título 0 "), QStringLiteral("título %1 ").arg(t));
        // Before the other desk's change the title is still open, so the question is asked. This
        // shows that the later refusal comes from that change alone.
        EXPECT_TRUE(ConfereEstornoRecebimento(dm(), linha(cobrada)).pedeConfirmacao());
        // Another workstation, between the question and the answer.
        const auto outra = banco().outraConexao();
        outra->executa(QString::fromLatin1(c.muda), {t});
        // The booking's row still says received and looks the same as before. The refusal can only
        // come from reading the title again in the database.
        EXPECT_EQ(ConfereEstornoRecebimento(dm(), linha(cobrada)).texto, motivo) << "refused before the question";
        // EstornaRecebimento checks the title itself and does not rely on the earlier question,
        // since the change may come while the user is still answering.
        const Desfecho recusa = EstornaRecebimento(dm(), cobrada, {});
        EXPECT_TRUE(recusa.recusou());
        EXPECT_EQ(recusa.texto, motivo);
        // A refused reversal is all or nothing: the booking stays received and the title stays in
        // place.
        EXPECT_EQ(umValor(QStringLiteral("select agm_recebido from agmedica where agm_codigo = ?"), {cobrada}).toInt(), 1);
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from recpag where rpg_codigo = ?"), {t}).toInt(), 1);
    }
    EXPECT_FALSE(dm().emTransacao());
}

// A supplier may carry the member's code: the title still goes to the
// member's company and cost centre.
TEST_F(RecebimentoConsulta, FornecedorComOMesmoCodigoNaoMudaEmpresaNemCentro)
{
    // The supplier gets a company and a cost centre of his own, 8 and 34, so taking the wrong
    // person's row would show in both checks on the title.
    dm().executa(QStringLiteral("update or insert into centrocusto (ctc_codigo, ctc_descricao) values (34, 'FORNEC') "
                                "matching (ctc_codigo)"));
    dm().executa(QStringLiteral("update or insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) values (8, 'OUTRA', 34) "
                                "matching (emp_codigo)"));
    // The supplier's row stored before the member's, as in an office that had him first.
    const QVariantMap membro = umaLinha(QStringLiteral("select * from pessoa where pes_codigo = ?"), {Associado});
    // After this the code belongs to two rows, told apart only by pes_natureza: 2 for the
    // supplier, 1 for the member. A lookup by pes_codigo alone would match both.
    dm().executa(QStringLiteral("delete from pessoa where pes_codigo = ?"), {Associado});
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo) "
                                "values (?, 2, 'FORNECEDOR XYZ', 8)"),
                 {Associado});
    // The due date comes from the row read before the delete, so the member returns with the same
    // billing data that the fixture gave him.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, "
                                "pes_situacao, pes_dtvencimento) values (?, 1, 9001, 'MARIA DAS DORES', ?, 1, ?)"),
                 {Associado, Empresa, membro.value(QStringLiteral("PES_DTVENCIMENTO"))});
    const qint64 codigo = agenda();
    qint64 titulo = 0;
    ASSERT_TRUE(CobraConsulta(dm(), codigo, titulo).ok());
    const QVariantMap t = umaLinha(QStringLiteral("select emp_codigo, pes_natureza from recpag where rpg_codigo = ?"), {titulo});
    EXPECT_EQ(t[QStringLiteral("EMP_CODIGO")].toInt(), Empresa);
    EXPECT_EQ(t[QStringLiteral("PES_NATUREZA")].toInt(), 1);
    EXPECT_EQ(umValor(QStringLiteral("select ctc_codigo from rpgctcusto where rpg_codigo = ?"), {titulo}).toInt(),
              CentroEmpresa);
    // The booking form and the charge dialog read the person through their own functions, so each
    // is checked. The supplier's row has no contract and belongs to company 8, which would give
    // him away.
    const auto ficha = LeAgendamento(dm(), codigo);
    ASSERT_TRUE(ficha.has_value());
    EXPECT_EQ(ficha->contrato, 9001);
    const auto consulta = LeConsultaACobrar(dm(), codigo);
    ASSERT_TRUE(consulta.has_value());
    EXPECT_EQ(consulta->empresa, Empresa);
}

TEST_F(RecebimentoConsulta, SegundaCobrancaDaMesmaConsultaNaoGeraOutroTitulo)
{
    const qint64 codigo = agenda();
    qint64 primeiro = 0, segundo = 0;
    ASSERT_TRUE(CobraConsulta(dm(), codigo, primeiro).ok());
    // The second call stands for another press of the button or another desk. It must find the
    // received mark set by the first and leave the count of titles at one.
    const Desfecho d = CobraConsulta(dm(), codigo, segundo);
    EXPECT_EQ(d.texto, ConsultaJaRecebida);
    EXPECT_EQ(titulos(codigo), 1);
}

TEST_F(RecebimentoConsulta, DadosDoDialogoEVencimentoInformado)
{
    Reserva r;
    r.valor = QStringLiteral("1234.56");
    const qint64 agendamento = agenda(r);
    const auto c = LeConsultaACobrar(dm(), agendamento);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->paciente, QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(c->medico, QStringLiteral("DRA. HELENA"));
    EXPECT_EQ(c->descricaoProcedimento, QStringLiteral("CONSULTA"));
    EXPECT_EQ(c->valor.toBr(), QStringLiteral("1.234,56"));
    EXPECT_EQ(c->contrato, QStringLiteral("9001"));
    EXPECT_EQ(c->empresa, Empresa);
    EXPECT_EQ(c->diaAssociado, 10);  // stored without a billing day: his next due date's
    // His billing day as stored, not the shorter month's end his next due date was cut to.
    dm().executa(QStringLiteral("update pessoa set pes_diacobranca = 30, pes_dtvencimento = '2027-02-28' "
                                "where pes_codigo = ? and pes_natureza = 1"),
                 {Associado});
    // The stored billing day comes first. Taking the day from the due date, 28 February, would
    // give 28 and move a member who pays on the 30th.
    EXPECT_EQ(LeConsultaACobrar(dm(), agendamento)->diaAssociado, 30);
    // An unknown booking gives an empty optional, so callers must test the result before reading
    // its fields.
    EXPECT_FALSE(LeConsultaACobrar(dm(), 999999).has_value());

    // The hint is the first date with that day that is not before today. Day 10 asked on 15
    // December 2026 has passed, so it becomes 10 January 2027, across the year's end; asked on the
    // 5th it stays in December. Day 0 means no billing day and gives an invalid date, equal to the
    // empty one here.
    const struct {
        int dia;
        QDate hoje, informado;
    } casos[] = {
        {10, {2026, 12, 15}, {2027, 1, 10}},
        {10, {2026, 12, 5}, {2026, 12, 10}},
        {10, {2026, 12, 10}, {2026, 12, 10}},  // today counts as not past
        {31, {2026, 1, 31}, {2026, 1, 31}},
        {31, {2027, 2, 3}, {2027, 2, 28}},   // a short month: its last day
        {0, {2026, 12, 5}, {}},
    };
    for (const auto &k : casos)
        EXPECT_EQ(ProximoVencimentoNoDia(k.dia, k.hoje), k.informado) << k.hoje.toString().toStdString();
}

}  // namespace
}  // namespace velkor::teste
