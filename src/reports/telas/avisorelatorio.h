#pragma once
// The financial report screens' own no-rows messages, each its report's text.

#include <QString>

class QWidget;

namespace velkor {

// False after `mensagem` with the focus on `foco` when there are no rows.
bool TemLinhasOuAvisa(int linhas, const QString &mensagem, QWidget *foco);

}  // namespace velkor
