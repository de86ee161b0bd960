#pragma once
// Renegotiation: some or all of a member's open receivable titles, less a
// discount, become a new series of instalments (nature 8, origin 10). The old
// titles are kept as type 3 pointing at the new series (rpg_agrupamento),
// which takes them out of every list of open titles.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

struct TituloAberto {
    QString documento;
    QString rotulo;
    QDate vencimento;
    Money valor, pago, pendente;
    int diasAtraso = 0;  // 0 for a title not yet due
    qint64 serie = 0;
    int parcela = 0;
    int origem = 0;
    QString nossoNumero;
    // Why it cannot be renegotiated (an agreement closing bills it); empty when it can.
    QString recusa;
};

struct PosicaoTitulos {
    QList<TituloAberto> titulos;
    int pagos = 0;
    int atrasados = 0;
    int mediaDias = 0;  // days overdue summed over the open titles, divided by their count
    Money pendente;
};
// Every open receivable title of the member (any nature), by due date and
// instalment; one an agreement closing bills (open or closed) carries the
// refusal its marking gets, naming the closing: the company pays it.
PosicaoTitulos BuscaTitulosRenegociacao(TDm &dm, qint64 membro, const QDate &hoje);
inline const QString RenegociacaoRecusada = QStringLiteral("Essa parcela não pode ser renegociada");

struct ParcelaPrevia {
    QString parcela;  // "01/03"
    Money valor;
    QDate vencimento;
};
inline constexpr int MaximoParcelasRenegociacao = 99;
// n equal instalments of the total in cents, the last one taking the
// rounding (100,00 / 3: 33,33 33,33 33,34), due monthly from the first date.
QList<ParcelaPrevia> MontaPrevia(const Money &total, int parcelas, const QDate &primeiro);
inline const QString PreviaDiferente =
    QStringLiteral("O Valor parcelado está diferente do total selecionado, por favor verifique.");
// The preview, as the user may have edited it, adds up to the total.
bool PreviaFecha(const QList<ParcelaPrevia> &previa, const Money &total);

struct TituloMarcado {
    qint64 serie = 0;
    int parcela = 0;
};
struct PedidoRenegociacao {
    qint64 membro = 0;
    QList<TituloMarcado> titulos;
    Money totalSelecionado;  // their pending amounts when the preview was made
    // Nothing: the typed text is no amount, or has more than two decimals
    // (never rounded); a blank field is no discount.
    std::optional<Money> desconto = Money();
    int parcelas = 0;
    QDate primeiro;
    QList<ParcelaPrevia> previa;
};
inline const QString DescontoInvalido = QStringLiteral(
    "O valor do desconto não é válido. Digite somente números, com a vírgula antes das casas decimais e no máximo "
    "duas casas decimais (ele não é arredondado).");
// The checks before the preview is built: a date, 1 to 99 instalments,
// titles marked, a readable discount from zero up to below the selected total.
Desfecho ConfereNegociacao(const PedidoRenegociacao &p);
// One transaction: the marked titles absorbed (each held, then still open,
// not absorbed and billed by no agreement closing, with the pending total of
// the preview), the preview's instalments with their barcodes and
// cost-centre rows, the member event. A closing or a receipt of the same
// moment on a marked title makes it run again and see it.
// `serie` receives the new series code.
Desfecho GravaRenegociacao(TDm &dm, const PedidoRenegociacao &p, const QString &tela, qint64 *serie = nullptr);
inline const QString ErroRenegociacao = QStringLiteral("Erro ao concluir negociação.");

// The titles a renegotiation series absorbed.
struct TituloOrigem {
    qint64 serie = 0;
    int origem = 0;
    QDate emissao, vencimento;
    QString documento, historico;
    Money valor;
};
QList<TituloOrigem> TitulosOrigemRenegociacao(TDm &dm, qint64 serie);

}  // namespace velkor
