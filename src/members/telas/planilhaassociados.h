#pragma once
// The member lists' rows as a spreadsheet.

#include <QString>

class QAbstractItemModel;

namespace velkor {

// The rows written to a spreadsheet and opened; a failure is logged under the
// screen's name and shown.
void ExportaPlanilhaAssociados(const QAbstractItemModel &tabela, const QString &titulo, const QString &tela);

}  // namespace velkor
