#pragma once
// The money side's records: the codes stored in the cash desks (caixa),
// settlements (baixa), movements (bancocaixa) and titles (recpag), and the
// small rules every cash-desk, finance and bank-slip screen reads them by.
// The paid and pending amounts of a title, the signed value of a movement
// and the balance of a desk are kept by the database; nothing here writes
// them.

#include "core/base/money.h"
#include "core/base/sessao.h"

#include <QDate>
#include <QString>

namespace velkor {
class TDm;
template <class R>
class ColunasRegistro;
}

namespace velkor::financeiro {

// Rows that belong to no cash desk carry this desk code.
constexpr int SemCaixa = constantes::CaixaNenhum;

// caixa.cai_status.
constexpr int CaixaAberto = 0;
constexpr int CaixaFechado = 1;
// Holds, to the end of the caller's transaction, this connection's slot of
// the desk (or the desk row of a desk without slots). Taken before a desk's
// state is read for a write into it: a closing that comes after waits for the
// write, and one that went before is seen. Nothing for a code of no desk.
void OcupaVagaCaixa(TDm &dm, qint64 caixa);
// State of the logged user's desk of the day.
enum class SituacaoCaixaDia { Aberto = 0, Fechado = 1, NaoAberto = 2 };

// recpag.rpg_tipo.
constexpr int TituloPagar = 0;
constexpr int TituloReceber = 1;
constexpr int TituloRenegociado = 3;  // absorbed by a renegotiation: no list shows it
// Where the reports along the chart of accounts put the titles written on no
// account (a bank charge or a funeral's instalments while the configuration
// names none): a line of their own, never left out.
inline const QString SemPlanoDeContas = QStringLiteral("SEM PLANO DE CONTAS");

// recpag.rpg_origem written by the finance screens.
constexpr int OrigemLancamentoManual = constantes::origem::LancamentoManual;    // 3
constexpr int OrigemReceberDigitado = constantes::origem::ReceberDigitadoFuneral;  // 4
constexpr int OrigemPagarDigitado = constantes::origem::Pagar;                  // 6

// bancocaixa.bcx_origem.
namespace origem {
constexpr int ContaCorrente = 1;  // account statement: entries, transfers; statement fees
constexpr int Caixa = 2;          // cash-desk movements, closing commission, bank return credits
constexpr int Mensalidade = 3;    // monthly-fee receipt
constexpr int Pagamento = 8;      // payment of payables
constexpr int Cheque = 9;         // cheque deposit or transfer
}  // namespace origem

// bancocaixa.bcx_tipo: the means of a movement.
namespace meio {
constexpr int Dinheiro = 1;  // also both rows of a money transfer
constexpr int Cheque = 2;
constexpr int Cartao = 3;
constexpr int ChequeTerceiro = 4;  // only labelled, never written
constexpr int CreditoTransfCheque = 5;
constexpr int DebitoTransfCheque = 6;
}  // namespace meio

// bancocaixa.bcx_natureza and planoconta.plc_natureza.
inline const QString Credito = QStringLiteral("C");
inline const QString Debito = QStringLiteral("D");

// bancocaixa.bcx_caixa: the money is still in the desk, or it went to a bank account.
constexpr int NoCaixa = 1;
constexpr int ForaDoCaixa = 0;

// bancocaixa.bcx_situacao.
constexpr int SituacaoRecebido = 0;   // cheque and card rows as received
constexpr int SituacaoDinheiro = 3;   // cash rows of receipts and payments; cheque transfers
constexpr int SituacaoForaCarteira = 6;  // the cheque portfolio lists every other state

// The means as the grids show it: "DIN", "CHE", "CAR"; the long form
// "DINHEIRO", "CHEQUE", "CARTÃO", "CHEQUE TERCEIRO". Unknown codes give "".
QString SiglaMeio(int tipo);
QString DescricaoMeio(int tipo);
// The desk totals count types 1 and 6 as cash and 2 and 5 as cheque.
bool ContaComoDinheiro(int tipo);
bool ContaComoCheque(int tipo);

// An instalment of a title by its key (recpag's rpg_codigo, rpg_parcela),
// read from any row that names both.
struct ChaveParcela {
    qint64 codigo = 0;
    int parcela = 0;
};
const ColunasRegistro<ChaveParcela> &ColunasChaveParcela();

// The signed amount the database keeps in bcx_debcred: the value for "C",
// minus it for "D", 0 for anything else.
Money ValorComSinal(const QString &natureza, const Money &valor);

// Today as the database server counts it: the day every workstation shares,
// whatever its own clock says.
QDate DataDoServidor(TDm &dm);

// The fee receipt's letter of a title nature: "M", "R", "F", "A", "C", "Z",
// "EM", and "CR" for typed titles and any other nature.
QString LetraNaturezaTitulo(int natureza);

}  // namespace velkor::financeiro
