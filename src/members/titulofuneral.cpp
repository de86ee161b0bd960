/*
 * Builds SQL fragments that pick out funeral titles, the filter and the column both resting on one
 * shared condition so that they agree.
 */
#include "members/titulofuneral.h"

#include <QStringList>

namespace velkor {

QString SqlTituloDeFuneral(const QString &tabela)
{
    // The alias becomes part of the SQL text; one arg() call fills both places. The outer
    // parentheses keep the "or" together when a caller adds "and".
    return QStringLiteral("(%1.rpg_natureza = 4 or exists (select 1 from funeral fu where fu.rpg_codigo = "
                          "%1.rpg_codigo))")
        .arg(tabela);
}

QString SqlColunaTituloDeFuneral(const QString &tabela)
{
    return QStringLiteral("case when %1 then 1 else 0 end").arg(SqlTituloDeFuneral(tabela));
}

FiltroSql FiltroNaturezasOuFuneral(const QString &tabela, const QVariantList &naturezas, bool funeral)
{
    QStringList partes;
    if (!naturezas.isEmpty())
        partes << QStringLiteral("%1.rpg_natureza in (%2)").arg(tabela, MarcadoresSql(naturezas.size()));
    if (funeral) partes << SqlTituloDeFuneral(tabela);
    // Asking for nothing must match no row; an empty fragment would let every title through.
    if (partes.isEmpty()) return {QStringLiteral(" and 1 = 0"), {}};
    return {QStringLiteral(" and (") + partes.join(QStringLiteral(" or ")) + u')', naturezas};
}

}  // namespace velkor
