/*
 * Carries the two write steps common to the doctor's documents: storing a new one and closing it
 * on the record. The caller supplies the SQL and callbacks, while these functions supply the
 * transaction, the code and the outcome. Both steps share one string between the callbacks and the
 * write options, so a failure can be logged with the last statement.
 */
#include "clinic/documentoatendimento.h"

#include "clinic/prescricoes.h"
#include "clinic/prontuario.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"

#include <QSqlQuery>

namespace velkor {

namespace {

// Keeps the address of `ultimo`, not a copy, so the string must outlive the write; both callers
// hold it as a local for that reason.
OpcoesGravacao opcoesDocumento(const GravacaoDocumento &gravacao, const QString *ultimo)
{
    OpcoesGravacao opcoes;
    opcoes.form = gravacao.form;
    opcoes.falha = gravacao.falha;
    opcoes.sqlDoLog = ultimo;
    return opcoes;
}

}  // namespace

Desfecho GravaDocumentoAgendamento(TDm &dm, const GravacaoDocumento &gravacao, qint64 agendamento,
                                   const QString &cabecalho, const QVariantList &valores, qint64 &codigo,
                                   const std::function<void(qint64 novo, QString &ultimo)> &itens)
{
    QString ultimo;
    qint64 novo = 0;
    const Desfecho d = ExecutaGravacao(dm, opcoesDocumento(gravacao, &ultimo), [&] {
        novo = dm.GeraCodigo(gravacao.gerador);
        const QSqlQuery q =
            ExecutaRegistrando(dm, ultimo, cabecalho, QVariantList{novo} + valores + QVariantList{agendamento});
        // The insert selects from the booking, so a missing booking raises no error but inserts
        // zero rows. Checked before the items, which would otherwise hang from a header that does
        // not exist.
        if (q.numRowsAffected() != 1) return Desfecho::recusado(AgendamentoInexistente);
        if (itens) itens(novo, ultimo);
        return Desfecho::feito();
    });
    // On refusal or failure the caller's `codigo` keeps its old value.
    if (d.ok()) codigo = novo;
    return d;
}

Desfecho FinalizaDocumentoAgendamento(TDm &dm, const GravacaoDocumento &gravacao, qint64 prontuario,
                                      const QString &titulo, const std::function<QStringList()> &linhas,
                                      const std::function<void(QString &ultimo)> &final, const QDateTime &quando)
{
    QString ultimo;
    // The record is a row other workstations append to as well.
    return ExecutaGravacaoRepetindo(dm, opcoesDocumento(gravacao, &ultimo), [&] {
        // An empty function means the dialog was cancelled, and the block is still appended. The
        // lines are read afterwards, inside the same work, so they see what `final` has just
        // written.
        if (final) final(ultimo);
        clinica::AcrescentaBlocoTravando(dm, prontuario, {titulo, linhas(), false}, quando);
        return Desfecho::feito();
    });
}

Desfecho PodeImprimirDocumento(int medicoDoDocumento, int usuario, const QString &recusa)
{
    if (medicoDoDocumento != usuario) return Desfecho::recusado(recusa);
    return Desfecho::feito();
}

}  // namespace velkor
