#pragma once
// The state of a member's contract changed outside the member editor: the
// delete from the member list, cancellation (with the placeholder row that
// keeps the contract number in use), block and unblock, unblock requests and
// their release, the activation of every blocked member, the reactivation of
// a cancelled contract and the credit bureau (SCPC). Each change runs in one
// transaction, writes the member's events and its statements to logsql. A
// member's row that another desk's save of the same moment (his editor's)
// holds makes the change run again once that save ended, its checks reading
// anew, rather than fail.

#include "core/base/desfecho.h"
#include "core/base/progresso.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

class TDm;

// "CANCELADO", "ATIVO", "BLOQUEADO", "BLOQUEADO FUNERAL", "BLOQUEADO FARMACIA".
QString TextoSituacaoContrato(int situacao);

// The delete of the member list: the member and his dependants marked as
// excluded, event "EXCLUSÃO DE CONTRATO".
Desfecho ExcluiContrato(TDm &dm, qint64 codigo, const QString &tela);

// "CONTRATO CANCELADO 05/2024": the name of the row that keeps a cancelled
// contract's number in use.
QString NomeContratoCancelado(const QDate &dia);
// A cancelled contract with that CPF exists (a warning, never a refusal).
bool CpfComContratoCancelado(TDm &dm, const QString &cpf);
// `etapa` receives the progress texts as the cancellation goes on.
Desfecho CancelaContrato(TDm &dm, qint64 codigo, qint64 motivo, const Progresso &etapa = {});

// acao: 1 unblock, 2 block. The reason becomes the event's text.
enum AcaoBloqueio { Desbloquear = 1, Bloquear = 2 };
Desfecho GravaBloqueio(TDm &dm, qint64 codigo, int acao, const QString &motivo, const QString &tela);

// A waiting unblock request of the member exists.
bool AguardandoLiberacao(TDm &dm, qint64 codigo);
// Files the request in the logged user's company.
Desfecho SolicitaDesbloqueio(TDm &dm, qint64 codigo, const QString &justificativa);

struct SolicitacaoDesbloqueio {
    qint64 codigo = 0;  // the request
    qint64 pessoa = 0;
    qint64 contrato = 0;
    QDate data;
    QString hora, nome, colaborador, motivo, situacao;
};
// The requests of the company still waiting, oldest first.
QList<SolicitacaoDesbloqueio> SolicitacoesPendentes(TDm &dm, int empresa);
// Releases the requests given; one already released elsewhere is skipped.
Desfecho LiberaSolicitacoes(TDm &dm, const QList<SolicitacaoDesbloqueio> &marcadas, const QString &tela);

// Every blocked member (statuses 2 to 4) back to active, with an event each.
Desfecho AtivaAssociadosBloqueados(TDm &dm, const Progresso &progresso, const QString &tela);

// Another member that is not excluded holds the contract number; the rows
// that only keep a cancelled contract's number do not count.
bool ContratoEmUso(TDm &dm, qint64 contrato, qint64 exceto = 0);
// A cancelled member back to active with his dependants; the row that kept
// his number is removed.
Desfecho ReativaContrato(TDm &dm, qint64 codigo, const QString &tela);

// acao: 0 removal, 1 inclusion; the date is the one typed.
Desfecho GravaSCPC(TDm &dm, const QString &contrato, int acao, const QDate &data, const QString &tela);

}  // namespace velkor
