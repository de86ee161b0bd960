// The desk's actions on a booking: the life cycle they write, the checks on
// the row as shown, the snapshot that a second desk's change invalidates, and
// the SMS reminder against a gateway on this machine.

#include "fixtureagendamento.h"

#include "clinic/acoesagenda.h"
#include "clinic/agendamento.h"
#include "core/base/sessao.h"
#include "servidorhttp.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Runs the checks and writes behind the desk's actions against bookings made in a test database. A
// check reads the row as the grid shows it and either refuses or returns a question with the
// chosen action; the write then tests the stored booking again, since it may have changed in
// between. Status, flags, times and logged events are read back after each write. The time of day
// is passed in, so arrival and finish can be compared with 10:05. The reminder goes out over HTTP
// to a local server that records the requests.
const QTime Agora(10, 5);

class AcoesAgenda : public FixtureAgendamento {
protected:
    // status | desmarcado | chegada | finalização | nfs-e
    QString colunas(qint64 codigo)
    {
        // The query is in lower case but the result's keys are in upper case, as the lookups below
        // need.
        const QVariantMap l = umaLinha(QStringLiteral("select agm_status, agm_desmarcado, agm_hrchegada, agm_hrfinalizacao, "
                                                      "agm_emitiunfs from agmedica where agm_codigo = ?"),
                                       {codigo});
        // A null column becomes empty text and keeps its place between the bars: "-1|1|||0" is a
        // cancelled booking with neither arrival nor finish time and the invoice flag at 0.
        return QStringList{l[QStringLiteral("AGM_STATUS")].toString(), l[QStringLiteral("AGM_DESMARCADO")].toString(),
                           l[QStringLiteral("AGM_HRCHEGADA")].toString(), l[QStringLiteral("AGM_HRFINALIZACAO")].toString(),
                           l[QStringLiteral("AGM_EMITIUNFS")].toString()}
            .join(u'|');
    }
};

TEST_F(AcoesAgenda, CicloDeVidaEscreveSoNoEstadoQueALinhaMostrou)
{
    const QString mudou = AgendamentoMudou;
    // For a refused case the expected columns are the starting ones, as nothing may be written. A
    // null event does not imply a refusal: setting the invoice flag succeeds without logging one.
    // Finishing takes a booking at 0 or already at 4, and both end as "4|0||10:05|0".
    const struct {
        const char *caso;
        int status, recebido;
        qint64 associado;
        int nfse;
        AcaoAgenda acao;
        const char *depois;  // status | desmarcado | chegada | finalização | nfs-e
        const QString *evento;  // null: none
        QString recusa;         // empty: done
    } casos[] = {
        {"desmarca pendente", 0, 0, Associado, 0, AcaoAgenda::Desmarcar, "-1|1|||0", &eventoagenda::Desmarcado, {}},
        {"desmarca recebida por outra mesa", 0, 1, Associado, 0, AcaoAgenda::Desmarcar, "0|0|||0", nullptr, mudou},
        {"desmarca quem já chegou", 1, 0, Associado, 0, AcaoAgenda::Desmarcar, "1|0|||0", nullptr, mudou},
        {"desmarca sem cadastro", 0, 0, 0, 0, AcaoAgenda::Desmarcar, "-1|1|||0", &eventoagenda::Desmarcado, {}},
        {"chegada", 0, 0, Associado, 0, AcaoAgenda::Chegada, "1|0|10:05||0", &eventoagenda::Chegada, {}},
        {"chegada já confirmada por outra mesa", 1, 0, Associado, 0, AcaoAgenda::Chegada, "1|0|||0", nullptr, mudou},
        {"chegada sem cadastro", 0, 0, 0, 0, AcaoAgenda::Chegada, "0|0|||0", nullptr, mudou},
        {"desfaz chegada", 1, 0, Associado, 0, AcaoAgenda::CancelaChegada, "0|0|||0", &eventoagenda::CancelaChegada, {}},
        {"desfaz chegada de finalizado", 4, 0, Associado, 0, AcaoAgenda::CancelaChegada, "4|0|||0", nullptr, mudou},
        {"finaliza pendente", 0, 0, Associado, 0, AcaoAgenda::Finalizar, "4|0||10:05|0", &eventoagenda::Finalizacao, {}},
        {"finaliza de novo", 4, 1, Associado, 0, AcaoAgenda::Finalizar, "4|0||10:05|0", &eventoagenda::Finalizacao, {}},
        {"emitiu nfs-e", 4, 1, Associado, 0, AcaoAgenda::EmitiuNfse, "4|0|||1", nullptr, {}},
        {"não emitiu nfs-e", 4, 1, Associado, 1, AcaoAgenda::NaoEmitiuNfse, "4|0|||0", nullptr, {}},
        {"emitiu nfs-e já marcada", 4, 1, Associado, 1, AcaoAgenda::EmitiuNfse, "4|0|||1", nullptr, mudou},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case gets its own booking, so its events can be counted without those of earlier
        // cases.
        Reserva r;
        r.status = c.status;
        r.recebido = c.recebido;
        r.associado = c.associado;
        const qint64 codigo = agenda(r);
        // The invoice flag is set by a direct update, before the action runs, because the case
        // where it is already set must find it stored.
        dm().executa(QStringLiteral("update agmedica set agm_emitiunfs = ? where agm_codigo = ?"), {c.nfse, codigo});
        const Desfecho d = ExecutaAcaoAgenda(dm(), c.acao, codigo, Agora);
        // The success text is left unchecked here, as it depends on the action; the next test
        // looks at the one for finishing.
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        } else {
            EXPECT_TRUE(d.recusou());
            EXPECT_EQ(d.texto, c.recusa);
        }
        // Expected after a refusal as well as after a write: the row on screen was out of date in
        // that case too.
        EXPECT_TRUE(RecompoeAgenda(d));
        EXPECT_EQ(colunas(codigo), QString::fromUtf8(c.depois));
        // Comparing whole lists catches a second event as well as a missing one.
        EXPECT_EQ(eventos(codigo), c.evento ? QStringList{*c.evento} : QStringList{});
        if (c.evento) {
            // The event keeps the statement that was run, so its text has to begin with the update
            // itself.
            EXPECT_TRUE(umValor(QStringLiteral("select age_texto from agmedicaevento where agm_codigo = ?"), {codigo})
                            .toString()
                            .startsWith(QStringLiteral("update agmedica set ")));
        }
    }
    // Neither the writes nor the refusals above may leave a transaction open on the shared
    // connection.
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(AcoesAgenda, FinalizarDizQueFinalizou)
{
    const Desfecho d = ExecutaAcaoAgenda(dm(), AcaoAgenda::Finalizar, agenda(), Agora);
    EXPECT_EQ(d.texto, AtendimentoFinalizado);
}

TEST_F(AcoesAgenda, ConferenciasDaLinhaComoMostrada)
{
    using T = Desfecho::Tipo;
    // The check picks the action, not the caller: ConfereChegada gives Chegada for status 0 and
    // CancelaChegada for status 1. The action column is left at its default in the refused cases,
    // where it is not used.
    const struct {
        const char *caso;
        int status, recebido;
        qint64 associado;
        Desfecho (*confere)(const LinhaAgenda &, AcaoAgenda &);
        T tipo;
        QString texto;
        AcaoAgenda acao;
    } casos[] = {
        {"desmarcar pendente", 0, 0, Associado, ConfereDesmarcar, T::Pergunta,
         QStringLiteral("Deseja desmarcar a consulta de MARIA DAS DORES ?"), AcaoAgenda::Desmarcar},
        {"desmarcar aguardando", 1, 0, Associado, ConfereDesmarcar, T::Recusado, SoDesmarcaPendente, {}},
        {"desmarcar recebida", 0, 1, Associado, ConfereDesmarcar, T::Recusado, ConsultaRecebidaNaoDesmarca, {}},
        {"chegada", 0, 0, Associado, ConfereChegada, T::Pergunta,
         QStringLiteral("Confirma a chegada de MARIA DAS DORES ?"), AcaoAgenda::Chegada},
        {"desfaz chegada", 1, 0, Associado, ConfereChegada, T::Pergunta,
         QStringLiteral("Confirma o cancelamento da chegada de MARIA DAS DORES ?"), AcaoAgenda::CancelaChegada},
        {"chegada de finalizado", 4, 0, Associado, ConfereChegada, T::Recusado, ChegadaDeFinalizado, {}},
        {"chegada sem cadastro", 0, 0, 0, ConfereChegada, T::Recusado, PacienteSemCadastro, {}},
        {"finalizar", 0, 0, 0, ConfereFinalizar, T::Pergunta,
         QStringLiteral("Confirma finalização desse atendimento de VISITANTE SEM CADASTRO"), AcaoAgenda::Finalizar},
        {"nfs-e não emitida", 4, 0, Associado, ConfereNfse, T::Pergunta,
         QStringLiteral("Atualiza situação da emissão da nfs para SIM ? "), AcaoAgenda::EmitiuNfse},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Reserva r;
        r.status = c.status;
        r.recebido = c.recebido;
        r.associado = c.associado;
        // Starts at an action that no case of the table expects, so a check that forgets to set
        // it, or sets it while refusing, is noticed.
        AcaoAgenda acao = AcaoAgenda::NaoEmitiuNfse;
        const AcaoAgenda antes = acao;
        const Desfecho d = c.confere(linha(agenda(r)), acao);
        EXPECT_EQ(d.tipo, c.tipo);
        EXPECT_EQ(d.texto, c.texto);
        // On a refusal the caller's action must stay as it was; only a question may fill it.
        EXPECT_EQ(acao, c.tipo == T::Pergunta ? c.acao : antes);
    }

    // A slot without booking: nothing to finish or flag, nobody to arrive.
    LinhaAgenda vazia{};
    // The time alone is filled in; with patient and code empty, the row is a free slot.
    vazia[CaHora] = QStringLiteral("08:00");
    AcaoAgenda acao{};
    EXPECT_EQ(ConfereFinalizar(vazia, acao).texto, HorarioVazio);
    EXPECT_EQ(ConfereNfse(vazia, acao).texto, HorarioVazio);
    // The arrival check has no message of its own for a free slot: it is refused like a visitor
    // without a record.
    EXPECT_EQ(ConfereChegada(vazia, acao).texto, PacienteSemCadastro);
    const qint64 emitida = agenda();
    // With the flag already stored as 1, the same check offers the opposite change, so the
    // question ends in NÃO and the action clears the flag.
    dm().executa(QStringLiteral("update agmedica set agm_emitiunfs = 1 where agm_codigo = ?"), {emitida});
    EXPECT_EQ(ConfereNfse(linha(emitida), acao).texto, QStringLiteral("Atualiza situação da emissão da nfs para NÃO ? "));
    EXPECT_EQ(acao, AcaoAgenda::NaoEmitiuNfse);
}

TEST_F(AcoesAgenda, SmsEnviadoAntesDeMarcarEFalhaNaoMarcaNada)
{
    ServidorHttp gateway;
    // The address is read from the session's configuration, so it must point to the local server
    // before the first send.
    sessao().InfoCfg.Cfg_wsSms = gateway.base() + QStringLiteral("/sms.php");
    const qint64 codigo = agenda();
    const QString texto = TextoSmsConsulta(QStringLiteral("DR. JOÃO & FILHOS"), Dia, QStringLiteral("09:30"));
    EXPECT_EQ(texto, QStringLiteral("TALIVEX Informa: Sua consulta com o DR. JOÃO & FILHOS esta agendada para o dia "
                                    "14/12/2026 as 09:30 horas"));

    EXPECT_EQ(ConfereSms(linha(codigo)).tipo, Desfecho::Tipo::Feito);  // the first one goes at once
    // The phone is passed as the row shows it; reducing it to digits is part of sending.
    const Desfecho d = EnviaSmsConsulta(dm(), codigo, linha(codigo)[CaTelefone], texto);
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(d.texto, SmsEnviado);
    ASSERT_EQ(gateway.pedidos().size(), 1);
    const QByteArray alvo = gateway.pedidos().front().alvo;
    // The closing ampersand is part of the match, so extra digits after the number would fail it.
    EXPECT_TRUE(alvo.contains("destinatario=18997771234&")) << alvo.constData();
    // The text is encoded as UTF-8, with Ã as %C3%83, and spaces become underscores. The ampersand
    // of the name must go as %26, or it would end the parameter and cut the message.
    EXPECT_TRUE(alvo.contains("JO%C3%83O_%26_FILHOS")) << alvo.constData();
    QString recebido;
    for (const auto &[nome, valor] : parametros(alvo))
        if (nome == QLatin1String("texto")) recebido = valor;
    // The replacement is made on a copy, as replace changes the string in place and the original
    // text is sent again below.
    EXPECT_EQ(recebido, QString(texto).replace(u' ', u'_'));
    EXPECT_EQ(umValor(QStringLiteral("select agm_sms from agmedica where agm_codigo = ?"), {codigo}).toInt(), 1);
    EXPECT_EQ(eventos(codigo), QStringList{eventoagenda::Sms});
    // The row is read again because the earlier one was a snapshot from before the mark; now that
    // a reminder is recorded, the check asks first.
    const Desfecho outra = ConfereSms(linha(codigo));
    EXPECT_TRUE(outra.pedeConfirmacao());
    EXPECT_EQ(outra.texto, QStringLiteral("Enviar SMS ?"));

    // The gateway fails: the desk is told and the booking stays unmarked.
    gateway.defineResposta(500, "erro interno");
    const qint64 outraReserva = agenda();
    const Desfecho falhou = EnviaSmsConsulta(dm(), outraReserva, QStringLiteral("(18) 99777-1234"), texto);
    EXPECT_TRUE(falhou.recusou());
    EXPECT_EQ(falhou.texto, SmsNaoEnviado);
    // The count goes from one to two, so the failed reminder did reach the gateway and was turned
    // down by its 500 answer.
    EXPECT_EQ(gateway.pedidos().size(), 2);
    // The column may be null on a booking without a reminder, so null and 0 both count as
    // unmarked.
    EXPECT_EQ(umValor(QStringLiteral("select coalesce(agm_sms, 0) from agmedica where agm_codigo = ?"), {outraReserva}).toInt(), 0);
    EXPECT_TRUE(eventos(outraReserva).isEmpty());
    EXPECT_FALSE(dm().emTransacao());

    // No phone digits: nothing to send.
    LinhaAgenda semFone = linha(outraReserva);
    // This is the phone mask with no digits typed: the text is not empty, so a plain test for
    // emptiness would let it through.
    semFone[CaTelefone] = QStringLiteral("(  )      -    ");
    EXPECT_EQ(ConfereSms(semFone).texto, CelularInvalido);
}

}  // namespace
}  // namespace velkor::teste
