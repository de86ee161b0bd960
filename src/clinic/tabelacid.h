#pragma once
// The CID table of diseases, read by the CID lookup: a prefix search on the
// name and the logged doctor's frequent marks, the only thing written here.

#include "clinic/marcafrequente.h"
#include "core/base/desfecho.h"

#include <QList>
#include <QString>

namespace velkor {

class TDm;

inline const QString ErroFrequenteCid = QStringLiteral("Erro ao selecionar esse cid como frequente.");

// The diseases whose name begins with the text (as typed: "%" and "_" are
// plain characters; case and accents aside), every one for an empty text,
// only the doctor's frequent ones when asked, by name; none for a text no
// search takes (run as the user types). Rows without a code are never
// listed. The doctor's column must exist (CriaColunasMedico); colCodigo 0: no
// marks.
QList<ItemFrequente> PesquisaCid(TDm &dm, const QString &texto, bool soFrequentes, int colCodigo);

// The disease's name of the code (as typed, case aside); empty when the code
// is not in the table.
QString DescricaoCid(TDm &dm, const QString &codigo);
inline const QString CidNaoEncontrado = QStringLiteral("CID não encontrado.");

// Flips the doctor's frequent mark on the code (a mark never set counts as 0).
Desfecho AlternaFrequenteCid(TDm &dm, const QString &cid, int colCodigo);

}  // namespace velkor
