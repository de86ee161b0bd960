#pragma once
// The receipt of a settlement: the members' printout of the fee receipt for
// the settlement, the one the monthly-fee receipt prints after "Receber" and
// on "Recibo". Opening the printout is the screens' part
// (finance/telas/reciborecebimento.h).

#include <QString>
#include <QVariantList>

namespace velkor::financeiro {

// The members' printout's arguments in its constructor's order: the
// settlement as key, receipt layout 8, no dependant and no extra text.
QVariantList PedidoReciboBaixa(qint64 baixa);

// After a receipt the receipt is offered when the company prints receipts on
// receiving and the logged user asked for it after each receipt.
bool OfereceReciboAposRecebimento();

inline const QString ReciboImpresso = QStringLiteral("Recibo impresso com sucesso.");
inline const QString ReciboNaoImpresso =
    QStringLiteral("O recibo não pode ser impresso, verifique se a impressora está ligada corretamente.");

}  // namespace velkor::financeiro
