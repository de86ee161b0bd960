#pragma once
// Payable and receivable titles typed by hand: a title is N monthly
// instalments under one code of gen_recpag, each labelled "ii/TT", with its
// cost-centre shares (rpgctcusto) adding up to the instalment's value. Only
// an instalment without any settlement may be altered or deleted, and only
// payables are deleted here; the check is made again inside the write.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/base/textos.h"
#include "core/database/edicao.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace velkor {

class TDm;

// One cost centre's share of an instalment.
struct RateioCentroCusto {
    qint64 centro = 0;
    QString descricao;
    Money valor;
};
Money TotalRateio(const std::vector<RateioCentroCusto> &rateio);

// What the editor and the batch hand over.
struct TituloDigitado {
    int tipo = 0;          // 0 payable, 1 receivable (rpg_tipo)
    qint64 codigo = 0;     // filled by the include; the title altered
    int parcela = 0;       // the instalment altered
    QString parcelas = QStringLiteral("01/01");  // "NN/TT": TT instalments
    QString documento;
    qint64 fornecedor = 0;  // payable: the supplier's code
    QString contrato;       // receivable: the member's contract number
    qint64 planoConta = 0;
    qint64 centroCusto = 0;                // a single centre, when no split
    std::vector<RateioCentroCusto> rateio;  // the split; its total is the value
    QDate emissao;
    QDate vencimento;  // the first due date
    Money valor;       // each instalment's value
    QString historico;
    int empresa = 0;
    qint64 pessoaGravada = 0;   // the stored person (pes_codigo) of a loaded title
    Lido<TituloDigitado> lido;  // as CarregaParcela read it
};

// The count TT of "NN/TT" (characters 4 and 5); nothing when they are no number.
std::optional<int> QuantidadeParcelas(const QString &parcelas);

struct ParcelaPrevista {
    int numero = 0;
    QDate vencimento;  // the first due date advanced by numero - 1 months (the month's last day when shorter)
    QString rotulo;
};
std::vector<ParcelaPrevista> CronogramaParcelas(const QDate &primeiroVencimento, int quantidade);

// The member code of a contract (active members only); 0 when none.
qint64 AssociadoDoContrato(TDm &dm, const QString &contrato);

// Include: one new code for all instalments, each with its shares, in one
// transaction. Refused: no instalment count (or below 1), a supplier or
// contract that resolves to nobody, a value of zero or less, a split whose
// lines are not all positive, no cost centre. Fills t.codigo.
Desfecho IncluiTitulo(TDm &dm, TituloDigitado &t);
// Alter one instalment (t.codigo, t.parcela) and rewrite its shares; refused
// once the instalment has any settlement. Its value, due date, client and
// document are refused when they change on a series' instalment (funeral,
// loan, renegotiation: its own screen is named) or on one something holds
// (members/tituloretido.h), asked with the row held; a slip only printed
// takes a new value, and the outcome says to print it again.
Desfecho AlteraParcela(TDm &dm, const TituloDigitado &t);
inline const QString ParcelaRetidaNoEditor =
    QStringLiteral("O valor, o vencimento, o cliente e o documento dessa parcela não podem ser alterados");
inline const QString BoletoPrendeVencimento =
    QStringLiteral("O vencimento, o cliente e o documento dessa parcela não podem ser alterados");
inline const QString BoletoDeixaOValor = QStringLiteral(" O valor pode: o boleto é impresso de novo.");
inline const QString BoletoAReimprimir = QStringLiteral(
    "Parcela alterada. O boleto dela (nosso número %1) foi impresso com o valor anterior: imprima-o de novo.");
// The instalment as the editor shows it; nothing when it does not exist.
// Its shares are in rateio (one entry also when there is a single centre).
std::optional<TituloDigitado> CarregaParcela(TDm &dm, qint64 codigo, int parcela);

inline const QString TituloJaBaixadoAlterar =
    QStringLiteral("Não é possível alterar um conta já baixada, para excluir estorne os lançamentos");
inline const QString TituloJaBaixadoExcluir =
    QStringLiteral("Não é possível excluir um conta já baixada, para excluir estorne os lançamentos.");
inline const QString SoExcluiContasPagar = QStringLiteral("Só é possível excluir contas cadastradas pelo contas a pagar.");

// Before the editor opens on an instalment for alteration: refused when it
// has been paid in any part (pending differs from value) or is gone; done,
// with the notice in an alert box, when its value, due date, client or
// document cannot change (AlteraParcela): the rest still can.
Desfecho PodeAlterarParcela(TDm &dm, qint64 codigo, int parcela);
// Delete one payable instalment with its shares and a logsql row under the
// screen's caption, in one transaction; refused for a receivable or once it
// has any settlement.
Desfecho ExcluiParcela(TDm &dm, qint64 codigo, int parcela, const QString &tela);

// The batch: the same payable for many suppliers, a title each.
struct LinhaLote {
    qint64 fornecedor = 0;
    QString nome;
    Money valor;
    QString historico;  // "Histórico", "Documento" and the name as they stood when the line was added
    qint64 centroCusto = 0;
};
struct LoteContasPagar {
    QString parcelas = QStringLiteral("01/01");
    QString documento;
    qint64 planoConta = 0;
    QDate emissao;
    QDate vencimento;
    int empresa = 0;
    std::vector<LinhaLote> linhas;
};
QString HistoricoLinhaLote(const QString &historico, const QString &documento, const QString &nome);
Money TotalLote(const std::vector<LinhaLote> &linhas);
// Every line's title or none: one transaction. Returns the codes created.
Desfecho IncluiLote(TDm &dm, const LoteContasPagar &lote, std::vector<qint64> *codigos = nullptr);
inline const QString LoteSemFornecedores =
    QStringLiteral("[ Não é possível cadastrar um contas a pagar em lote sem fornecedores vinculados ]");

}  // namespace velkor
