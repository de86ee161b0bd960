#pragma once
// A funeral's instalments are the title series its record holds
// (funeral.rpg_codigo, drawn when the funeral is saved and never changed).
// Their nature, 7, is also that of every receivable typed by hand in
// "Contas a receber", so the nature alone never tells a funeral's title: the
// series does. A title stored with nature 4, the code the labels call
// "FUNERAL", is one too.

#include "core/database/rotinasbanco.h"

#include <QString>
#include <QVariantList>

namespace velkor {

// The condition, on a row of `tabela` (an alias) carrying rpg_codigo and
// rpg_natureza, that the title is a funeral's; it binds nothing.
QString SqlTituloDeFuneral(const QString &tabela);
// The same as a column: 1 for a funeral's title, 0 otherwise.
QString SqlColunaTituloDeFuneral(const QString &tabela);

// " and (tabela.rpg_natureza in (?,...) or <a funeral's>)" with the natures
// bound: the titles of those natures, and a funeral's when `funeral`;
// " and 1 = 0" when neither.
FiltroSql FiltroNaturezasOuFuneral(const QString &tabela, const QVariantList &naturezas, bool funeral);

}  // namespace velkor
