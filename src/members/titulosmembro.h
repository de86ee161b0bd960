#pragma once
// The one writer of a member's new titles: the manual and automatic booklets,
// the renegotiation's and a loan's instalments all insert their recpag rows and their
// cost-centre rows through here, in the caller's transaction.

#include "core/base/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velkor {

class TDm;
class ComandosPreparados;

struct TituloMembro {
    qint64 serie = 0;
    int parcela = 0;
    int origem = 0;
    int natureza = 0;
    int empresa = 0;
    qint64 membro = 0;
    int planoConta = 0;
    int cobrador = 0;
    QDate vencimento;  // also the collection date
    Money valor;
    QString rotulo;     // rpg_pcldesc
    QString barras;
    QString historico;  // empty: not written
    QString documento;
    qint64 emprestimo = 0;  // ept_codigo of a loan's titles; 0 none
    QDateTime geradoEm;  // invalid: the database's current timestamp
};

// Inserts the titles (issue date today, type receivable, who generated them)
// and, for each, its row of `centroCusto` with the same value. Throws ErroBanco.
void InsereTitulosMembro(TDm &dm, const QList<TituloMembro> &titulos, int centroCusto);
// The same through a run's prepared statements.
void InsereTitulosMembro(ComandosPreparados &sql, const QList<TituloMembro> &titulos, int centroCusto);

}  // namespace velkor
