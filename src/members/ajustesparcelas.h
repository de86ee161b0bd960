#pragma once
// Changes to a member's open titles after they were generated: the waiver
// (a settlement whose discount equals the value), one instalment's new value,
// a new day of the month for every open title, a new collection date up to a
// final date, and the re-pricing of a plan's open monthly fees. Each runs in
// one transaction and leaves its member event (the re-pricing an audit row);
// a member's or title's row that a save of the same moment holds (its
// editor's) makes it run again once that save ended, reading anew.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/base/progresso.h"
#include "core/database/rotinasbanco.h"
#include "members/tituloretido.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

// An unpaid receivable title as the waiver lists it.
struct TituloAbono {
    qint64 serie = 0;
    int parcela = 0;
    Money valor;
    QDate vencimento;
    int natureza = 0;
    bool funeral = false;  // of a funeral's series, whose nature is that of a receivable typed by hand
};
// "MENSALIDADE", "REMOCAO", "TAXA DE ADESÃO", "FUNERAL", "RENEGOCIAÇÃO", "EMPRÉSTIMO" or "".
QString DescricaoNaturezaAbono(int natureza);
// The title's kind as the waiver lists it: its nature's, "FUNERAL" for a funeral's instalment.
QString DescricaoTituloAbono(const TituloAbono &t);
// Every receivable title of the member with nothing paid, not absorbed, by due date, value, instalment.
QList<TituloAbono> TitulosParaAbono(TDm &dm, qint64 membro);
// One settlement code for all the marked titles, each settled by its whole
// value as discount and moved to the waiver's chart account. A title paid or
// waived meanwhile refuses the whole waiver.
Desfecho AbonaParcelas(TDm &dm, qint64 membro, const QList<TituloAbono> &marcados, const QString &tela);

// One open instalment's value and its cost-centre share. The title is
// checked as the change writes it, not as the list showed it: one something
// else holds now (another desk may have received on it meanwhile; a slip
// sent to the bank, an agreement closing) is refused, naming what holds it.
// A slip issued and not yet sent is no bar: the new value goes to the bank
// with the remittance, and the user is told to print the slip again.
Desfecho TrocaValorParcela(TDm &dm, qint64 membro, qint64 serie, int parcela, const Money &atual,
                           const std::optional<Money> &novo, const QString &tela);
inline const QString ValorParcelaNaoAlterado = QStringLiteral("O valor da parcela não foi alterado");
// An instalment of a funeral's, a loan's or a renegotiation's series is not
// changed alone: the series sums to its service (the funeral's total, the
// loan's value, what the renegotiation absorbed less its discount). Refused
// naming the service and where its value is changed; done for any other
// instalment, or one that is gone. TrocaValorParcela asks it in its own
// transaction; the member record asks it before opening the dialog.
Desfecho ConfereParcelaDeServico(TDm &dm, qint64 serie, int parcela);
// The same for the receivables editor ("Contas a receber"), which would
// change its value, due date, client or document.
Desfecho ConfereParcelaDeServicoNoEditor(TDm &dm, qint64 serie, int parcela);
// The same for the member record's delete of one instalment: a series loses
// no instalment alone (the funeral would no longer add up and refuse every
// later save); its own screen remakes or deletes it.
Desfecho ConfereParcelaDeServicoNaExclusao(TDm &dm, qint64 serie, int parcela);

// The boxes of the due-day change: monthly fees (with the adhesion fee and the
// renegotiation instalments), removals, funeral instalments (those of a
// funeral's series: a receivable typed by hand is none of the three).
struct NaturezasTroca {
    bool mensalidades = true;
    bool remocoes = true;
    bool funeral = true;
    bool alguma() const { return mensalidades || remocoes || funeral; }
};
// " and (...)" on the titles (r) of the boxes ticked, with its values.
FiltroSql FiltroNaturezasTroca(const NaturezasTroca &n);
// The date on the new day in the same month: February takes 28 for any day
// above 28 (also in leap years); a day another month lacks becomes its last day.
QDate DataNoDia(const QDate &data, int dia);
// Every open receivable title of the chosen natures moves to the new day
// (due and collection date). With the monthly fees among them, so does the
// member's next due date as stored when the change runs, and the new day is
// his billing day from now on (pes_diacobranca), which every later booklet
// bills on; removals or funeral instalments alone leave his day as it is,
// and the event ("TROCADO DIA DAS PARCELAS") and the message say so.
// The titles whose slip or closing keeps their due date, after the count.
inline const QString ParcelasMantidasNoDia =
    QStringLiteral("Mantidas no vencimento que têm (o boleto ou o fechamento leva essa data):");
Desfecho TrocaDiaCobranca(TDm &dm, qint64 membro, const QString &dia, const NaturezasTroca &naturezas,
                          const QString &tela);

// 29/02 or later in February becomes 28/02.
QDate DataReagendada(const QDate &nova);
// The open receivable titles collected up to `final` get the new collection
// date; due dates stay.
Desfecho ReagendaPeriodo(TDm &dm, qint64 membro, const QDate &final, const QDate &nova, const QString &tela);

struct PlanoReajuste {
    int codigo = 0;
    QString descricao;
};
QList<PlanoReajuste> PlanosReajuste(TDm &dm);
// Refused, naming the plan, when it is gone or its value is empty or zero:
// fees of 0,00 would count as settled with no settlement behind them.
Desfecho ConferePlanoReajuste(TDm &dm, const PlanoReajuste &plano);
// The plan's value on the open monthly fees of its members (from the first
// day of `hoje`'s month when asked), their cost-centre shares too; refused,
// with nothing changed, as ConferePlanoReajuste, the plan read in the transaction.
// Each member's fees are held before the rule is asked (tituloretido.h). A
// fee whose value something binds (money taken on it, a remittance, an
// agreement closing) keeps it: re-priced below what was paid it would close
// with the difference lost, and the bank or the bill carries the old one. A
// fee whose slip was only printed takes the new value, its slip to be
// printed again. The outcome counts both; `resultado` lists every one of
// them (contract, name, instalment and why) for a list that can be read and
// printed (RelatorioReajusteMensalidades, relatoriosassociado.h).
struct MensalidadeNomeada {
    QString contrato, nome;
    TituloRetido titulo;
};
struct ResultadoReajuste {
    QString plano;
    Money valor;
    QList<MensalidadeNomeada> mantidas, reimprimir;
    bool vazio() const { return mantidas.isEmpty() && reimprimir.isEmpty(); }
};
inline const QString MensalidadesMantidasNoReajuste =
    QStringLiteral("O novo valor (%1) não foi aplicado em %2 mensalidade(s), que ficaram com o valor anterior: já "
                   "estão presas a um recebimento, a uma remessa enviada ao banco ou a um fechamento de convênio.");
inline const QString BoletosAReimprimirNoReajuste =
    QStringLiteral("%1 mensalidade(s) com boleto já impresso ficaram com o novo valor: imprima esses boletos de novo.");
inline const QString ListaDoReajuste =
    QStringLiteral("A lista dessas mensalidades é aberta a seguir, para conferir e imprimir.");
Desfecho ReajustaMensalidades(TDm &dm, const PlanoReajuste &plano, bool aPartirDoMesAtual, const QDate &hoje,
                              const Progresso &progresso, const QString &tela, ResultadoReajuste *resultado = nullptr);

}  // namespace velkor
