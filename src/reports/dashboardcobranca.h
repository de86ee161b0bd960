#pragma once
// "Dashboard Cobrança": how the collection goals are met, for the companies
// (global page, with the rankings of the collectors) or for one collector in
// one year. The loaders read the series of every chart (label, value, colour)
// and the summary cards; the page is described as rows of charts the screen
// draws. Nothing here writes.

#include "core/base/money.h"
#include "core/database/colunas.h"
#include "core/database/rotinasbanco.h"

#include <QDate>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

namespace velkor {

class TDm;
struct AcessoBanco;

// One bar, point or slice. Amounts, counts and percentages alike carry two
// decimals; the colour is "red,green,blue".
struct LinhaSerie {
    QString label;
    Money valor;
    QString rgb;
};
using Serie = QList<LinhaSerie>;

// The twelve colours of the dashboard.
const QStringList &CoresDashboard();

// The years whose goals the pages read (the collaborators' goal groups), the
// latest first.
QStringList AnosMetasDashboard(TDm &dm);

// Filled by month: twelve rows "MM/YYYY" of the year, January to December.
struct PagamentosMes {
    Serie pgMes, pgAtraso, pgAdiantado, pgPendente;
};
struct EvolucaoPastas {
    Serie existentes, cadastradas, canceladas;
};

// The receivable titles of members with a collector, by month of the year:
// "Pago mês" (paid in the month they were due, nothing left open, no
// discount), "Pago em atraso" and "Pago adiantado" (paid in the month, due in
// an earlier or a later one) and "Pendente" (due in the month, open amount).
// What was paid counts settlement by settlement, each in its own month, also
// on a title a renegotiation absorbed afterwards (which has nothing left
// open). The condition narrows the members, their collector (`colaborador`)
// or the titles.
PagamentosMes CarregaPagamentosMes(TDm &dm, int ano, const FiltroSql &extra = {});
// Member folders by month: existing before the month, registered and
// cancelled in it, by each member's present exclusion flag.
EvolucaoPastas CarregaEvolucaoPastas(TDm &dm, int ano, const FiltroSql &extra = {});
// The five statuses of the members not excluded, "n - Ativo" and so on.
Serie CarregaSituacaoAssociados(TDm &dm, const FiltroSql &extra = {});
// Both from one read of the members.
struct PastasESituacao {
    EvolucaoPastas pastas;
    Serie situacao;
};
PastasESituacao CarregaPastasESituacao(TDm &dm, int ano, const FiltroSql &extra = {});

// What one page covers. `empresas`: the checked company codes ("1,2"; empty
// for all); `cobrador` the collector of the individual page.
struct FiltroDashboard {
    int ano = 0;
    QString empresas;
    int ranking = 5;
    int cobrador = 0;
    QDate hoje = QDate::currentDate();
};

struct DadosDashboard {
    Serie meta, realizado, realizadoMeta;
    PagamentosMes pagamentos;
    EvolucaoPastas pastas;
    Serie situacao;
    Serie melhores, piores;   // global page
    Serie associadosCidade;   // collector page
    Money metaAno, recebidoAno;
    Money percentual;         // of the goal realised, truncated to two decimals
    int mediaIdade = 0;
    int contratos = 0;        // collector page: members counted by city
};

// Reports each loader done (of `total`); returns false to stop the work,
// which then throws CargaInterrompida.
using ProgressoCarga = std::function<bool(int feito, int total)>;
struct CargaInterrompida {};

// Every figure of a page is of one moment: what the desks commit while it is
// read reaches none of them.
DadosDashboard CarregaDashboardGlobal(TDm &dm, const FiltroDashboard &f, const ProgressoCarga &progresso = {});
// The same read by a few connections at once (one per processor on the local
// file, half of them on a server, at least two), each on a thread of its
// own, the longest reads first: the year's receipts, the payments in `partes`
// by member code (0: twice the connections), beside the other loaders. The
// connections begin their snapshots at one moment (no transaction of any
// connection ends while they begin), holding nothing against anyone's
// writes; such a moment is waited for up to `esperaEscritas`, and without
// one the page is read on one connection (CarregaDashboardGlobal).
DadosDashboard CarregaDashboardGlobalParalelo(const AcessoBanco &acesso, const FiltroDashboard &f,
                                              const ProgressoCarga &progresso = {}, int partes = 0,
                                              std::chrono::milliseconds esperaEscritas = std::chrono::seconds(2));
// The statements the global page runs, in its order (to measure them alone).
QList<ComandoSql> ComandosDashboardGlobal(const FiltroDashboard &f);
// The tables those statements read (what a workstation of an earlier
// version of the program held against writes while its page's connections
// began their reading).
const QStringList &TabelasDashboardGlobal();
// Among them, what the collaborators' desks received by month: every
// settlement of a monthly fee on its own day and desk.
ComandoSql ComandoRecebidoGlobal(const FiltroDashboard &f);
DadosDashboard CarregaDashboardCobrador(TDm &dm, const FiltroDashboard &f, const ProgressoCarga &progresso = {});

// received x 100 / goal, truncated to two decimals; 0 for a goal of 0.
Money PercentualRealizado(Money recebido, Money meta);
// received x 100 / goal - 100, truncated to two decimals; 0 for a goal of 0.
Money Efetividade(Money recebido, Money meta);

// ---- The page: cards, then rows of charts on a twelve-column grid.

struct CartaoDashboard {
    QString titulo, numero;
};

enum class TipoGrafico { Barras, Rosca, BarrasHorizontais };
enum class TipoSerie { Barra, Linha };

struct SerieGrafico {
    QString nome;
    TipoSerie tipo = TipoSerie::Barra;
    QString cor;             // empty: each row's own colour
    bool preenchida = true;  // a line without fill when false
    int espessura = 1;       // of the border or line
    Serie linhas;
};

struct GraficoDashboard {
    QString elemento;
    TipoGrafico tipo = TipoGrafico::Barras;
    int colunas = 12;
    int altura = 0;  // 0: the drawing's own
    QString titulo;
    bool legenda = true;
    QList<SerieGrafico> series;
};

struct PaginaDashboard {
    QList<CartaoDashboard> cartoes;
    QList<QList<GraficoDashboard>> linhas;
};

PaginaDashboard PaginaGlobal(const DadosDashboard &d, const FiltroDashboard &f);
PaginaDashboard PaginaCobrador(const DadosDashboard &d, const FiltroDashboard &f);

}  // namespace velkor
