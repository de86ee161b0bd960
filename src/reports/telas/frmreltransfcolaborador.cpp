/*
 * Lists transfers by account, desk date, reconciliation date, nature and staff member, as a
 * printed report or a spreadsheet. Both outputs take their filter from Filtro() and report an
 * empty result through SemRegistros(), so they select the same rows for the same fields. The
 * constructor must have created every combo and date field before either one runs.
 */
#include "reports/telas/frmreltransfcolaborador.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/consultas.h"
#include "reports/filtrosrelatorio.h"
#include "reports/telas/filtrostela.h"
#include "reports/transferenciascolaborador.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velkor {

TFrmRelTransfColaborador::TFrmRelTransfColaborador(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelTransfColaborador"));
    setWindowTitle(QStringLiteral("Transferência por colaborador"));
    cbCCorrente = new TZNCombo(corpo);
    cbCCorrente->setObjectName(QStringLiteral("cbCCorrente"));
    CarregaContas(cbCCorrente, QStringLiteral("T"), QStringLiteral("N"), 1, false);
    // Selects the first account, or -1, no selection, when the list came back empty.
    cbCCorrente->setCurrentIndex(cbCCorrente->count() > 0 ? 0 : -1);
    LinhaFiltro(this, QStringLiteral("Conta :"), cbCCorrente);
    // Desk dates and reconciliation dates are separate ranges, each kept in its own pair of
    // members.
    std::tie(edDtCxInicial, edDtCxFinal) = AdicionaPeriodo(QStringLiteral("Dt.Caixa :"), QStringLiteral("edDtCxInicial"),
                                                           QStringLiteral("edDtCxFinal"), QStringLiteral("Até"), false);
    std::tie(edDtConcInicial, edDtConcFinal) =
        AdicionaPeriodo(QStringLiteral("Conciliação"), QStringLiteral("edDtConcInicial"),
                        QStringLiteral("edDtConcFinal"), QStringLiteral("Até"), false);
    cbNatureza = CriaCombo(corpo, QStringLiteral("cbNatureza"), TextosNaturezaTransferencia());
    cbNatureza->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Natureza :"), cbNatureza);
    cbColaborador = new TZNCombo(corpo);
    cbColaborador->setObjectName(QStringLiteral("cbColaborador"));
    CarregaOperadoresCaixaTodos(cbColaborador, FiltroEmpresas(QStringLiteral("emp_codigo"), QString()));
    cbColaborador->setCurrentIndex(cbColaborador->count() > 0 ? 0 : -1);
    LinhaFiltro(this, QStringLiteral("Colab :"), cbColaborador);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
    // The filter is built anew at each export, so it reflects the fields at that moment. When
    // nothing is found the user has already been told by SemRegistros, and nullopt says there is
    // no table.
    AdicionaExcel(
        [this]() -> std::optional<TabelaExportacao> {
            const Linhas l = TransferenciasColaborador(Dm(), Filtro());
            if (l.vazio()) {
                SemRegistros();
                return std::nullopt;
            }
            return PlanilhaTransferencias(l);
        },
        QStringLiteral("Transferencias por colaborador"));
    Button1->setToolTip(QStringLiteral("Exportar para excel."));
}

// Translates the screen into query values. The combos show texts, while their Vetor holds the
// matching codes at the same positions: with the third item selected, index 2 picks the third
// code. Vetor and the items must therefore stay in step.
FiltroTransferencias TFrmRelTransfColaborador::Filtro() const
{
    FiltroTransferencias f;
    f.conta = cbCCorrente->Vetor.value(cbCCorrente->currentIndex()).toInt();
    f.caixaInicial = edDtCxInicial->data();
    f.caixaFinal = edDtCxFinal->data();
    f.conciliacaoInicial = edDtConcInicial->data();
    f.conciliacaoFinal = edDtConcFinal->data();
    // With nothing selected currentIndex() is -1; max turns it into 0, the first nature, so the
    // cast never gets a negative value.
    f.natureza = static_cast<NaturezaTransferencia>(std::max(0, cbNatureza->currentIndex()));
    f.colaborador = cbColaborador->Vetor.value(cbColaborador->currentIndex()).toInt();
    return f;
}

// Also returns the focus to the account, the first filter, so the user can change the search.
void TFrmRelTransfColaborador::SemRegistros()
{
    Mensagem(QStringLiteral("Não foram encontrados registros com esse filtro."), MsgInformacao);
    cbCCorrente->setFocus();
}

void TFrmRelTransfColaborador::GeraRelatorio()
{
    const Linhas l = TransferenciasColaborador(Dm(), Filtro());
    if (l.vazio()) {
        SemRegistros();
        return;
    }
    const auto periodo = [](const TData *a, const TData *b) { return a->text() + QStringLiteral(" até ") + b->text(); };
    // Each pair is a caption and its value. The values come from the visible texts, not from the
    // codes sent to the query.
    const auto r = RelatorioTransferencias(l, {{QStringLiteral("Conta :"), cbCCorrente->currentText()},
                                               {QStringLiteral("Dt.Caixa :"), periodo(edDtCxInicial, edDtCxFinal)},
                                               {QStringLiteral("Dt.Conciliação :"),
                                                periodo(edDtConcInicial, edDtConcFinal)},
                                               {QStringLiteral("Natureza :"), cbNatureza->currentText()},
                                               {QStringLiteral("Colaborador :"), cbColaborador->currentText()}});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
