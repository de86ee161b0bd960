/*
 * Shows the receipts of closed desks for a period and a set of companies, on paper or as a
 * spreadsheet. Both outputs call RecebimentosEmpresa with the same three filters, so a change to
 * the filters has to be made in both places. The constructor starts the period at the current day.
 */
#include "reports/telas/frmrelrecempresa.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "reports/telas/avisorelatorio.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "reports/recebimentos.h"

namespace velkor {

TFrmRelRecEmpresa::TFrmRelRecEmpresa(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelRecEmpresa"));
    setWindowTitle(QStringLiteral("Recebimento por empresa (Caixa)"));
    AdicionaPeriodo(false);
    // Today is read once, so both fields hold the same day even if midnight passes in between.
    const QString hoje = TData::Hoje().toString(QStringLiteral("dd/MM/yyyy"));
    edInicial->setText(hoje);
    edFinal->setText(hoje);
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
    // The lambda reads the fields when it is called, not when the form is built, so the export
    // follows the current filters. With no rows it returns an empty table, not nullopt.
    AdicionaExcel(
        [this]() -> std::optional<TabelaExportacao> {
            const Linhas l = RecebimentosEmpresa(Dm(), edInicial->data(), edFinal->data(), cbEmpresa->VetSel);
            if (l.vazio()) return TabelaExportacao{};
            return TabelaDasLinhas(l);
        },
        QStringLiteral("Recebimento por Empresa"));
}

void TFrmRelRecEmpresa::GeraRelatorio()
{
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] {
        return RecebimentosEmpresa(Dm(), edInicial->data(), edFinal->data(), cbEmpresa->VetSel);
    });
    if (!TemLinhasOuAvisa(linhas.tamanho(),
                          QStringLiteral("Não foram encontrados caixas fechados com essa data. por favor verifique."),
                          edInicial))
        return;
    const auto r = RelatorioRecebimentosEmpresa(linhas, TextoPeriodo(QStringLiteral(" ATE ")), cbEmpresa->currentText());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
