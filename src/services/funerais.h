#pragma once
// A funeral: the service the company provides for a member's holder or one of
// his dependants, its priced items and the one series of receivable titles
// (nature 7, origin 4, document "FUNERAL") that bills it. Every write runs in
// one transaction: the row, its items and its titles together or not at all.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/rotinasbanco.h"
#include "services/itensservico.h"
#include "services/parcelamento.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;
struct BoletoParaReimprimir;

using PrecoUnitario = Decimal<3>;

using ItemFuneral = ItemServico<3>;  // the unit price a PrecoUnitario

// The product's price (pro_valor); zero when it is missing.
PrecoUnitario PrecoProduto(TDm &dm, qint64 produto);

struct DadosFuneral {
    qint64 codigo = 0;
    qint64 membro = 0;      // pes_codigo of the holder
    int dependente = -1;    // dep_codigo of the deceased, 0 the holder; -1 none chosen
    QString falecido;
    int formaPgto = 0;      // 0 "A VISTA", 1 "A PRAZO"
    int parcelas = 0;       // "Parcelas": the number typed, the count of the instalments once saved with them
    QDate dtSepultamento;
    QString hrSepultamento;
    QString localSepultamento;
    QString obs;
    Money subtotal, desconto, total;
    QDate dtLancamento;
    int colaborador = 0;    // written by the insert only
    QDate primeiroVencimento;
    qint64 serie = 0;       // rpg_codigo of the titles, drawn at insert and never changed
    QString preparacao = QStringLiteral("NÃO");
    QString complementacao;
    int situacao = 0;       // 0 "ABERTO", 1 "FECHADO"
    QString nomeResponsavel, foneResponsavel;
    qint64 funeraria = 0;
    QString transladoDe, transladoPara, quadra, lote;
    QString pagadorNome, pagadorCpf, pagadorRg, pagadorFone;
    int terceirizado = 0;
    QString obsTranslado;
    QList<ItemFuneral> itens;
    QList<LinhaParcela> financeiro;
    Lido<DadosFuneral> lido;  // as CarregaFuneral read it
};

// The funeral's totals as the screen shows them after a change: the
// sub-total of the items, the discount (one above the sub-total becomes the
// total shown before it, the sub-total less the discount then in force) and
// the total.
struct TotaisFuneral {
    Money subtotal, desconto, total;
};
TotaisFuneral CalculaTotaisFuneral(const QList<ItemFuneral> &itens, Money desconto, Money descontoAnterior);

// The funeral's instalments from "Parcelas" and the first due date: the last
// absorbs the rounding.
Desfecho GeraParcelasFuneral(Money total, int parcelas, const QDate &primeiroVencimento, QList<LinhaParcela> &linhas);

// The record with its items and instalments; nothing when missing.
std::optional<DadosFuneral> CarregaFuneral(TDm &dm, qint64 codigo);

// How many instalments the funeral has: its titles, once it has any (a row
// saved before the count followed them may hold another number); otherwise
// the number typed in "Parcelas".
int ParcelasDoFuneral(const DadosFuneral &f);

// Before anything is written: the sum of the instalments against the total,
// the mandatory fields, the member and the deceased, the payer's CPF.
Desfecho ConfereFuneral(const DadosFuneral &f);

// The record's save: the checks above, then in one transaction the row, its
// items and its titles. The series' titles are locked before the held-title
// rule answers, so a slip issue, a receipt or a closing of the same moment
// either comes first and is seen, or waits for this save. An alteration is
// refused when a title of the series was settled (by discount too). A held
// title (a slip, a renegotiation, a closing) keeps its due date, value and
// member: instalments remade around it are written only while its line keeps
// them, and a change of member is refused, each refusal naming it and saying
// what to do; the other fields, the deceased's name in the history and the
// record's date among them, are written without remaking anything. A slip
// printed and never sent holds its title's due date but not its value: the
// remake writes the line's new value on it and lists it in `reimprimir`
// (who pays, the instalment, the slip, both values) to be printed again,
// the outcome saying how many. It writes
// only the fields and item lines that differ from `lido` (without it, from
// what is stored), each while another desk left it as loaded, the totals from
// the lines as stored, and the titles only when the screen changed them and
// they are still the ones it loaded; another desk's change to one of those,
// or changes of both desks that no longer add up, refuse the whole save. On
// success `f` is the funeral as stored.
Desfecho GravaFuneral(TDm &dm, ModoCadastro modo, DadosFuneral &f, QList<BoletoParaReimprimir> *reimprimir = nullptr);
inline const QString BoletosFuneralAReimprimir =
    QStringLiteral("%1 parcela(s) com boleto já impresso ficaram com o novo valor: imprima esses boletos de novo. "
                   "A lista delas é aberta a seguir, para conferir e imprimir.");

// The list's checks before opening an alteration or asking for a delete.
bool FuneralPossuiPagamento(TDm &dm, qint64 serie);
inline const QString FuneralNaoAlteravel = QStringLiteral(
    "Esse funeral não pode mais ser alterado pois o financeiro já foi baixado, primeiro estorne o recebimento para "
    "prosseguir.");
inline const QString FuneralNaoExcluivel = QStringLiteral(
    "Esse funeral não pode mais ser excluído pois o financeiro já foi baixado, primeiro estorne o recebimento para "
    "prosseguir.");
// A title held otherwise (a bank slip, a renegotiation, an agreement
// closing): the refusal names the instalment and what holds it, and for a
// save what to do.
inline const QString FuneralNaoExcluivelPor = QStringLiteral("Esse funeral não pode ser excluído");
inline const QString FinanceiroFuneralRetido = QStringLiteral("O financeiro desse funeral não pode ser refeito assim");
inline const QString AssociadoFuneralRetido = QStringLiteral("Esse funeral não pode mudar de associado");

// The delete once the user confirmed: the titles of the series, the items and
// the row, each statement in logsql under the list's caption, in one
// transaction; refused when a title is held (settled, at the bank, absorbed
// by a renegotiation or billed by a closing), naming it. Run again
// when the funeral's editor held its rows at the same moment.
Desfecho ExcluiFuneral(TDm &dm, qint64 codigo, const QString &tela);

// The list's search.
struct FiltroFunerais {
    QString falecido;
    qint64 codigo = 0;
    qint64 funeraria = 0;
    QDate emissaoDe, emissaoAte, sepultamentoDe, sepultamentoAte;
    int terceirizado = 0;  // 0 "TODOS", 1 "NÃO", 2 "SIM"
    int situacao = 0;      // 0 "ABERTO", 1 "FECHADO", 2 "AMBOS"
};
QString ConsultaFunerais();
FiltroSql CondicaoFunerais(const FiltroFunerais &f);
// The items of a funeral in their order, for the record and the list's detail.
QList<ItemFuneral> ItensFuneral(TDm &dm, qint64 codigo);

// The member's titles of natures 1, 3 and 7 for the record's tab.
struct MensalidadeMembro {
    QDate vencimento, cobranca, pagamento;
    Money valor, pago, desconto;
    QChar status;  // 'N' open, 'A' waived, 'P' paid
    QString nossoNumero, microlog;
    qint64 serie = 0;
    int parcela = 0;
    QString cobObs;
};
QList<MensalidadeMembro> CarregaMensalidades(TDm &dm, qint64 membro);

}  // namespace velkor
