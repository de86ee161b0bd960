#pragma once
// The member status check a screen runs when a member is chosen for a
// service: whether the warning is shown, its lines, whether the member is
// reported as blocked and whether his registration is due for review.

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkor {

class TDm;

struct AvisoAssociado {
    bool achou = false;
    qint64 codigo = 0;
    QString nome;
    int situacao = 0;
    bool mostraAviso = false;  // blocked (status 2, 3 or 4) or a record message
    bool bloqueado = false;    // what the check answers the caller
    QStringList linhas;        // the warning's memo, line by line
    bool revisaoDevida = false;  // the registration update dialog is due for this user
};

// The member is in his grace period (shown in orange) up to its last day.
inline bool EmCarencia(const QDate &carencia, const QDate &hoje) { return carencia.isValid() && carencia >= hoje; }
// pes_situacao of a member (nature 1, not excluded); -1 when there is none.
int SituacaoAtualAssociado(TDm &dm, qint64 codigo);
// The reason line by status and block reason (empty for statuses 0 and 1).
QString MotivoAviso(int situacao, int natBloqueio);
// The warning's memo: the system's notices, then the record's message.
QStringList LinhasAviso(const QString &motivo, const QString &mensagem);
// Reads the member (nature 1, not excluded) and decides, with the
// configuration's review interval and the user's review flag of the session.
AvisoAssociado AvaliaSituacaoAssociado(TDm &dm, qint64 codigo, const QDate &hoje = QDate::currentDate());

}  // namespace velkor
