#pragma once
// The filter rows the collection and overdue report screens share.

#include <QString>
#include <QStringList>

namespace velkor {

class TData;
class TFrmRelatorioPadrao;
class TZNCombo;

// A date on its own row (the screen's edFinal), mandatory, today's date when `hoje`.
TData *DataDoFiltro(TFrmRelatorioPadrao *tela, const QString &nome, const QString &rotulo, bool hoje);
// A plain combo of `itens` on its own row, item `padrao` chosen.
TZNCombo *ComboTextos(TFrmRelatorioPadrao *tela, const QString &nome, const QString &rotulo, const QStringList &itens,
                      int padrao = 0);
// "1 " to "11 " and "12": the least number of months in arrears.
QStringList TextosMeses();
// The months combo's number (its trimmed text).
int MesesEscolhidos(const TZNCombo *meses);

}  // namespace velkor
