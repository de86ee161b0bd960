/*
 * Collects month, company, city, collector and seller, reads the matching birthdays and previews
 * them. The constructor adds the rows in display order; GeraRelatorio() checks the fields first,
 * then reads, and stops without a report when there are no rows.
 */
#include "reports/telas/frmrelaniversariante.h"

#include "core/base/textos.h"
#include "core/components/criacampos.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "reports/aniversariantes.h"
#include "reports/telas/filtrostela.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmRelAniversariante::TFrmRelAniversariante(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelAniversariante"));
    setWindowTitle(QStringLiteral("Relatório de aniversariantes"));
    cbMes = new TZNCombo(corpo);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    // Vetor gets one entry per item in the same order, so both must be filled together: item 0 is
    // January, with the value 1.
    for (int m = 1; m <= 12; ++m) {
        // Puts the cedilla into March; the other names don't contain this text and pass unchanged.
        cbMes->addItem(MesExtenso(m).replace(QStringLiteral("MARCO"), QStringLiteral("MARÇO")));
        cbMes->Vetor << QString::number(m);
    }
    cbMes->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Mês :"), cbMes);
    cbEmpresa = AdicionaEmpresas();
    cbCidade = new TZNCombo(corpo);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    cbCidade->setMostraCheckbox(true);
    CarregaCidades(cbCidade);
    cbCidade->setCurrentIndex(-1);
    LinhaFiltro(this, QStringLiteral("Cidade :"), cbCidade);
    edCobrador = CampoColaborador(this, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"), QStringLiteral("Cobrador :"));
    edVendedor = CampoColaborador(this, QStringLiteral("edVendedor"), QStringLiteral("Vendedor"), QStringLiteral("Vendedor :"));
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelAniversariante::GeraRelatorio()
{
    if (!ConfereFiltros() || !ConfereCodigos(this)) return;
    FiltroAniversariantes f;
    // Items start at 0 and months at 1, so the third item, March, gives 2 + 1 = 3.
    f.mes = cbMes->currentIndex() + 1;
    // The year comes from the clock, not from a filter: choosing December in January means the
    // December still ahead.
    f.ano = QDate::currentDate().year();
    f.cidades = cbCidade->VetSel;
    f.empresas = cbEmpresa->VetSel;
    f.cobrador = edCobrador->codigo();
    f.vendedor = edVendedor->codigo();
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return Aniversariantes(Dm(), f); });
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("aniversariantes"), cbMes)) return;
    const auto r = RelatorioAniversariantes(
        linhas, {cbMes->currentText(), cbCidade->VetSel, edCobrador->edDescricao->text(),
                 edVendedor->edDescricao->text(), cbEmpresa->VetSel});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
