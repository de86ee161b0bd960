#pragma once
// The audit of closed cash desks: the desks to audit, the member instalments
// a desk settled, marking them by the booklet barcode or by the member's
// contract, and storing the marks (the desk counts as audited only when every
// instalment is marked). Also the member instalments settled in any desk of
// one staff member, for the check of instalments settled in the wrong desk.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

struct FiltroConferencia {
    int colaborador = 0;  // 0 any
    QDate de, ate;        // closing day; invalid: open end
    bool conferidos = false;
};

struct CaixaConferencia {
    int caixa = 0;
    QString colaborador;
    QDate abertura, fechamento;
    Money dinheiro, comissao, cheque, cartao, saldo;
    bool conferido = false;
};

// Closed desks only (a reopened desk has no closing day), by closing day.
std::vector<CaixaConferencia> CaixasParaConferencia(TDm &dm, const FiltroConferencia &f);

struct ParcelaConferencia {
    qint64 codigo = 0;
    int parcela = 0;
    QString contrato;
    QString associado;
    QDate vencimento;
    Money valor, pago;
    QString barras;
    QString marca;  // who audited, empty: not yet
    QDateTime quando;
    bool marcada() const { return !marca.trimmed().isEmpty(); }
};

// The member instalments the desk settled (also those a renegotiation absorbed
// afterwards), with the marks stored earlier.
std::vector<ParcelaConferencia> ParcelasDoCaixa(TDm &dm, int caixa);

// Marks every row whose barcode or contract is the typed text; the number marked.
int MarcaParcelas(std::vector<ParcelaConferencia> &parcelas, const QString &digitado, const QString &marca,
                  const QDateTime &agora);
// Empty when the user may take his mark off the row; else the reason.
QString MotivoNaoDesmarca(const ParcelaConferencia &p, const QString &marca);
int ParcelasAConferir(const std::vector<ParcelaConferencia> &parcelas);

// "code - login" of the logged user, the mark he leaves.
QString MarcaUsuario();

// Stores every row's mark (unmarked rows lose theirs) and, when every
// instalment is marked, the desk as audited; one transaction. Refused, with
// nothing written, when the desk is no longer closed or already audited.
Desfecho ConfirmaConferencia(TDm &dm, int caixa, const std::vector<ParcelaConferencia> &parcelas);

struct ParcelaBaixadaCaixa {
    qint64 codigo = 0;
    int parcela = 0;
    QDate vencimento, cobranca, baixa;
    Money valor, pago;
    QString nossoNumero;
    QString quemBaixou;
};

// The member's receivable instalments settled in any desk of the staff
// member; the contract is translated into the member first. Empty when the
// contract names no member.
std::vector<ParcelaBaixadaCaixa> ParcelasBaixadasNosCaixas(TDm &dm, const QString &contrato, int colaborador);

inline const QString SemCaixasFiltro = QStringLiteral("Não foram encontrados caixas com esse filtro.");
inline const QString SemCaixaPendente = QStringLiteral("Não existe caixa pendente de conferência.");
inline const QString CaixaJaConferido = QStringLiteral("Esse caixa já foi conferido.");
inline const QString CaixaNaoFechado =
    QStringLiteral("Esse caixa foi reaberto e não está mais fechado; a conferência não foi gravada.");
inline const QString ParcelaNaoEncontradaCaixa =
    QStringLiteral("Não foi encontrada essa parcela baixada nesse caixa por favor verifique.");
inline const QString ParcelaNaoConferida = QStringLiteral("Essa parcela ainda não foi conferida.");
inline const QString SoQuemConferiuEstorna =
    QStringLiteral("Só é possível estornar a parcela quem efetuou a confirmação da mesma.");
inline const QString ErroConferirParcelas = QStringLiteral("Erro ao conferir parcelas, tente novamente mais tarde.\r");

}  // namespace velkor::financeiro
