/*
 * Moves a booking between waiting and finished with single conditional updates. Both directions go
 * through mudaSituacaoAtendimento, whose SQL carries the expected status in its where clause, and
 * the number of changed rows is the answer. ConfereEstornoFinalizacao only reads, to choose
 * between a question and a refusal; the write that follows tests the status again.
 */
#include "clinic/finalizacaoatendimento.h"

#include "clinic/agendamento.h"
#include "core/base/sqlliterals.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// One guarded update: it changes the booking only while it is in `de`, else
// the booking is not as the dialog read it and `recusa` tells why.
Desfecho mudaSituacaoAtendimento(TDm &dm, const QString &sql, const QVariantList &valores, const QString &recusa)
{
    // The options hold only the address of this text, so it has to live until the write has
    // returned.
    const QString executado = SqlComValores(sql, valores);
    OpcoesGravacao opcoes;
    opcoes.form = QStringLiteral("FrmFinalizacaoAtendimentoAg");
    opcoes.falha = ErroFinalizacaoAtendimento;
    opcoes.sqlDoLog = &executado;
    return ExecutaGravacaoRepetindo(dm, opcoes, [&] {
        // No row changed means the booking is gone or has another status; both get the same
        // refusal.
        if (dm.executaComando(sql, valores) != 1) return Desfecho::recusado(recusa);
        return Desfecho::feito();
    });
}

}  // namespace

int SituacaoAtendimento(TDm &dm, qint64 agendamento)
{
    QSqlQuery q = dm.executa(QStringLiteral("select agm_status from agmedica where agm_codigo = ?"), {agendamento});
    return ProximaLinha(dm, q) ? q.value(0).toInt() : situacaoagenda::Pendente;
}

Desfecho FinalizaAtendimento(TDm &dm, qint64 agendamento, const QTime &agora)
{
    return mudaSituacaoAtendimento(
        dm, QStringLiteral("update agmedica set agm_status = ?, agm_hrfinalizacao = ? where agm_codigo = ? and agm_status = ?"),
        {situacaoagenda::Finalizado, agora.toString(QStringLiteral("HH:mm")), agendamento, situacaoagenda::Aguardando},
        AtendimentoJaFinalizado);
}

Desfecho ConfereEstornoFinalizacao(TDm &dm, qint64 agendamento)
{
    // The status can still change while the user answers, so passing here does not guarantee that
    // EstornaFinalizacao will succeed.
    if (SituacaoAtendimento(dm, agendamento) != situacaoagenda::Finalizado)
        return Desfecho::recusado(AtendimentoNaoFinalizado);
    return Desfecho::confirmar(PerguntaEstornoFinalizacao);
}

Desfecho EstornaFinalizacao(TDm &dm, qint64 agendamento)
{
    return mudaSituacaoAtendimento(
        dm, QStringLiteral("update agmedica set agm_status = ?, agm_hrfinalizacao = null where agm_codigo = ? and agm_status = ?"),
        {situacaoagenda::Aguardando, agendamento, situacaoagenda::Finalizado}, AtendimentoNaoFinalizado);
}

}  // namespace velkor
