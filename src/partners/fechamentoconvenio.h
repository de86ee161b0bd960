#pragma once
// The monthly bill of a partner agreement: the receivable titles of the
// agreement's members due in a reference month "mm/yyyy", some dropped from
// the bill, some added by hand, totalled per nature with the agreement's
// discount on the monthly fees only. A stored closing links every title in
// the bill to itself (recpag.fcv_codigo); it stays open (changed, deleted)
// until it is closed, and a closed one can only be re-opened or printed.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "partners/itensfaturaconvenio.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {

class TDm;

// The first and last day of a reference month.
struct PeriodoReferencia {
    QDate inicial;
    QDate final;
};

// "02/2024" -> 01/02/2024..29/02/2024; anything but a month 01-12 and a
// four-digit year gives nothing.
std::optional<PeriodoReferencia> PeriodoDaReferencia(const QString &referencia);
// The same as the screen's refusal, naming the "Ref" field.
Desfecho ConfereReferencia(const QString &referencia);

// A row of the bill: 1 in it, 0 dropped from it, 3 added by the title
// picker and not stored yet (it counts as in the bill).
namespace situacao_fechamento {
constexpr int Retirada = 0;
constexpr int NaFatura = 1;
constexpr int Incluida = 3;
}  // namespace situacao_fechamento

struct LinhaFechamento {
    int contrato = 0;
    qint64 membro = 0;
    QString associado;
    QString titular;
    int natureza = 0;
    bool funeral = false;  // of a funeral's series (titulofuneral.h), whatever its nature
    QDate vencimento;
    Money valor;
    qint64 serie = 0;
    int parcela = 0;
    int situacao = situacao_fechamento::NaFatura;
    bool excluidoAgora = false;  // dropped during this visit of the screen

    bool naFatura() const { return situacao != situacao_fechamento::Retirada; }
};

// "Natureza" of a row: "FUNERAL" for a funeral's instalment, otherwise the
// label of its nature (none for a receivable typed by hand).
QString NaturezaDaLinha(const LinhaFechamento &l);

struct TotaisConvenio {
    Money mensalidades;       // nature 1
    Money outros;             // every other nature
    SomasItensFatura itens;  // by the items of the bill's summary
    Money percDesconto;
    Money desconto;  // on the monthly fees only
    Money subtotal;  // monthly fees + others
    Money total;     // subtotal - discount
};

TotaisConvenio CalculaTotaisConvenio(const QList<LinhaFechamento> &linhas, Money percDesconto);

// A closing as the screen holds it: the stored one of the agreement and
// month (codigo > 0) or a new one.
struct FechamentoConvenio {
    qint64 codigo = 0;
    qint64 convenio = 0;
    QString referencia;
    QString nfs;
    QString nossoNumero;
    qint64 conta = 0;
    QString obs;
    Money percDesconto;
    bool fechado = false;
    QList<int> naturezas;  // the agreement's natures; empty: all
    QList<LinhaFechamento> linhas;  // ordered by contract
    // The stored closing as "Carregar" read it (invoice, slip number, slip
    // account, notes and every row with its state): a save finding it
    // otherwise refuses, so no workstation undoes another's.
    QString estadoCarregado;

    TotaisConvenio totais() const { return CalculaTotaisConvenio(linhas, percDesconto); }
};

// cvo_recebiveis ("1,20") as its nature codes; blank: none (every nature);
// "FUNERAL" (7) bills the instalments of funerals, not every title of that
// nature;
// anything but codes and commas: nothing at all, never every nature.
std::optional<QList<int>> NaturezasRecebiveis(const QString &recebiveis);

// The code of the stored closing of the agreement and month, 0 when none.
qint64 BuscaFechamentoConvenio(TDm &dm, qint64 convenio, const QString &referencia);

// "Carregar": the stored closing of the agreement and month, or the month's
// titles of the agreement's members, paid and open alike, for a new one.
// Refused for a bad reference, an unknown agreement, an agreement whose
// nature list cannot be read or a month without titles.
Desfecho CarregaFechamentoConvenio(TDm &dm, qint64 convenio, const QString &referencia, FechamentoConvenio &f);

// The picker's list: the member's titles still owing, of the agreement's
// natures, but none another closing than `fechamento` holds.
QList<LinhaFechamento> TitulosAbertosMembro(TDm &dm, qint64 membro, const QList<int> &naturezas,
                                            qint64 fechamento = 0);
// A picked title joins the grid in state 3, unless it is there already.
Desfecho IncluiTituloFechamento(QList<LinhaFechamento> &linhas, LinhaFechamento titulo);

// The Delete/Insert keys on a row: the question to ask, then the change on yes
// (1 -> 0 dropped now, 0 -> 1, a row in state 3 leaves the grid).
QString PerguntaAlternaLinha(const LinhaFechamento &linha);
void AlternaLinha(QList<LinhaFechamento> &linhas, int indice);

// Whether leaving loses anything: a new closing not stored yet, or a stored
// open one whose rows or bill references differ from what was loaded. A
// closed closing has nothing to lose.
bool FechamentoPorGravar(const FechamentoConvenio &carregado, const FechamentoConvenio &atual);

// Stores a new closing (its code comes back in f.codigo); refused when the
// month already has one or a title is in another closing.
Desfecho GravaFechamentoConvenio(TDm &dm, FechamentoConvenio &f);
// Stores the changes of a stored open closing; with `fechador` it is also
// closed by that user, in the same transaction. Refused when its rows were
// changed by another workstation since it was loaded (its header or its
// rows); the header's totals are those of the rows stored once the save is
// done. The account it has stays valid once it no longer issues slips; one
// picked anew must issue them.
Desfecho AlteraFechamentoConvenio(TDm &dm, const FechamentoConvenio &f, const QString &fechador = {});
// Closes (user text) or re-opens (empty text) a stored closing, with its
// audit row.
Desfecho FechaConvenio(TDm &dm, qint64 fechamento, const QString &usuario);
// Deletes a stored open closing and unlinks its titles, with its audit row.
Desfecho ExcluiFechamentoConvenio(TDm &dm, const FechamentoConvenio &f);

// The stored closing's account that no longer issues slips, in "Conta ":
// "%1" its description, "%2" its code.
inline const QString ContaGravadaSemBoleto = QStringLiteral("%1 (conta %2, não emite mais boletos)");
inline const QString SemTitulosConvenio = QStringLiteral("Não foram encontrados títulos para esse convênio.");
inline const QString FechamentoSemParcelas =
    QStringLiteral("Para gravar o fechamento é necessário ter parcelas na listagem, por favor verifique.");
inline const QString ParcelaJaIncluida = QStringLiteral("Essa parcela já está incluída no convênio.");
inline const QString ParcelaIncluida = QStringLiteral("Parcela incluída com sucesso.");
inline const QString PerguntaExcluirLancamento = QStringLiteral("Deseja realmente excluir o lançamento ?");
inline const QString PerguntaReativarLancamento = QStringLiteral("Deseja reativar o lançamento ?");
inline const QString ConvenioSalvo = QStringLiteral("Convênio salvo com sucesso.");
inline const QString ConvenioAlterado = QStringLiteral("Convênio alterado com sucesso.");
inline const QString ConvenioFechado = QStringLiteral("Convênio fechado com sucesso.");
inline const QString ConvenioReaberto = QStringLiteral("Convênio reaberto com sucesso.");
inline const QString ConvenioExcluido = QStringLiteral("Convênio excluído com sucesso.");
inline const QString ErroFecharConvenio = QStringLiteral(
    "Erro ao fechar convênio, tente novamente caso o erro persista entre em contato com nosso suporte.");
// "Carregar" stays disabled on a loaded closing: "Limpar" frees it.
inline const QString FechamentoAlteradoOutraEstacao = QStringLiteral(
    "Esse fechamento de convênio foi alterado por outra estação depois que esta tela o carregou: nada foi gravado. "
    "Clique em \"Limpar\" e carregue o convênio novamente.");
inline const QString SoExcluiPendente = QStringLiteral("Só é possível excluir um convênio pendente.");

}  // namespace velkor
