#pragma once
// The read-only page "Informações complementares" of a list's detail: one
// label per caption, in order, that the screen fills for the current row.

#include <QList>
#include <QStringList>

class QLabel;
class QTabWidget;

namespace velkor {

QList<QLabel *> PaginaInformacoes(QTabWidget *detalhe, const QStringList &rotulos);

}  // namespace velkor
