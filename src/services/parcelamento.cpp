/*
 * Splits a total into equal monthly shares and corrects one of them, so that SomaParcelas gives
 * back the exact total.
 */
#include "services/parcelamento.h"

namespace velkor {

Desfecho PlanoParcelas(Money total, int quantidade, const QDate &primeiroVencimento, Absorcao absorcao,
                       QList<LinhaParcela> &linhas)
{
    linhas.clear();
    if (!primeiroVencimento.isValid()) return Desfecho::recusado(SemPrimeiroVencimento);
    if (quantidade < 1) return Desfecho::recusado(SemQuantidadeParcelas);
    // 100.00 in 3 gives shares of 33.33 and a sobra of 0.01; 200.00 in 3 gives 66.67 and a sobra
    // of -0.01, so the adjusted line can also come out smaller.
    const Money parte = total.mulDiv(1, quantidade);
    // Each date counts from the first one: 31 January, the end of February, 31 March.
    for (int i = 0; i < quantidade; ++i) linhas.push_back({primeiroVencimento.addMonths(i), parte});
    const Money sobra = total - parte * quantidade;
    LinhaParcela &ajustada = absorcao == Absorcao::Ultima ? linhas.last() : linhas.first();
    ajustada.valor += sobra;
    return Desfecho::feito();
}

Money SomaParcelas(const QList<LinhaParcela> &linhas)
{
    Money soma;
    for (const auto &l : linhas) soma += l.valor;
    return soma;
}

}  // namespace velkor
