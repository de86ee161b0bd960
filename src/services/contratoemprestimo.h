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

// Fills the template `modelo` (a file name, looked for in the program's
// folder, or a path) with the holder's and the loan's data and saves it as the
// loan's own document "<loan code>.docx" in the contracts folder (the folder
// is created when missing; an earlier document of the loan is replaced,
// edits made in it are lost); then records the member event. The body, the
// headers and the footers are filled. On success `documento` holds the
// document's path, for the screen to open with the desktop's program. A loan
// that does not exist, a template that is missing or is not a .docx, or a
// folder that cannot be written is refused with the reason, and leaves no
// document half written.
// "contrato" in the user's data folder: the program's folder may not be
// writable, and the filled copies are the user's documents.
QString PastaContratosEmprestimo();

Desfecho GeraContratoEmprestimo(TDm &dm, qint64 emprestimo, const QString &modelo, QString *documento);

}  // namespace velkor
