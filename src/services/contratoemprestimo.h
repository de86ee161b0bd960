#pragma once
// The loan contract: a Word (.docx) template the company writes with
// placeholders (@nome, @cpf, ...), copied per loan and filled with the
// holder's and the loan's data.

#include "core/base/desfecho.h"

#include <QString>

namespace velkor {

class TDm;

// The two models' templates, looked for in the program's folder.
inline const QString ModeloContratoEmprestimo = QStringLiteral("contrato_emprestimo.docx");
inline const QString ModeloContratoEmprestimo2 = QStringLiteral("contrato_emprestimo2.docx");

// Copies the template `modelo` (a path) over the loan's own document in the
// "contrato" folder of the program, replaces the placeholders and records the
// member event. On success `documento` holds the filled copy's path, for the
// screen to open with the desktop's program.
Desfecho GeraContratoEmprestimo(TDm &dm, qint64 emprestimo, const QString &modelo, QString *documento);

}  // namespace velkor
