/*
 * Asks for one company, the mark, a period and a city, reads the members and sends the listing to
 * the preview. Filters and codes are checked before the query, and no document is made without
 * rows.
 */
#include "reports/telas/frmrelassocsel.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/report/destino.h"
#include "core/shell/aguarde.h"
#include "reports/associadosselecionados.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace velkor {

TFrmRelAssocSel::TFrmRelAssocSel(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelAssocSel"));
    setWindowTitle(QStringLiteral("Associados selecionados"));
    cbEmpresa = new TZNCombo(corpo);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    CarregaEmpresas(cbEmpresa);
    // A single company applies here, so the first one is preselected; an empty list leaves the
    // index at -1.
    cbEmpresa->setCurrentIndex(cbEmpresa->count() > 0 ? 0 : -1);
    LinhaFiltro(this, QStringLiteral("Empresa :"), cbEmpresa);
    cbSel = CriaCombo(corpo, QStringLiteral("cbSel"), {QStringLiteral("NÃO"), QStringLiteral("SIM")});
    cbSel->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Sel :"), cbSel);
    AdicionaPeriodo(true);
    edCidade = CampoCidade(this);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelAssocSel::GeraRelatorio()
{
    if (!ConfereFiltros() || !ConfereCodigos(this)) return;
    FiltroAssociadosSelecionados f;
    // Vetor holds the codes in item order. With index -1, value() falls back to a default that
    // toInt() turns into 0.
    f.empresa = cbEmpresa->Vetor.value(cbEmpresa->currentIndex()).toInt();
    // Item 0, NÃO, asks for the unmarked members and item 1, SIM, for the marked ones, so the
    // order of the two texts matters.
    f.selecionados = cbSel->currentIndex() == 1;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.cidade = edCidade->codigo();
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return AssociadosSelecionados(Dm(), f); });
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("associados"), edInicial)) return;
    // This listing keeps its own fixed captions instead of the common header.
    const auto r = RelatorioAssociadosSelecionados(linhas);
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(r->gera(), destino, this);
}

}  // namespace velkor
