#pragma once
// The one answer to "may this title still be rewritten, re-priced or
// deleted?": a title (a recpag instalment) is held once something outside the
// module that wrote it depends on it as it stands: a settlement (one of 0,00
// by discount or a waiver included), a bank slip issued for it or sent in a
// remittance, a renegotiation that absorbed it, or an agreement closing that
// bills it (open or closed). Every place that rewrites, re-prices or deletes
// titles asks here, inside its own transaction, and refuses naming the
// instalment and what holds it, or keeps the held titles as they are.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <utility>

namespace velkor {

class TDm;

struct TituloRetido {
    qint64 serie = 0;             // rpg_codigo
    int parcela = 0;              // rpg_parcela
    QString rotulo;               // rpg_pcldesc ("01/02"); empty in old rows
    bool baixa = false;           // a settlement row or an amount paid
    Money pago;                   // rpg_vlrpago
    QString nossoNumero;          // the slip issued for it
    qint64 remessa = 0;           // the remittance that sent it to the bank
    bool renegociado = false;     // absorbed by a renegotiation (rpg_tipo 3)
    qint64 renegociacao = 0;      // the renegotiation's series (rpg_agrupamento)
    qint64 fechamento = 0;        // the agreement closing that bills it
    bool fechamentoFechado = false;

    bool retido() const { return baixa || renegociado || fechamento > 0 || boleto(); }
    bool boleto() const { return !nossoNumero.isEmpty() || remessa > 0; }
    // What binds its value as it stands: money taken, a renegotiation, a
    // closing's bill or a remittance the bank holds. A slip issued and not
    // sent (or taken back from its remittance) binds only paper: the new
    // value goes out with the remittance, and the slip is printed again.
    bool prendeValor() const { return baixa || renegociado || fechamento > 0 || remessa > 0; }
    bool boletoAReimprimir() const { return boleto() && !prendeValor(); }
    // The instalment as the user finds it: "a parcela 01/02 do título 123".
    QString nome() const;
    // What holds it, first the settlement, then the renegotiation, the
    // closing and the slip: "está no fechamento de convênio nº 7".
    QString motivo() const;
    // "A parcela 01/02 do título 123 tem boleto emitido (nosso número 45)"
    QString texto() const;
    // What the program offers to free it ("Estorne o recebimento..."); empty
    // when nothing does (a slip number stays, a renegotiation is not undone).
    QString comoLiberar() const;
};

// A title whose value changed under a slip printed and never sent (one
// that does not hold the value): the slip is to be printed again. Who pays
// it, the instalment, its due date and both values.
struct BoletoParaReimprimir {
    QString contrato, nome;
    TituloRetido titulo;
    QDate vencimento;
    Money anterior, valor;
};

// The held titles among those of `condicao` (a filter on recpag aliased r,
// its values bound), in series and instalment order; the free ones left out.
QList<TituloRetido> TitulosRetidos(TDm &dm, const QString &condicao, const QVariantList &valores);
QList<TituloRetido> TitulosRetidosDaSerie(TDm &dm, qint64 serie);
// Whether one of them was settled (by discount or a waiver too).
bool AlgumaBaixa(const QList<TituloRetido> &retidos);
// One instalment: what holds it; nothing when it is free or missing.
std::optional<TituloRetido> TituloRetidoPor(TDm &dm, qint64 serie, int parcela);

// Holds the titles of `condicao` (recpag aliased r, its values bound) for
// the caller's transaction, so that nothing holds them between the rule's
// answer and the write: a slip issue, a remittance, a receipt or a closing
// of the same moment waits for it, or it waits for them and the write runs
// again (ExecutaGravacaoRepetindo) reading what they did. Their keys, as
// series and instalment.
QList<std::pair<qint64, int>> TravaTitulos(TDm &dm, const QString &condicao, const QVariantList &valores);

// Refused with `acao` and the first held title ("Esse funeral não pode ser
// alterado: a parcela 01/02 do título 123 foi absorvida pela renegociação do
// título 130"); done when none is held.
Desfecho RecusaTituloRetido(const QList<TituloRetido> &retidos, const QString &acao);

// The titles of `condicao` locked for the caller's transaction, as an update
// would lock them, then the held ones among them: none is settled, numbered
// for a slip, sent to the bank, renegotiated or billed by a closing between
// this answer and the caller's write. A desk already writing one of them
// makes this wait and fail on the engine's conflict, which starts a write run
// by ExecutaGravacaoRepetindo over, reading anew.
QList<TituloRetido> TitulosRetidosTravando(TDm &dm, const QString &condicao, const QVariantList &valores);

}  // namespace velkor
