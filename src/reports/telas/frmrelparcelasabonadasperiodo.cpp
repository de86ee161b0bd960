/*
 * Previews the waived instalments of a period, filtered by collectors, district, city, staff
 * member and companies. Collectors and companies are lists of marked entries, while the other
 * three are single codes looked up in their fields. GeraRelatorio checks the codes, copies into
 * the filter those that have a description, and stops with a message if the query finds nothing.
 */
#include "reports/telas/frmrelparcelasabonadasperiodo.h"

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

#include "core/forms/consultas.h"
#include "reports/titulosassociados.h"

namespace velkor {

namespace {
constexpr int F2Bairro = 6;
constexpr int F2Colaborador = 5;

// The collectors of the user's companies.
void CobradoresDoUsuario(TZNCombo *c)
{
    // Wrapped in a function that takes only the combo, the form in which ComboMarcavel receives
    // its loader; the company condition is built when the loader runs.
    CarregaCobradores(c, FiltroEmpresas(QStringLiteral("emp_codigo"), QString()));
}
}  // namespace

TFrmRelParcelasAbonadasPeriodo::TFrmRelParcelasAbonadasPeriodo(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelParcelasAbonadasPeriodo"));
    setWindowTitle(QStringLiteral("Parcelas abonadas por período"));
    AdicionaPeriodo(false);
    cbCobrador = ComboMarcavel(this, QStringLiteral("cbCobrador"), QStringLiteral("Cobrador : "), CobradoresDoUsuario);
    edBairro = new TCampoConsulta(corpo, QStringLiteral("edBairro"), QStringLiteral("Bairro"), F2Bairro);
    LinhaFiltro(this, QStringLiteral("Bairro : "), edBairro, edBairro->edCodigo);
    edCidade = CampoCidade(this);
    cbEmpresa = AdicionaEmpresas();
    edColaborador = new TCampoConsulta(corpo, QStringLiteral("edColaborador"), QStringLiteral("Colaborador"), F2Colaborador);
    LinhaFiltro(this, QStringLiteral("Colaborador :"), edColaborador, edColaborador->edCodigo);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelParcelasAbonadasPeriodo::GeraRelatorio()
{
    if (!ConfereCodigos(this)) return;
    FiltroAbonadas f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.cobradores = cbCobrador->VetSel;
    // Each of these three codes is copied only if its description is filled. With a blank city,
    // for example, f.cidade keeps the default of FiltroAbonadas.
    if (!edBairro->edDescricao->text().isEmpty()) f.bairro = edBairro->codigo();
    if (!edCidade->edDescricao->text().isEmpty()) f.cidade = edCidade->codigo();
    if (!edColaborador->edDescricao->text().isEmpty()) f.colaborador = edColaborador->codigo();
    f.empresas = cbEmpresa->VetSel;
    // The query gets today's date from the filter, beside the period the user chose.
    f.hoje = TData::Hoje();
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return ParcelasAbonadas(Dm(), f); });
    if (!TemLinhasOuAvisa(linhas.tamanho(), QStringLiteral("Não foram encontrados registros com esse filtro."), cbCobrador))
        return;
    // Only the period, the city and the marked collectors are handed over for the heading;
    // district, staff member and companies narrow the rows without being passed on.
    const auto r = RelatorioParcelasAbonadas(
        linhas, {TextoPeriodo(QStringLiteral(" até ")), edCidade->edDescricao->text(), cbCobrador->VetSel});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
