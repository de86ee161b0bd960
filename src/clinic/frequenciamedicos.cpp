/*
 * Collects the codes of the flagged staff and has CriaColunasMedico add the two mark columns for
 * each one, in code order, stopping at the first failure.
 */
#include "clinic/frequenciamedicos.h"

#include "clinic/colunasmedico.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"

#include <QList>
#include <QSqlQuery>

namespace velkor {

Desfecho CriaFrequenciaMedicos(TDm &dm)
{
    // The inner block ends the query before the first column is created, so its cursor is not open
    // during the table changes.
    QList<int> medicos;
    {
        QSqlQuery q = dm.executa(QStringLiteral("select col_codigo from colaborador "
                                                "where substring(col_paramentro from 6 for 1) = '1' order by col_codigo"),
                                 {}, true);
        while (ProximaLinha(dm, q)) medicos << q.value(0).toInt();
    }
    const QList<ColunaMedico> colunas{ColunaFrequenteCid(), ColunaFrequenteAmb()};
    for (const int medico : medicos) {
        const Desfecho d = CriaColunasMedico(dm, colunas, medico);
        if (!d.ok()) return d;
    }
    return Desfecho::feito(FrequenciaCriada);
}

}  // namespace velkor
