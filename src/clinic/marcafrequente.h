#pragma once
// A doctor's frequent marks on the AMB and CID tables: one integer column per
// doctor (colunasmedico.h), 1 on the rows he uses most, 0 or null (never set)
// on the others. Both tables toggle and list their marks the same way.

#include "core/base/desfecho.h"
#include "clinic/colunasmedico.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace velkor {

class TDm;

// A row of a table with the logged doctor's mark.
struct ItemFrequente {
    QString codigo;
    QString descricao;
    bool frequente = false;
};

// The mark of the doctor as a column of a select: "coalesce(AMB_FREQ5, 0)";
// the constant 0 for nobody (a session without a staff member has no marks).
QString ExpressaoMarca(const ColunaMedico &coluna, int colCodigo);

// The rows of a select of code, description and mark, in its order.
QList<ItemFrequente> LeItensFrequentes(TDm &dm, const QString &sql, const QVariantList &valores);

// Flips the doctor's mark on the row whose `colunaChave` is `chave`: 1 becomes
// 0, anything else (0, or null never set) becomes 1. His column is added first
// when missing (outside any transaction). The flip runs in a transaction of
// its own; a failure, or a row no longer there, gives `falha` in an
// information box.
Desfecho AlternaMarcaFrequente(TDm &dm, const ColunaMedico &coluna, const QString &colunaChave,
                               const QVariant &chave, int colCodigo, const QString &falha);

}  // namespace velkor
