#pragma once
// The one way money settles titles: one settlement code for the whole
// receipt or payment, a baixa row per title instalment and a bancocaixa row
// per means of payment, all in one transaction. Each instalment is settled
// only while its pending value is still the one the screen listed; a title
// another workstation settled meanwhile undoes everything. A row held by
// another workstation makes the whole transaction run again a few times,
// checking the pending values anew each time.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "finance/financeiro.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <vector>

namespace velkor {
class ComandosPreparados;
class TDm;
}

namespace velkor::financeiro {

struct ParcelaLiquidada {
    qint64 codigo = 0;
    int parcela = 0;
    Money pendenteListado;  // rpg_vlrpendente as the screen read it
    Money valor;            // bxa_valor: what leaves the pending value, plus interest and fine
    Money juros;
    Money multa;
    Money desconto;
    Taxa porcComissao;
    Money comissao;
    // What the instalment moves in money: valor - desconto.
    Money pago() const { return valor - desconto; }
};

struct MeioLiquidacao {
    int tipo = meio::Dinheiro;
    Money valor;
    QString banco;
    QString agencia;
    QString conta;
    QString numero;
    QDate vencimento;    // cheque and card; cash moves on the settlement day
    qint64 emitente = 0;  // cheque issuer, 0 none
    qint64 contaMovimento = 0;  // cta_codigo of this movement; 0: the settlement's account
    QString documento;    // bcx_documento; empty: null
};

// A means typed into a list of means: added to a line only when every datum
// of it (kind, bank, agency, account, number, due date, issuer, account and
// document) is that line's, so two cheques or a card's instalments each keep
// a line of their own while cash adds up. The index of the line it went to.
size_t IncluiMeio(std::vector<MeioLiquidacao> &meios, const MeioLiquidacao &m);

struct Liquidacao {
    int tipoTitulo = TituloReceber;
    int caixa = SemCaixa;     // the desk the rows land in; a desk above 0 must be open
    qint64 conta = 0;         // cta_codigo of the movements
    int origem = origem::Mensalidade;
    QString natureza = Credito;  // "C" money in, "D" money out
    QDate data;
    QString historico;
    int situacaoCheque = 0;  // chs_codigo of a cheque received, 0 none
    QString eventoCheque;    // the cheque's history line, empty: none
    QString observacaoCheque;
    QString form;            // the error log's "Form:"
    QString falha;           // shown when a statement fails
    qint64 retorno = 0;      // the bank return file that settles it (ret_codigo), 0 none
    QString ocorrencia;      // with a return: the bank's occurrence the titles keep (rpg_ocoboleto)
    // The member whose automatic booklet follows this receipt, recorded as due
    // with the money (under the settlement code), so that it is made even when
    // the booklet step never runs; 0 none.
    qint64 carne = 0;
    std::vector<ParcelaLiquidada> parcelas;
    std::vector<MeioLiquidacao> meios;
};

// pending + interest + fine - discount.
Money ValorBaixaCalculado(const Money &pendente, const Money &juros, const Money &multa, const Money &desconto);

// Interest, fine and discount at least 0; the amount above 0 and at most
// pending + interest + fine - discount. An amount of 0 is taken only when a
// discount leaves nothing to pay. Empty when the values may settle;
// otherwise the reason, worded for paying or for receiving.
enum class SentidoBaixa { Pagar, Receber };
QString ValidaValoresParcela(const Money &pendente, const Money &juros, const Money &multa, const Money &desconto,
                             const Money &pago, SentidoBaixa sentido = SentidoBaixa::Pagar);
inline const QString ValoresNegativos = QStringLiteral("Juros, multa e desconto não podem ser negativos.");
inline const QString PagoAcimaDoPendente =
    QStringLiteral("O valor a pagar deve ser menor ou igual ao \nvalor pendente + juros + multa - desconto.");
inline const QString RecebidoAcimaDoPendente =
    QStringLiteral("O valor a receber deve ser menor ou igual ao \nvalor pendente - desconto.");
inline const QString ValorBaixaZero = QStringLiteral("O valor da baixa deve ser maior que zero.");

// Commission of an instalment: its pending value times the percentage, to the cent.
Money ComissaoParcela(const Money &pendente, const Taxa &percentual);

// Writes the settlement. Refused (nothing written) when the values do not
// add up (a means of 0 only when the instalments move no money at all), when
// a means has no account (the cashier has no cash account of her own), when
// an instalment is no longer pending as listed, when the desk is not open, or
// when the rows stay held by another workstation. On success `codigo` gets
// the settlement code and the movement codes are appended to `movimentos`.
Desfecho GravaLiquidacao(TDm &dm, const Liquidacao &l, qint64 *codigo = nullptr,
                         std::vector<qint64> *movimentos = nullptr);

// Settlements of one batch on one desk (a bank return's titles) in the
// caller's transaction, with its statements: one trip for all their codes
// and the desk's state, every instalment taken and settled, and every money
// movement last, so that the desk's row, which each movement updates, is
// held only from there to the caller's commit. A return's settlement also
// marks its titles with the return and its occurrence. Refused when the
// values do not add up (a return's settlement pays what the bank credits,
// its interest or discount making up the difference), an instalment is no
// longer pending as listed (`recusada` gets its settlement's index), a
// means has no account or the desk is not open, and database errors reach the caller:
// either way the caller undoes its whole transaction. `codigos` gets the
// settlement codes, in order.
Desfecho EscreveLiquidacoes(ComandosPreparados &sql, const std::vector<Liquidacao> &lote,
                            std::vector<qint64> *codigos = nullptr, std::size_t *recusada = nullptr);

// A cost the office bears on money it receives (a bank's collection charge
// on a slip it paid): a payable title of one instalment on the chart account
// and with its cost-centre share (either left out when 0), written in the
// caller's transaction and dated `molde.data`; and the settlement that pays
// it out of `molde`'s desk and account, its debit under `molde`'s origin and
// return, for EscreveLiquidacoes beside the receipts. Reversing that debit
// removes the title, as for an entry by hand; reversing the receipt of the
// title it names (`cobrado`) removes it too.
struct CustoRecebimento {
    qint64 planoConta = 0;
    qint64 centroCusto = 0;
    int empresa = 0;
    Money valor;
    QString documento, historico;
    ChaveParcela cobrado;  // the title whose collection it is (rpg_codtitulocobrado); 0 none
};
Liquidacao EscreveTituloCusto(TDm &dm, ComandosPreparados &sql, const Liquidacao &molde, const CustoRecebimento &c);

inline const QString MovimentoSemConta = QStringLiteral(
    "A movimentação ficaria sem conta: o usuário não tem conta de caixa própria (\"Conta do caixa\" no "
    "cadastro de colaborador). Nada foi gravado.");
inline const QString ParcelaNaoPendente =
    QStringLiteral("A parcela %1 do título %2 não está mais pendente com o valor listado: outra estação pode tê-la "
                   "baixado. Nada foi gravado; busque as parcelas novamente.");
inline const QString CaixaNaoAberto =
    QStringLiteral("O caixa desta baixa não está aberto. Nada foi gravado.");
inline const QString MeiosDiferentes =
    QStringLiteral("O total das formas de pagamento não confere com o total das parcelas. Nada foi gravado.");
inline const QString SemParcelas = QStringLiteral("Nenhuma parcela selecionada para a baixa.");

}  // namespace velkor::financeiro
