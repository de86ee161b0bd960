#pragma once
// Base of the report parameter screens: title bar with the report's name,
// Gerar and Sair, Enter moves on, Esc leaves, F4 does nothing. The screen
// frees itself when closed. A descendant overrides GeraRelatorio: it builds
// its relatorio::Relatorio with CabecalhoPadrao on the page header and shows
// it; "Gerar" runs it only once every filter the user typed is one its field
// takes, with the button off meanwhile.
// The common filters and steps are here once: the period (edInicial "até"
// edFinal), the companies and their echo, the member status, the mandatory
// check, the no-rows message, the preview and the "Excel" export.

#include "core/database/pesquisa.h"
#include "core/network/exportacao.h"
#include "core/shell/dialogopadrao.h"

#include <functional>
#include <optional>
#include <utility>

class QGridLayout;
class QLabel;
class QPushButton;

namespace velkor {

namespace relatorio {
class Relatorio;
struct Banda;
}

class TData;

// The "Excel" of every screen: an empty table says there is nothing to
// export; otherwise the spreadsheet goes to the user's documents and is
// opened, and when the desktop has no program for it the user is told where
// it is. A failure is logged for `tela` and shown with its reason.
void ExportaPlanilha(const TabelaExportacao &tabela, const QString &titulo, const QString &tela = {});
inline const QString SemDadosParaExportar = QStringLiteral("Não existem dados para exportar.");
class TZNCombo;

class TFrmRelatorioPadrao : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmRelatorioPadrao(QWidget *owner);

    QWidget *pnTopo;
    QLabel *lbTitulo;
    QPushButton *btGerar;
    QPushButton *btSair;
    // Filters, one row each, in the order they are added.
    QGridLayout *gdFiltros;
    TData *edInicial = nullptr;
    TData *edFinal = nullptr;
    TZNCombo *cbTipo = nullptr;
    QPushButton *Button1 = nullptr;

    // "Período :" edInicial "até" edFinal; mandatory ones take part in ConfereFiltros.
    void AdicionaPeriodo(bool obrigatorio);
    // A period of its own on a new row: `rotulo` first date `ate` second date.
    std::pair<TData *, TData *> AdicionaPeriodo(const QString &rotulo, const QString &nomeInicial,
                                                const QString &nomeFinal, const QString &ate, bool obrigatorio);
    // "Empresa :" with the companies the user may see, none checked.
    TZNCombo *AdicionaEmpresas();
    // The companies as the layouts echo them: the checked codes, or "TODAS"
    // when none is checked (the report then covers all the user's companies).
    static QString TextoEmpresas(const TZNCombo *empresas);
    // "Situação :" cbTipo with the member statuses, "TODOS" chosen.
    TZNCombo *AdicionaSituacao(const QString &rotulo = QStringLiteral("Situação :"));
    SituacaoFiltro Situacao() const;
    // "Excel" (Button1): the rows of the same filters as "Gerar", titled
    // `titulo`, to a spreadsheet (ExportaPlanilha). `linhas` checks the
    // filters and reads the rows (none: it has told the user why; an empty
    // table: nothing to export, which ExportaPlanilha says);
    // the button is off while it runs and an error is shown with its message.
    using LinhasExcel = std::function<std::optional<TabelaExportacao>()>;
    QPushButton *AdicionaExcel(LinhasExcel linhas, const QString &titulo);
    // The period as the layouts echo it: the two dates joined by `juncao`, a
    // blank bound blank, nothing when both are.
    QString TextoPeriodo(const QString &juncao = QStringLiteral(" ATÉ ")) const;
    // False (after listing them) when a mandatory filter is empty, or (after
    // saying it, naming the field) when a filter holds what its own check
    // refuses: an impossible date, month or hour, an amount that is no number.
    bool ConfereFiltros();
    // False after "Não foram encontrados " + what + " com esse filtro." with the focus on `foco`.
    bool TemLinhas(int linhas, const QString &oque, QWidget *foco);
    // The common header on `banda` and the preview, from which the user prints or saves.
    void Visualiza(relatorio::Relatorio &r, relatorio::Banda &banda);
    // The "Excel" button's step (also for tests): the rows to the spreadsheet,
    // once the typed filters pass their checks.
    void Button1Click();
    // The "Gerar" button's step (also for tests): the typed filters checked
    // as leaving them checks them, then GeraRelatorio with Gerar off. A field
    // holding a text it refuses (a date left as "31/11/2026") is named and
    // nothing runs: it is never read as a filter left empty. Every block the
    // report reads is of one moment (LeituraDeUmMomento), as are the rows
    // of the "Excel" button.
    void btGerarClick();

protected:
    // What "Gerar" does on the descendant's screen.
    virtual void GeraRelatorio() {}
    // The common report header with this report's name.
    void CabecalhoPadrao(relatorio::Banda &banda, double largura) const;
    void showEvent(QShowEvent *e) override;

private:
    bool m_mostrado = false;
    LinhasExcel m_linhasExcel;
    QString m_tituloExcel;
};

}  // namespace velkor
