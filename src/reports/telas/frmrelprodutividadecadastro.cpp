/*
 * Counts registrations in a period, narrowed by three staff fields and a status, and grouped by
 * collector or seller. The constructor lays out the filters in the order they appear on screen.
 * GeraRelatorio turns them into a FiltroProdutividade, runs the query and prints the rows under a
 * header that repeats the chosen filters.
 */
#include "reports/telas/frmrelprodutividadecadastro.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "reports/produtividadecadastro.h"
#include "core/shell/aguarde.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmRelProdutividadeCadastro::TFrmRelProdutividadeCadastro(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelProdutividadeCadastro"));
    setWindowTitle(QStringLiteral("Produtividade de cadastro"));
    AdicionaPeriodo(true);
    // Built with the same "Cobrador" argument as edCobrador below; only the object name and
    // caption differ. The two fields feed separate filter members, so both can be filled at once.
    edColaborador = CampoColaborador(this, QStringLiteral("edColaborador"), QStringLiteral("Cobrador"),
                                     QStringLiteral("Colaborador :"));
    edVendedor = CampoColaborador(this, QStringLiteral("edVendedor"), QStringLiteral("Vendedor"), QStringLiteral("Vendedor :"));
    edCobrador = CampoColaborador(this, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"), QStringLiteral("Cobrador :"));
    AdicionaSituacao();
    cbAgruparPor = CriaCombo(corpo, QStringLiteral("cbAgruparPor"), {QStringLiteral("COBRADOR"), QStringLiteral("VENDEDOR")});
    cbAgruparPor->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Agrupar por :"), cbAgruparPor);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelProdutividadeCadastro::GeraRelatorio()
{
    // The codes are checked only after ConfereFiltros has passed, because || stops at the first
    // failure.
    if (!ConfereFiltros() || !ConfereCodigos(this)) return;
    FiltroProdutividade f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.colaborador = edColaborador->codigo();
    f.vendedor = edVendedor->codigo();
    f.cobrador = edCobrador->codigo();
    f.situacao = Situacao();
    // The combo position is the enum value: COBRADOR is 0 and VENDEDOR is 1, so the items must
    // keep the order of AgrupaProdutividade. The grouping goes only to the query; the report gets
    // just the rows and header texts.
    f.agrupa = static_cast<AgrupaProdutividade>(cbAgruparPor->currentIndex());
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return ProdutividadeCadastro(Dm(), f); });
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("dados"), edInicial)) return;
    const auto r = RelatorioProdutividade(linhas, {TextoPeriodo(), edColaborador->edDescricao->text(),
                                                   edVendedor->edDescricao->text(), edCobrador->edDescricao->text(),
                                                   cbTipo->currentText()});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
