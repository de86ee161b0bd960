/*
 * Previews dependants by holder, filtered by period, holder's name, situation, companies, kinship
 * and age. GeraRelatorio copies the fields into a FiltroDependentes as they stand, with no check
 * beforehand, and runs the query directly. The same filter values then describe the selection in
 * the report.
 */
#include "reports/telas/frmreldependenteporassociado.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/consultas.h"
#include "reports/dependentesporassociado.h"

#include <QGridLayout>
#include <QLabel>

namespace velkor {

TFrmRelDependentePorAssociado::TFrmRelDependentePorAssociado(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelDependentePorAssociado"));
    setWindowTitle(QStringLiteral("Dependentes por associado"));
    AdicionaPeriodo(false);
    edTitular = CriaEdit(corpo, QStringLiteral("edTitular"), 100, true);
    LinhaFiltro(this, QStringLiteral("Titular :"), edTitular);
    AdicionaSituacao();
    cbEmpresa = AdicionaEmpresas();
    cbParentesco = ComboMarcavel(this, QStringLiteral("cbParentesco"), QStringLiteral("Parentesco :"), CarregaParentescos);
    idade = AdicionaIdade(this, QStringLiteral("Idade :"));
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelDependentePorAssociado::GeraRelatorio()
{
    FiltroDependentes f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.titular = edTitular->text();
    f.situacao = Situacao();
    f.empresas = cbEmpresa->VetSel;
    f.parentescos = cbParentesco->VetSel;
    // The index of the age combo is the comparison itself, so its entries must keep the order of
    // ComparacaoAnos. The number of years travels separately in f.anos.
    f.comparacao = static_cast<ComparacaoAnos>(idade.cbIdade->currentIndex());
    f.anos = idade.anos();
    const Linhas linhas = DependentesPorAssociado(Dm(), f);
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("resultados"), edInicial)) return;
    // Companies and kinships are passed as the raw selection in VetSel, the situation as its
    // visible text, and the age comparison as a phrase made by TextoIdade.
    const auto r = RelatorioDependentes(linhas, {TextoPeriodo(QStringLiteral(" até ")), cbTipo->currentText(),
                                                 cbEmpresa->VetSel, cbParentesco->VetSel,
                                                 TextoIdade(f.comparacao, f.anos)});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
