/*
 * Finds renegotiations by member, issue period, due period and companies, and prints them. The
 * constructor creates two separate date ranges and keeps their fields in the form's own members.
 * GeraRelatorio checks the codes, fills a FiltroRenegociacoes, queries, and prints the filters
 * again in the report header.
 */
#include "reports/telas/frmrelrenegociacoes.h"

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

namespace {
// Last constructor argument of edCliente, in the place where the medical requisitions form passes
// ConsultaEspecialidade, so it must follow the same numbering.
constexpr int F2Associado = 8;
}

TFrmRelRenegociacoes::TFrmRelRenegociacoes(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelRenegociacoes"));
    setWindowTitle(QStringLiteral("Renegociações"));
    edCliente = new TCampoConsulta(corpo, QStringLiteral("edCliente"), QStringLiteral("Associado"), F2Associado);
    LinhaFiltro(this, QStringLiteral("Associado :"), edCliente, edCliente->edCodigo);
    // The call returns both fields of the range; std::tie stores them in order, first the start
    // and then the end. Swapping the two names would reverse the period.
    std::tie(edEmissaoInicial, edEmissaoFinal) = AdicionaPeriodo(
        QStringLiteral("Emissão :"), QStringLiteral("edEmissaoInicial"), QStringLiteral("edEmissaoFinal"),
        QStringLiteral("até"), false);
    std::tie(edVencimentoInicial, edVencimentoFinal) = AdicionaPeriodo(
        QStringLiteral("Vencimento :"), QStringLiteral("edVencimentoInicial"), QStringLiteral("edVencimentoFinal"),
        QStringLiteral("até"), false);
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelRenegociacoes::GeraRelatorio()
{
    if (!ConfereCodigos(this)) return;
    FiltroRenegociacoes f;
    // The member's code filters by contract, and only once a description is present.
    if (!edCliente->edDescricao->text().isEmpty()) f.contrato = edCliente->codigo();
    f.emissaoInicial = edEmissaoInicial->data();
    f.emissaoFinal = edEmissaoFinal->data();
    f.vencimentoInicial = edVencimentoInicial->data();
    f.vencimentoFinal = edVencimentoFinal->data();
    f.empresas = cbEmpresa->VetSel;
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return Renegociacoes(Dm(), f); });
    if (!TemLinhasOuAvisa(linhas.tamanho(), QStringLiteral("Não foram encontradas negociações com esse filtro."),
                          edCliente->edCodigo))
        return;
    // Builds the header text from what the fields show; with both dates empty it yields just " até
    // ".
    const auto par = [](TData *a, TData *b) { return a->text() + QStringLiteral(" até ") + b->text(); };
    const auto r = RelatorioRenegociacoes(linhas, {edCliente->edDescricao->text(), par(edEmissaoInicial, edEmissaoFinal),
                                                   par(edVencimentoInicial, edVencimentoFinal), TextoEmpresas(cbEmpresa)});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
