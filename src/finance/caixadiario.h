#pragma once
// The daily cash desk of a staff member: opening, the totals of a desk,
// closing with the collector's commission, reopening and the closing of
// another user's desk of an earlier day. Screens gather, ask and show; the
// checks that matter for money are made again inside each write.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

// What the closing shows and stores of a desk: the sums of the desk's own
// movements (caixa_numeros), whatever account its owner has now.
struct TotaisCaixa {
    int caixa = 0;
    QDate abertura;
    QString hrAbertura;
    int dono = 0;           // col_codigo of the desk
    qint64 conta = 0;       // the account the desk works on
    qint64 planoConta = 0;  // chart account of its owner's commission
    int empresa = 0;
    qint64 fornecedor = 0;  // his supplier record, payee of the commission title
    Money dinheiro, cheque, cartao;
    Money debito;            // the closings' commission debits left out
    Money total;             // signed sum of the desk's movements, those debits left out
    Money transfCheque;      // debit sides of the desk's cheque transfers
    Money comissao;          // of the instalments the desk holds now
    Money comissaoLancada;   // what the desk's closings booked so far
    bool jaFechado = false;  // closed before (a reopened desk)

    Money recebimentos() const { return dinheiro + cheque + cartao; }
    // The commission follows what the desk holds: a reversal after a
    // reopening takes its commission back at the next closing.
    Money saldo() const { return total - comissao; }
};

std::optional<TotaisCaixa> LeTotaisCaixa(TDm &dm, int caixa);

// Balance from 0,00 to 0,01 closes.
bool SaldoPermiteFechamento(const Money &saldo);

// Opens the user's desk of the day. Refused when the workstation's date is
// not the server's, or when a desk of that user and day already exists (also
// one another workstation opened a moment ago). `codigo` gets the new desk.
Desfecho AbreCaixa(TDm &dm, int colaborador, const QDate &dataEstacao, const QString &hora, int *codigo);

// Closes an open desk: totals recomputed inside the transaction, balance
// test (unless `aceitaQualquerSaldo`), the commission booked so that the
// desk's commission entries come to what it holds (the difference when it
// grew; the earlier entries reversed and the whole booked again when it
// fell), the desk row with its figures and balance, which no later movement
// changes. The logged user is recorded as who closed it; the closing day,
// and the commission's settlement day, is the opening day.
Desfecho FechaCaixa(TDm &dm, int caixa, const QString &hrFechamento, bool aceitaQualquerSaldo);

// The closed desk of a staff member and day, for the reopening.
std::optional<int> CaixaFechadoDoDia(TDm &dm, int colaborador, const QDate &dia);
// Back to open; the rows of the earlier closing stay. Recorded in logsql.
Desfecho ReabreCaixa(TDm &dm, int caixa, const QString &tela);

// The desk of another user to close retroactively; refused with the reason.
Desfecho CaixaParaFechamentoRetroativo(TDm &dm, int usuario, const QDate &dia, int *caixa);
// The opening day of a desk of that user still open (the first found).
QDate DiaDeCaixaAberto(TDm &dm, int usuario);

// The counting aid: notes and coins from 100,00 down to 0,01.
inline const std::array<Money, 12> Denominacoes = {
    Money::fromUnits(10000), Money::fromUnits(5000), Money::fromUnits(2000), Money::fromUnits(1000),
    Money::fromUnits(500),   Money::fromUnits(200),  Money::fromUnits(100),  Money::fromUnits(50),
    Money::fromUnits(25),    Money::fromUnits(10),   Money::fromUnits(5),    Money::fromUnits(1)};
Money TotalContagem(const std::array<qint64, 12> &quantidades);

inline const QString DataDiferenteServidor =
    QStringLiteral("Data inválida para abertura de caixa, a data não corresponde a data do servidor.");
inline const QString CaixaAbertoComSucesso = QStringLiteral("Caixa aberto com sucesso");
inline const QString ErroAbrirCaixa = QStringLiteral("Erro ao abrir o caixa.");
inline const QString SaldoNaoPermiteFechar =
    QStringLiteral("Não é permitido o fechamento do caixa negativo, ou com o saldo maior que 0.01 centavo ");
inline const QString CaixaFechadoComSucesso = QStringLiteral("Caixa fechado com sucesso.");
inline const QString ErroFecharCaixa = QStringLiteral("O caixa não pode ser fechado, tente novamente.");
inline const QString CaixaJaFechado = QStringLiteral("Esse caixa já foi fechado.");
inline const QString SemCaixaFechado =
    QStringLiteral("Não existe caixa fechado para esse colaborador e data, por favor verifique.");
inline const QString CaixaReabertoComSucesso = QStringLiteral("Caixa reaberto com sucesso.");
inline const QString SemCaixaUsuarioData = QStringLiteral("Não foi encontrado caixa para esse usuário com essa data.");
inline const QString HistoricoComissao = QStringLiteral("CUSTO DE OPERAÇÃO");
inline const QString HistoricoDebitoComissao = QStringLiteral("CUSTO DE OPERACAO");

}  // namespace velkor::financeiro
