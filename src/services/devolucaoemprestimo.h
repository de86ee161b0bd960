#pragma once
// The return of a loan's equipment: the loan's return columns written and
// the loan finished, and, when asked, its instalments still to fall due
// after the return deleted. Done once per loan.

#include "core/base/desfecho.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkor {

class TDm;

struct DevolucaoEmprestimo {
    qint64 emprestimo = 0;
    QDate data;
    QString hora;  // "hh:mm"
    QString obs;
    bool excluiParcelasAVencer = true;  // "Excluir parcelas a vencer após a devolução"
    QDate hoje = QDate::currentDate();  // the latest return date taken
};

// The mandatory fields left empty, by their captions.
QStringList FaltamDevolucao(const DevolucaoEmprestimo &d);

// The return date lies between the loan's date and today, both included.
Desfecho ConfereDataDevolucao(const QDate &devolucao, const QDate &emprestimo, const QDate &hoje);
// Before the question: the mandatory fields, then the date against the loan's
// as stored (the refusal names "Data da devolução" in its fields).
Desfecho ConfereDevolucao(TDm &dm, const DevolucaoEmprestimo &d);

// One transaction: the date checked against the loan's again, the return
// columns (notes in upper case, up to 5000 characters, the user stamp) and
// ept_finalizado 1, then, when asked, the deletion of the loan's receivable
// titles of nature and origin 20 due after the return date that are still
// unpaid. Both conditions are part of the statements themselves, so a title
// paid or a return made at another workstation after this one read the loan
// is never undone. The titles are locked before the held-title rule answers:
// one held (a bank slip, an agreement closing, a settlement by discount),
// even by a desk writing at this moment, stays, each named in the text of the
// outcome. `excluidas`, when given, receives the number of titles deleted.
Desfecho DevolveEmprestimo(TDm &dm, const DevolucaoEmprestimo &d, int *excluidas = nullptr);

inline const QString EmprestimoJaDevolvido = QStringLiteral("Esse empréstimo já foi devolvido.");
inline const QString EmprestimoFinalizado = QStringLiteral("Empréstimo finalizado com sucesso.");
// "%1": the held instalment and what holds it.
inline const QString ParcelaMantidaNaDevolucao = QStringLiteral("%1: ela foi mantida.");
// "%1" the return date typed, "%2" the loan's date or today.
inline const QString DevolucaoAntesDoEmprestimo =
    QStringLiteral("A data da devolução (%1) não pode ser anterior à data do empréstimo (%2), por favor verifique.");
inline const QString DevolucaoDepoisDeHoje =
    QStringLiteral("A data da devolução (%1) não pode ser posterior a hoje (%2), por favor verifique.");

}  // namespace velkor
