/*
 * Carries out the desk's actions on a booking in two steps. A Confere function looks only at the
 * row's texts and answers with a refusal or a question, leaving the chosen action in its out
 * parameter; once the desk agrees, ExecutaAcaoAgenda finds that action in the Regras table, builds
 * one conditional update from it and writes the history event beside it. The SMS reminder takes
 * its own path, since the message goes out before anything is written.
 */
#include "clinic/acoesagenda.h"

#include "clinic/agendamento.h"
#include "core/base/locale.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/network/servicos.h"

#include <functional>

namespace velkor {

namespace {

// One action: what it sets, what the booking must still be for it, and how
// it is told. The snapshot condition is part of the statement, so two desks
// acting on the same row change it once.
struct RegraAcao {
    AcaoAgenda acao;
    const char *atribuicoes;
    const char *condicao;
    // Must be true exactly when atribuicoes holds a "?", because it decides whether a time is
    // bound ahead of the booking's code.
    bool carimbaHora;
    const QString *evento;  // null: no event
    const QString *falha;
    int caixaFalha;
    const QString *sucesso;  // null: nothing to show
};

// Gives the success text an object to refer to when a rule has none to show.
const QString Nenhum;

// The rows hold addresses of the shared texts, read only when an action runs, so the table does
// not depend on those strings being constructed before it. A condicao takes no "?" of its own:
// only the time and the code are bound.
const RegraAcao Regras[] = {
    {AcaoAgenda::Desmarcar, "agm_desmarcado = 1, agm_status = -1",
     "agm_status = 0 and coalesce(agm_recebido, 0) = 0 and agm_desmarcado = 0", false, &eventoagenda::Desmarcado,
     &ErroAoConcluir, MsgErro, nullptr},
    {AcaoAgenda::Chegada, "agm_status = 1, agm_hrchegada = ?",
     "agm_status = 0 and agm_desmarcado = 0 and coalesce(pes_codigo, 0) > 0", true, &eventoagenda::Chegada,
     &ErroAoConcluir, MsgErro, nullptr},
    {AcaoAgenda::CancelaChegada, "agm_status = 0, agm_hrchegada = null", "agm_status = 1 and agm_desmarcado = 0", false,
     &eventoagenda::CancelaChegada, &ErroAoConcluir, MsgErro, nullptr},
    {AcaoAgenda::Finalizar, "agm_status = 4, agm_hrfinalizacao = ?", "agm_desmarcado = 0", true,
     &eventoagenda::Finalizacao, &ErroFinalizarAtendimento, MsgInformacao, &AtendimentoFinalizado},
    {AcaoAgenda::EmitiuNfse, "agm_emitiunfs = 1", "agm_desmarcado = 0 and coalesce(agm_emitiunfs, 0) = 0", false,
     nullptr, &ErroAtualizarNfse, MsgInformacao, nullptr},
    {AcaoAgenda::NaoEmitiuNfse, "agm_emitiunfs = 0", "agm_desmarcado = 0 and agm_emitiunfs = 1", false, nullptr,
     &ErroAtualizarNfse, MsgInformacao, nullptr},
};

const RegraAcao &regra(AcaoAgenda acao)
{
    for (const RegraAcao &r : Regras)
        if (r.acao == acao) return r;
    // Reached only when a value of AcaoAgenda has no row in Regras, so a new action needs its rule
    // added there.
    throw std::logic_error("booking action without a rule");
}

QString paciente(const LinhaAgenda &l) { return l[CaPaciente]; }

// Sets the action together with the question. A refusal never passes here, so acao then keeps
// whatever the caller had in it.
Desfecho pergunta(AcaoAgenda &acao, AcaoAgenda escolhida, const QString &texto)
{
    acao = escolhida;
    return Desfecho::confirmar(texto);
}

}  // namespace

Desfecho ConfereDesmarcar(const LinhaAgenda &linha, AcaoAgenda &acao)
{
    if (linha[CaSituacao] != QLatin1String("0")) return Desfecho::recusado(SoDesmarcaPendente);
    // The grid's copy of the charge is tested here for a clear message; the update tests
    // agm_recebido again, as the row may be out of date.
    if (linha[CaRecebido] != QLatin1String("0")) return Desfecho::recusado(ConsultaRecebidaNaoDesmarca);
    return pergunta(acao, AcaoAgenda::Desmarcar,
                    QStringLiteral("Deseja desmarcar a consulta de ") + paciente(linha) + QStringLiteral(" ?"));
}

Desfecho ConfereChegada(const LinhaAgenda &linha, AcaoAgenda &acao)
{
    // Only a member's arrival is confirmed: the queue and the record need him.
    if (linha[CaCadastro] != QLatin1String("S")) return Desfecho::recusado(PacienteSemCadastro);
    // One command serves both ways: status "0" asks to register the arrival, "1" asks to undo it,
    // and another status, such as "4", ends in the refusal below.
    if (linha[CaSituacao] == QLatin1String("0"))
        return pergunta(acao, AcaoAgenda::Chegada,
                        QStringLiteral("Confirma a chegada de ") + paciente(linha) + QStringLiteral(" ?"));
    if (linha[CaSituacao] == QLatin1String("1"))
        return pergunta(acao, AcaoAgenda::CancelaChegada,
                        QStringLiteral("Confirma o cancelamento da chegada de ") + paciente(linha) + QStringLiteral(" ?"));
    return Desfecho::recusado(ChegadaDeFinalizado);
}

Desfecho ConfereFinalizar(const LinhaAgenda &linha, AcaoAgenda &acao)
{
    // An empty procedure stands for a slot with nothing to finish.
    if (linha[CaProcedimento].trimmed().isEmpty()) return Desfecho::recusado(HorarioVazio);
    return pergunta(acao, AcaoAgenda::Finalizar,
                    QStringLiteral("Confirma finalização desse atendimento de ") + paciente(linha));
}

Desfecho ConfereNfse(const LinhaAgenda &linha, AcaoAgenda &acao)
{
    if (linha[CaProcedimento].trimmed().isEmpty()) return Desfecho::recusado(HorarioVazio);
    // The flag is toggled: a row showing "S" leads to clearing it, anything else to setting it.
    // The matching rule also requires the stored flag to be the opposite, so a repeated click from
    // a stale row changes nothing.
    if (linha[CaNfse] == QLatin1String("S"))
        return pergunta(acao, AcaoAgenda::NaoEmitiuNfse, QStringLiteral("Atualiza situação da emissão da nfs para NÃO ? "));
    return pergunta(acao, AcaoAgenda::EmitiuNfse, QStringLiteral("Atualiza situação da emissão da nfs para SIM ? "));
}

Desfecho ExecutaAcaoAgenda(TDm &dm, AcaoAgenda acao, qint64 agendamento, const QTime &agora)
{
    const RegraAcao &r = regra(acao);
    const QString sql = QStringLiteral("update agmedica set ") + QLatin1String(r.atribuicoes) +
                        QStringLiteral(" where agm_codigo = ? and ") + QLatin1String(r.condicao);
    QVariantList valores;
    // Values follow the order of the "?" marks, and the set clause comes before the where. An
    // arrival at 08:05 for booking 42 binds "08:05", then 42.
    if (r.carimbaHora) valores << agora.toString(QStringLiteral("HH:mm"));
    valores << agendamento;
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("FrmAgendaMedica");
    opcoes.falha = *r.falha;
    opcoes.caixa = r.caixaFalha;
    const QString executado = SqlComValores(sql, valores);
    // Only the address is handed over, so executado has to live until the write returns.
    opcoes.sqlDoLog = &executado;
    // A second desk waiting on the same booking runs again and finds it changed.
    return ExecutaGravacaoRepetindo(dm, opcoes, [&] {
        // The code and the condition share one where clause, so a count other than 1 means the
        // booking is gone or no longer meets the rule. Leaving here keeps the event from being
        // written for a change that did not happen.
        if (dm.executaComando(sql, valores) != 1) return Desfecho::recusado(AgendamentoMudou);
        if (r.evento) GravaEventoAgenda(QString::number(agendamento), *r.evento, executado);
        return Desfecho::feito(r.sucesso ? *r.sucesso : Nenhum);
    });
}

Desfecho ConfereSms(const LinhaAgenda &linha)
{
    // Only the presence of a digit is tested, not the length or the kind of number.
    if (SomenteDigitos(linha[CaTelefone]).trimmed().isEmpty()) return Desfecho::recusado(CelularInvalido);
    if (linha[CaSms] == QLatin1String("1")) return Desfecho::confirmar(QStringLiteral("Enviar SMS ?"));
    // Done without a question means the first reminder can go out at once; only a row already
    // marked as sent asks.
    return Desfecho::feito();
}

QString TextoSmsConsulta(const QString &medico, const QDate &dia, const QString &hora)
{
    return QStringLiteral("TALIVEX Informa: Sua consulta com o ") + medico +
           QStringLiteral(" esta agendada para o dia ") + formataData(dia) + QStringLiteral(" as ") + hora +
           QStringLiteral(" horas");
}

Desfecho EnviaSmsConsulta(TDm &dm, qint64 agendamento, const QString &fone, const QString &texto)
{
    // The gateway is outside the transaction: a slow or failed send holds no lock and marks nothing.
    if (!EnviaSms(SomenteDigitos(fone).trimmed(), texto)) return Desfecho::recusado(SmsNaoEnviado);
    // No snapshot condition is needed: setting the mark to 1 again gives the same row, and the
    // message has already gone out.
    const QString sql = QStringLiteral("update agmedica set agm_sms = 1 where agm_codigo = ?");
    const QString executado = SqlComValores(sql, {agendamento});
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("FrmAgendaMedica");
    opcoes.falha = ErroEnviarSms;
    opcoes.caixa = MsgInformacao;
    opcoes.sqlDoLog = &executado;
    return ExecutaGravacao(dm, opcoes, [&] {
        dm.executa(sql, {agendamento});
        GravaEventoAgenda(QString::number(agendamento), eventoagenda::Sms, executado);
        return Desfecho::feito(SmsEnviado);
    });
}

}  // namespace velkor
