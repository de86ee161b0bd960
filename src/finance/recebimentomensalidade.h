#pragma once
// The monthly-fee receipt without its window: finding the member (contract
// or booklet barcode), listing his instalments open or paid, the totals that
// allow "Receber", the movement description, the settlement handed to the
// writer, and the authentication line for the receipt printer.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "finance/liquidacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace velkor {
class TDm;
}

namespace velkor::financeiro {

struct MembroRecebimento {
    qint64 codigo = 0;
    QString nome;
    int cobrador = 0;
    QString contrato;
};

// The member of a contract (not deleted); nothing when none.
std::optional<MembroRecebimento> MembroDoContrato(TDm &dm, const QString &contrato);
// A member (not deleted) with a receivable title of a bank-slip number, and
// the slip account of those titles. Each slip account numbers from its own
// generator, so one number may name titles of several members or accounts:
// all of them are given (by contract, then account), for the cashier to
// choose; none when no title has the number.
struct DonoNossoNumero : MembroRecebimento {
    qint64 conta = 0;  // cta_codigo of the titles, 0 when they name none
    QString descricaoConta;
};
std::vector<DonoNossoNumero> DonosDoNossoNumero(TDm &dm, const QString &nossoNumero);
// A choice as the cashier sees it: contract, name and account.
QString TextoDonoNossoNumero(const DonoNossoNumero &d);
inline const QString NossoNumeroDeVarios =
    QStringLiteral("Esse nosso número pertence a títulos de mais de um associado ou conta. Escolha o título a receber "
                   "(ou digite o contrato do associado):");
// A slip read from what is printed on it, in "NN": the bar code (44 digits,
// scanned) or the digitable line (47, typed or pasted), which no slip number
// is as long as. Its number and the accounts that printed it (two accounts
// of the same bank data print the same code: the cashier chooses among their
// titles); or why it was not found.
struct BoletoLido {
    QString nossoNumero;
    QList<qint64> contas;
    QString recusa;
    // The slip was printed before its title changed (a plan's re-pricing, a
    // new due date): found by the number its code carries, with the value
    // and due date it was printed for (none when the code carries none).
    bool impressoAntes = false;
    Money valorImpresso;
    QDate vencimentoImpresso;
};
bool PareceCodigoDeBoleto(const QString &texto);
// The slip module reads the codes (it knows how each bank builds them); it
// registers its reader at start-up. Without one, a code names no title.
using LeituraCodigoBoleto = std::function<BoletoLido(TDm &dm, const QString &digitos)>;
void DefineLeituraCodigoBoleto(LeituraCodigoBoleto leitura);
// What "NN" holds, as the search takes it: a slip number as typed, or the
// number and accounts of the slip a code is of.
BoletoLido LeNossoNumero(TDm &dm, const QString &texto);
// The members a slip number names, of the accounts a code read names (all
// of them for a number typed).
std::vector<DonoNossoNumero> DonosDoBoletoLido(TDm &dm, const BoletoLido &lido);
// The slip's own titles whoever the screen shows: of the member shown
// (`membro`, 0 none) when the number names titles of his, then his alone;
// otherwise every member's the number names (`deOutro` when one was shown:
// the slip is another member's, and the screen tells so).
struct DonosNaTela {
    std::vector<DonoNossoNumero> donos;
    bool deOutro = false;
};
DonosNaTela DonosDoBoletoNaTela(TDm &dm, const BoletoLido &lido, qint64 membro);
inline const QString NossoNumeroDeOutroAssociado =
    QStringLiteral("O nosso número %1 não é de %2: é de outro associado. A tela passa a mostrar o título de quem ele "
                   "é.");
inline const QString CodigoBoletoNaoEncontrado =
    QStringLiteral("Nenhum boleto emitido por este sistema tem esse código de barras (ou linha digitável).");
inline const QString CodigoBoletoNaoConfere =
    QStringLiteral("Esse código de barras (ou linha digitável) tem um dígito que não confere: leia o código de novo "
                   "ou confira o que foi digitado.");
inline const QString CodigoBoletoDeVariosNumeros =
    QStringLiteral("Esse código de barras (ou linha digitável) é de títulos com nossos números diferentes: digite o "
                   "nosso número ou o contrato do associado.");

// The contract of a booklet page's barcode; empty when none.
QString ContratoDoCodigoBarras(TDm &dm, const QString &barras);
// A field text longer than 12 characters is a booklet barcode.
bool EhCodigoBarrasCarne(const QString &texto);

struct ParcelaListada {
    QString nome;
    QString letra;  // the nature's letter
    int parcela = 0;
    QDate vencimento;
    Money valor;
    Money vlrPago;
    Money pendente;
    qint64 codigo = 0;
    QDate dtBaixa;
    QString contrato;
    qint64 remocao = 0;
    Money desconto;          // only what the settlement-values dialog set
    bool marcada = false;
    // "Ref." column: the removal's number on removal titles.
    QString referencia() const;
};

struct FiltroParcelas {
    qint64 membro = 0;
    bool pagas = false;     // "PAGAS": the last 12 paid; else "A VENCER"
    QString barras;         // a booklet page
    QString nossoNumero;    // a bank slip
    qint64 contaBoleto = 0; // with the slip: its account, when the cashier chose one
    qint64 serie = 0;       // single-title mode: that series' instalment 1
    QString contrato;       // as typed, kept on each row
    QString nome;
};
std::vector<ParcelaListada> BuscaParcelas(TDm &dm, const FiltroParcelas &f);
// For a search by slip number that lists nothing to receive: the slip is
// paid (its titles of the member, of its account, are settled), said with
// its due date and the day it was settled; empty otherwise.
QString BoletoJaPago(TDm &dm, const FiltroParcelas &f);
inline const QString BoletoPago =
    QStringLiteral("O boleto de nosso número %1 já foi pago: a parcela de vencimento %2 foi baixada em %3.");
// What the cashier is told of a slip found by its number whose title changed
// since it was printed (the listed titles, `parcelas`, as they are now);
// empty when it did not change.
QString AvisoBoletoAlterado(const BoletoLido &lido, const std::vector<ParcelaListada> &parcelas);
inline const QString BoletoAlterado =
    QStringLiteral("O título deste boleto mudou depois que ele foi impresso: %1. A lista mostra o título como ele "
                   "está agora; receba por ela, não pelo boleto.");

// "Receber" is allowed when both totals are above 0, equal to the cent, in "A VENCER".
bool PodeReceber(const Money &selecionado, const Money &recebido, bool aVencer);

// The movements' description: contract " REF. " due dates and the name.
QString HistoricoRecebimento(const QString &contrato, const std::vector<QDate> &vencimentos, const QString &nome);

// The settlement of the marked instalments with the means entered, into the
// logged user's desk and account with his commission.
Liquidacao MontaRecebimento(const std::vector<ParcelaListada> &parcelas, const std::vector<MeioLiquidacao> &meios,
                            const QString &historico);
inline const QString ErroReceberParcelas =
    QStringLiteral("Não foi possível realizar a baixa da(s) parcela(s) selecionada(s), tente novamente.");
inline const QString MensalidadesRecebidas = QStringLiteral("Mensalidade(s) recebida(s) com sucesso");

// The automatic booklet of the member a receipt recorded (Liquidacao::carne),
// after its commit, in a transaction of its own that takes him off the
// pending booklets; a failure or a refusal (something the booklet needs is
// missing: the text names him and why) leaves him there for the next run.
Desfecho GeraCarneDoRecebimento(TDm &dm, qint64 membro);

// The settlement code of a paid instalment (for the receipt's reprint); 0 when none.
qint64 BaixaDaParcela(TDm &dm, qint64 codigo, int parcela);

// The authentication line: date, time, title, value and user, with no separators.
QString LinhaAutenticacao(const QDateTime &quando, qint64 titulo, const Money &valor, int usuario);
// Where the line goes: the receipt printer's device, opened as a text file.
// Tests point it at a file of their own. True when written.
using SaidaAutenticacao = std::function<bool(const QString &linha)>;
SaidaAutenticacao SaidaParaDispositivo(const QString &dispositivo);

}  // namespace velkor::financeiro
