#pragma once
// A cashier's receipt as the fee screen hands it to the settlement writer:
// instalment 1 of a title of 89,90, paid in cash today into a desk, its money
// on account 1.

#include "finance/liquidacao.h"

#include <QDate>

namespace velkor::teste {

inline financeiro::Liquidacao RecebimentoEmDinheiro(int caixa, qint64 titulo, const QString &historico)
{
    financeiro::Liquidacao l;
    l.caixa = caixa;
    l.conta = 1;
    l.data = QDate::currentDate();
    l.historico = historico;
    financeiro::ParcelaLiquidada p;
    p.codigo = titulo;
    p.parcela = 1;
    p.pendenteListado = p.valor = *Money::fromBr(u"89,90");
    l.parcelas = {p};
    financeiro::MeioLiquidacao m;
    m.valor = p.valor;
    l.meios = {m};
    return l;
}

}  // namespace velkor::teste
