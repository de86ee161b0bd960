/*
 * Lists membership fees of a period, pending or paid, by seller, collector and companies. The
 * constructor builds the filters, and GeraRelatorio validates them, fills a FiltroTaxaAdesao,
 * queries and prints. The period fields are the inherited edInicial and edFinal, which the
 * constructor has to assign before anything reads them.
 */
#include "reports/telas/frmreltxadesao.h"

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

#include "reports/titulosassociados.h"

namespace velkor {

TFrmRelTxAdesao::TFrmRelTxAdesao(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelTxAdesao"));
    setWindowTitle(QStringLiteral("Taxa de adesão"));
    // This form of AdicionaPeriodo takes the caption and object names and returns the two fields;
    // std::tie puts them into edInicial and edFinal, which GeraRelatorio reads.
    std::tie(edInicial, edFinal) = AdicionaPeriodo(QStringLiteral("Período :"), QStringLiteral("edInicial"),
                                                   QStringLiteral("edFinal"), QStringLiteral("Até"), true);
    edVendedor = CampoColaborador(this, QStringLiteral("edVendedor"), QStringLiteral("Vendedor"), QStringLiteral("Vendedor :"));
    edCobrador = CampoColaborador(this, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"), QStringLiteral("Cobrador :"));
    cbEmpresa = AdicionaEmpresas();
    cbNatureza = CriaCombo(corpo, QStringLiteral("cbNatureza"), {QStringLiteral("PENDENTE"), QStringLiteral("PAGAS")});
    cbNatureza->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Natureza :"), cbNatureza);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelTxAdesao::GeraRelatorio()
{
    if (!ConfereFiltros() || !ConfereCodigos(this)) return;
    FiltroTaxaAdesao f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    // PENDENTE is position 0 and PAGAS is 1, so only the second item asks for paid fees.
    // Reordering the combo would invert the filter.
    f.pagas = cbNatureza->currentIndex() == 1;
    // Seller and collector are independent: each code counts only when its own description is
    // filled, otherwise that member keeps its default.
    if (!edVendedor->edDescricao->text().isEmpty()) f.vendedor = edVendedor->codigo();
    if (!edCobrador->edDescricao->text().isEmpty()) f.cobrador = edCobrador->codigo();
    f.empresas = cbEmpresa->VetSel;
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return TaxasAdesao(Dm(), f); });
    // An empty result stops here, before the report is created.
    if (!TemLinhasOuAvisa(linhas.tamanho(),
                          QStringLiteral("Não foram encontrados taxas de adesão fechados com essa data. por favor verifique."),
                          edInicial))
        return;
    const auto r = RelatorioTaxasAdesao(linhas, {TextoPeriodo(QStringLiteral(" ATE ")), cbEmpresa->currentText(),
                                                 edVendedor->edDescricao->text(), cbNatureza->currentText()});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
