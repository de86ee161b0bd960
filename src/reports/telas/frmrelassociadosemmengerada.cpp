/*
 * Reads the members picked out by situation, collector, seller, city and company and previews them
 * as a report. The codes are checked before the query, and an empty result ends the run before a
 * report is built. The query works with the codes, while the report receives the descriptions.
 */
#include "reports/telas/frmrelassociadosemmengerada.h"

#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "reports/associadossemmensalidade.h"
#include "reports/telas/filtrostela.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmRelAssociadoSemMenGerada::TFrmRelAssociadoSemMenGerada(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelAssociadoSemMenGerada"));
    setWindowTitle(QStringLiteral("Associado sem mensalidade gerada"));
    AdicionaSituacao();
    edCobrador = CampoColaborador(this, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"), QStringLiteral("Cobrador :"));
    edVendedor = CampoColaborador(this, QStringLiteral("edVendedor"), QStringLiteral("Vendedor"), QStringLiteral("Vendedor :"));
    edCidade = CampoCidade(this);
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelAssociadoSemMenGerada::GeraRelatorio()
{
    // A false result ends the run here, so the codes below are read only after the check has
    // passed.
    if (!ConfereCodigos(this)) return;
    FiltroSemMensalidade f;
    f.situacao = Situacao();
    f.cobrador = edCobrador->codigo();
    f.vendedor = edVendedor->codigo();
    f.cidade = edCidade->codigo();
    f.empresas = cbEmpresa->VetSel;
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return AssociadosSemMensalidade(Dm(), f); });
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("associados"), edCobrador->edCodigo)) return;
    // The texts are matched by position: collector, seller, city, situation, companies. All of
    // them are strings, so two swapped ones could go unnoticed.
    const auto r = RelatorioSemMensalidade(linhas, {edCobrador->edDescricao->text(), edVendedor->edDescricao->text(),
                                                    edCidade->edDescricao->text(), cbTipo->currentText(),
                                                    cbEmpresa->VetSel});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
