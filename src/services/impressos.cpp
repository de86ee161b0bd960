#include "services/impressos.h"

#include "core/base/extenso.h"

namespace velkor {

relatorio::Controle &Negrito(relatorio::Controle &c)
{
    c.fonte.negrito = true;
    return c;
}

QString TextoNotaPromissoria(const QString &dia, const QString &cidade, const QString &uf, const QString &credor,
                             const QString &cnpj, Money valor)
{
    return QStringLiteral("No dia ") + dia +
           QStringLiteral(" ,  pago por esta única via de nota promissória na praça de ") + cidade +
           QStringLiteral(" - ") + uf + QStringLiteral(" a ") + credor + QStringLiteral("., inscrito no CNPJ ") + cnpj +
           QStringLiteral(" à sua ordem a quantia de ( ") + ValorExtenso(valor).trimmed() +
           QStringLiteral(") em moeda corrente deste país.");
}

}  // namespace velkor
