/*
 * Previews the contracts that ContratosPrimeiraMensalidade returns for a period, a situation, a
 * collector and a city. GeraRelatorio keeps a fixed order: checks, query behind the wait notice,
 * test for rows, report. A failure at either check or an empty result ends the run before anything
 * is built.
 */
#include "reports/telas/frmrelcontratosporcobrador1men.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "reports/primeiramensalidade.h"
#include "core/shell/aguarde.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmRelContratosPorCobrador1Men::TFrmRelContratosPorCobrador1Men(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelContratosPorCobrador1Men"));
    setWindowTitle(QStringLiteral("Contratos por cobrador ( 1º mensalidade )"));
    AdicionaPeriodo(true);
    AdicionaSituacao();
    edColaborador = CampoColaborador(this, QStringLiteral("edColaborador"), QStringLiteral("Cobrador"),
                                     QStringLiteral("Colaborador :"));
    edCidade = CampoCidade(this);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelContratosPorCobrador1Men::GeraRelatorio()
{
    // The || stops at the first failure, so the codes are looked at only once ConfereFiltros has
    // passed.
    if (!ConfereFiltros() || !ConfereCodigos(this)) return;
    FiltroPrimeiraMensalidade f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.situacao = Situacao();
    // The staff field is captioned "Colaborador :", but its code filters by collector.
    f.cobrador = edColaborador->codigo();
    f.cidade = edCidade->codigo();
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return ContratosPrimeiraMensalidade(Dm(), f); });
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("dados"), edInicial)) return;
    // The report gets the period, the city and the situation as text; the collector narrows the
    // rows but is not handed over here.
    const auto r = RelatorioPrimeiraMensalidade(linhas, TextoPeriodo(), edCidade->edDescricao->text(),
                                                cbTipo->currentText());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
