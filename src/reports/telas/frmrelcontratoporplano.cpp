/*
 * Previews contracts per plan, filtered by period, situation, companies and collector, in one of
 * two models. The choice in cbModelo is passed to the main query and to the report builder, and it
 * also decides whether the ranking is read at all.
 */
#include "reports/telas/frmrelcontratoporplano.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "reports/contratosplano.h"
#include "core/shell/aguarde.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmRelContratoPorPlano::TFrmRelContratoPorPlano(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelContratoPorPlano"));
    setWindowTitle(QStringLiteral("Contratos por plano"));
    AdicionaPeriodo(false);
    AdicionaSituacao();
    cbEmpresa = AdicionaEmpresas();
    edCobrador = CampoColaborador(this, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"), QStringLiteral("Cobrador :"));
    // The position of each text is its value: GeraRelatorio casts the index straight to
    // ModeloContratosPlano, so a new or moved entry must follow the enum.
    cbModelo = CriaCombo(corpo, QStringLiteral("cbModelo"),
                         {QStringLiteral("SINTÉTICO"), QStringLiteral("ANALÍTICO POR COBRADOR")});
    cbModelo->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Modelo :"), cbModelo);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelContratoPorPlano::GeraRelatorio()
{
    if (!ConfereCodigos(this)) return;
    FiltroContratos f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.situacao = Situacao();
    f.empresas = cbEmpresa->VetSel;
    f.cobrador = edCobrador->codigo();
    const auto modelo = static_cast<ModeloContratosPlano>(cbModelo->currentIndex());
    // Both reads share one wait notice and come back as a pair. Outside the PorCobrador model the
    // second half is an empty Linhas and no ranking query runs.
    const auto [linhas, ranking] = ComAguarde(AguardeRelatorio, [&] {
        return std::pair{ContratosPorPlano(Dm(), f, modelo),
                         modelo == ModeloContratosPlano::PorCobrador ? RankingPlanos(Dm(), f) : Linhas()};
    });
    // Only the main rows decide whether to go on; an empty ranking does not stop the report.
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("contratos"), edInicial)) return;
    const auto r = RelatorioContratosPlano(linhas, ranking, modelo,
                                           {TextoPeriodo(), cbTipo->currentText(), edCobrador->edDescricao->text()});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
