/*
 * Previews the collection goals for a single date, optionally for one collector and for chosen
 * companies. ConfereFiltros must pass before the date is read, and the report is built only when
 * the query returned rows.
 */
#include "reports/telas/frmrelmetacobranca.h"

#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "reports/atrasos.h"
#include "reports/telas/filtroscobranca.h"
#include "reports/telas/filtrostela.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmRelMetaCobranca::TFrmRelMetaCobranca(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelMetaCobranca"));
    setWindowTitle(QStringLiteral("Meta de cobrança"));
    edDtFinal = DataDoFiltro(this, QStringLiteral("edDtFinal"), QStringLiteral("Data :"), false);
    edCobrador = CampoColaborador(this, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"),
                                  QStringLiteral("Cobrador :"));
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelMetaCobranca::GeraRelatorio()
{
    if (!ConfereFiltros()) return;
    FiltroMetaCobranca f;
    f.data = edDtFinal->data();
    // The code counts only while the field shows a description. Otherwise f.cobrador keeps the
    // default of FiltroMetaCobranca.
    if (!edCobrador->edDescricao->text().isEmpty()) f.cobrador = edCobrador->codigo();
    f.empresas = cbEmpresa->VetSel;
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return MetaCobranca(Dm(), f); });
    // The message and the return of the focus to the date come before any report is built.
    if (linhas.vazio()) {
        Mensagem(QStringLiteral("Não foram encontrados dados com esse filtro."), MsgInformacao);
        edDtFinal->setFocus();
        return;
    }
    // The report gets the date as the text in the field, while the query used the converted value.
    const auto r = RelatorioMetaCobranca(linhas, {edDtFinal->text(), edCobrador->edDescricao->text(),
                                                  cbEmpresa->VetSel});
    Visualiza(*r, r->titulo);
}

}  // namespace velkor
