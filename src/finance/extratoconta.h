#pragma once
// The statement of one account: a previous balance decided by the date
// filters, the movements with a running balance, and the credit, debit and
// balance totals. Deleting a movement depends on where it came from.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

enum class TipoExtrato { Compensados = 0, NaoCompensados = 1, Ambos = 2 };
enum class OrdemExtrato { Emissao = 0, Vencimento = 1, Conciliacao = 2, Valor = 3, Historico = 4 };

struct FiltroExtrato {
    qint64 conta = 0;
    TipoExtrato tipo = TipoExtrato::Ambos;
    QDate emissaoIni, emissaoFim, vencimentoIni, vencimentoFim;
    OrdemExtrato ordem = OrdemExtrato::Emissao;
    QString historico;
    Money valorIni, valorFim;  // 0: no limit
    QString documento;
};

struct LinhaExtrato {
    bool anterior = false;  // the "SALDO ANTERIOR" row
    QDate emissao, vencimento, conciliacao;
    Money valor;            // unsigned
    QString natureza;       // "C" or "D"
    QString historico;
    Money saldo;            // running balance after this row
    int origem = -1;
    qint64 codigo = 0, codTransf = 0, baixa = 0;
    QDateTime gerou;
};

struct Extrato {
    std::vector<LinhaExtrato> linhas;
    Money creditos, debitos;
    Money saldo() const { return creditos - debitos; }
};

// The previous balance, or nothing when no date filter asks for one. Only
// the account, the kind and the date filters restrict it.
std::optional<Money> SaldoAnterior(TDm &dm, const FiltroExtrato &f);
Extrato MontaExtrato(TDm &dm, const FiltroExtrato &f);

inline const QString SaldoAnteriorTexto = QStringLiteral("SALDO ANTERIOR");
inline const QString ExtratoVazio =
    QStringLiteral("Nenhum registro de movimentação para essa conta encontrado, por favor verifique");

// The statement's delete of movement `codigo`, in one transaction, each
// statement in logsql under `tela`: a transfer made on the statement goes
// with its partner; a manual entry with its settlement, title and shares; a
// payment (origins 5 and 8) with its settlement and every movement of it, its
// titles open again. Refused with the reason for cash-desk rows and for a
// movement of a desk that is no longer open (the desk's own words); movements
// of other origins are left alone (refused without a text).
Desfecho ExcluiMovimentoExtrato(TDm &dm, qint64 codigo, const QString &tela);

inline const QString SoEstornoCaixa =
    QStringLiteral("Esse lançamento só pode ser estornado pelo caixa do usuário que originou esse lançamento.");
inline const QString LancamentoExcluido = QStringLiteral("Lançamento excluído com sucesso.");
inline const QString LancamentoNaoExcluido = QStringLiteral("O lançamento não pode ser excluído.");

// What a double-click on a row may do: a text to show, or open the entry
// read-only (an empty text and `abre` true).
struct AcaoDuploClique {
    QString aviso;
    bool abre = false;
};
AcaoDuploClique AcaoAoAbrir(const LinhaExtrato &l);

// Grid columns of the statement.
namespace colunaextrato {
constexpr int Emissao = 0, Vencimento = 1, Conciliado = 2, Valor = 3, Natureza = 4, Historico = 5, Saldo = 6;
}
// The text colour of a statement cell: the value red for a debit and blue
// for a credit, the running balance red at zero or below and blue above. Only
// rows not selected, and only while the statement holds two rows or more;
// an invalid colour leaves the grid's own.
QColor CorCelulaExtrato(const LinhaExtrato &l, int coluna, bool selecionada, int linhas);
inline const QColor VermelhoExtrato(232, 0, 0);

}  // namespace velkor::financeiro
