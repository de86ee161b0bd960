#pragma once
// What the documents a doctor writes for the booking's patient (prescription,
// exam request, referral) share: the new row built from the booking as it
// stands now, the closing that leaves the document's block on the record,
// and the rule on who prints one again.

#include "core/base/desfecho.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace velkor {

class TDm;

// How one kind of document is written: the error log's "Form:", the failure
// text, the generator of its codes.
struct GravacaoDocumento {
    QString form;
    QString falha;
    QString gerador;
};

// Stores a new document in one transaction. `cabecalho` is an insert ...
// select ... from agmedica where agm_codigo = ?, so the patient (and doctor)
// are the booking's as it holds them now; it is bound with the new code,
// `valores` and the booking, in that order. A booking no longer there
// refuses. `itens` writes the document's lines under the new code. The code
// goes into `codigo` once stored.
Desfecho GravaDocumentoAgendamento(TDm &dm, const GravacaoDocumento &gravacao, qint64 agendamento,
                                   const QString &cabecalho, const QVariantList &valores, qint64 &codigo,
                                   const std::function<void(qint64 novo, QString &ultimo)> &itens = {});

// Ends the document in one transaction of its own: `final` writes what the
// closing dialog gathered (none when it was cancelled), then the block
// `titulo` with the lines `linhas` reads is appended to the record.
Desfecho FinalizaDocumentoAgendamento(TDm &dm, const GravacaoDocumento &gravacao, qint64 prontuario,
                                      const QString &titulo, const std::function<QStringList()> &linhas,
                                      const std::function<void(QString &ultimo)> &final, const QDateTime &quando);

// Only the doctor who wrote a document prints it again; `recusa` says so.
Desfecho PodeImprimirDocumento(int medicoDoDocumento, int usuario, const QString &recusa);

}  // namespace velkor
