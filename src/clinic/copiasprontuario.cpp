/*
 * Reads the stored copies of a medical record and turns the reason codes into display text. The
 * list query leaves the text out; one copy's text is fetched on its own, by the copy's code
 * together with the record's. Nothing here writes to the table.
 */
#include "clinic/copiasprontuario.h"

#include "clinic/prontuario.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"

#include <QSqlQuery>

namespace velkor::clinica {

QList<CopiaProntuario> CopiasProntuario(TDm &dm, qint64 proCodigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select pbk_codigo, pro_data, pro_hora, pro_microlog, pbk_motivo "
                                            "from prontuariobkp where pro_codigo = ? order by pbk_codigo desc"),
                             {proCodigo});
    QList<CopiaProntuario> r;
    while (ProximaLinha(dm, q))
        r.append({q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toInt()});
    return r;
}

std::optional<QByteArray> TextoCopiaProntuario(TDm &dm, qint64 proCodigo, qint64 pbkCodigo)
{
    // Both codes must match, so a copy's code paired with another record finds no row and gives
    // nothing. A copy whose text is null still gives a value, an empty array.
    QSqlQuery q = dm.executa(QStringLiteral("select pro_ficha from prontuariobkp where pbk_codigo = ? and pro_codigo = ?"),
                             {pbkCodigo, proCodigo});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    return q.value(0).toByteArray();
}

QString DescricaoMotivoCopia(int motivo)
{
    switch (motivo) {
    case CopiaDaCarga: return QStringLiteral("ABERTURA");
    case CopiaSubstituida: return QStringLiteral("ALTERADO EM OUTRA ESTAÇÃO");
    case CopiaReparada: return QStringLiteral("ANTES DE FECHAR FIGURA INCOMPLETA");
    case CopiaRestaurada: return QStringLiteral("ANTES DE RESTAURAR CÓPIA");
    // A reason without a text here shows as its bare number, not as a blank.
    default: return QString::number(motivo);
    }
}

}  // namespace velkor::clinica
