/*
 * Previews the members chosen by company, plan and years since registration, or tells the user
 * there are none and returns to the company filter. The age filter is a group of its own, kept in
 * idade and read from there when the report is generated.
 */
#include "reports/telas/frmrelassociadoempresa.h"

#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "reports/associadosempresa.h"

#include <QGridLayout>
#include <QLabel>

namespace velkor {

TFrmRelAssociadoEmpresa::TFrmRelAssociadoEmpresa(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelAssociadoEmpresa"));
    setWindowTitle(QStringLiteral("Associados por empresa"));
    cbEmpresa = AdicionaEmpresas();
    cbPlanos = ComboMarcavel(this, QStringLiteral("cbPlanos"), QStringLiteral("Plano :"), CarregaPlanos);
    idade = AdicionaIdade(this, QStringLiteral("Dt.Cadastro :"));
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelAssociadoEmpresa::GeraRelatorio()
{
    FiltroAssociadosEmpresa f;
    f.empresas = cbEmpresa->VetSel;
    f.planos = cbPlanos->VetSel;
    // The position becomes the enum value directly, so the items must stay in the order of
    // ComparacaoAnos.
    f.comparacao = static_cast<ComparacaoAnos>(idade.cbIdade->currentIndex());
    f.anos = idade.anos();
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return AssociadosEmpresa(Dm(), f); });
    if (linhas.vazio()) {
        Mensagem(QStringLiteral("Não foram encontrados associados para esse filtro."), MsgInformacao);
        cbEmpresa->setFocus();
        return;
    }
    const auto r = RelatorioAssociadosEmpresa(linhas, cbEmpresa->TextoExibido(), f.anos);
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
