/*
 * Filter screen that gathers its fields into one FiltroEmprestimos, reads the matching loans under
 * a wait notice and previews them as a report. The constructor lays the filters out row by row;
 * GeraRelatorio() checks them, runs the query and stops when there is nothing to print. The chosen
 * model goes to both the query and the report, so the two work from the same choice.
 */
#include "services/telas/frmrelemprestimoequipamento.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/report/layout.h"
#include "core/shell/aguarde.h"
#include "services/consultaemprestimos.h"
#include "services/relatorioemprestimos.h"

#include <QComboBox>
#include <QGridLayout>

namespace velkor {

namespace {
constexpr int AguardeRelEmprestimos = 5;
constexpr int F2CobradorRelEmprestimos = 5;
constexpr int F2ProdutoRelEmprestimos = 17;
}  // namespace

TFrmRelEmprestimoEquipamento::TFrmRelEmprestimoEquipamento(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelEmprestimoEquipamento"));
    setWindowTitle(QStringLiteral("Empréstimo de equipamentos"));
    resize(560, 330);
    const QString ate = QStringLiteral("Até");
    std::tie(edeInicial, edeFinal) = AdicionaPeriodo(QStringLiteral("Emissão :"), QStringLiteral("edeInicial"),
                                                     QStringLiteral("edeFinal"), ate, false);
    std::tie(edvInicial, edvFinal) = AdicionaPeriodo(QStringLiteral("Vencimento :"), QStringLiteral("edvInicial"),
                                                     QStringLiteral("edvFinal"), ate, false);
    // Appends a filter below those already in the grid, so the order of the calls is the order on
    // screen. The label takes column 0 and the field spans columns 1 to 5.
    const auto linha = [this](const QString &rotulo, QWidget *campo, QWidget *foco) {
        const int n = gdFiltros->rowCount();
        gdFiltros->addWidget(CriaRotulo(corpo, rotulo, foco, false), n, 0);
        gdFiltros->addWidget(campo, n, 1, 1, 5);
    };
    cbMovimento = CriaCombo(corpo, QStringLiteral("cbMovimento"),
                            {QStringLiteral("PENDENTE"), QStringLiteral("DEVOLVIDO"), QStringLiteral("TODOS")});
    cbMovimento->setCurrentIndex(2);
    linha(QStringLiteral("Tipo :"), cbMovimento, cbMovimento);
    cbEmpresa = AdicionaEmpresas();
    edCobrador = new TCampoConsulta(corpo, QStringLiteral("edCobrador"), QStringLiteral("Cobrador"), F2CobradorRelEmprestimos);
    linha(QStringLiteral("Cobrador :"), edCobrador, edCobrador->edCodigo);
    edProduto = new TCampoConsulta(corpo, QStringLiteral("edProduto"), QStringLiteral("ProdutoEmprestimo"),
                                   F2ProdutoRelEmprestimos);
    linha(QStringLiteral("Produto :"), edProduto, edProduto->edCodigo);
    cbModelo = CriaCombo(corpo, QStringLiteral("cbModelo"),
                         {QStringLiteral("SINTÉTICO"), QStringLiteral("AGRUPADO POR COBRADOR/EQUIPAMENTO"),
                          QStringLiteral("AGRUPADO POR EQUIPAMENTO ")});
    linha(QStringLiteral("Modelo :"), cbModelo, cbModelo);
    cbOrdem = CriaCombo(corpo, QStringLiteral("cbOrdem"),
                        {QStringLiteral("COBRADOR / EQUIPAMENTO / DT.EMPRESTIMO"),
                         QStringLiteral("QTDE DE PCL VENCIDAS/ COBRADOR ")});
    linha(QStringLiteral("Ordem :"), cbOrdem, cbOrdem);
    // The empty row after the last filter takes the spare height and keeps the filters together at
    // the top. It has to stay last: a filter appended later would land below the stretched row.
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelEmprestimoEquipamento::GeraRelatorio()
{
    // A refusal by either check ends here, before the loans are queried.
    if (!ConfereFiltros() || !ConfereCodigos(this)) return;
    FiltroEmprestimos f;
    f.emissaoInicial = edeInicial->data();
    f.emissaoFinal = edeFinal->data();
    f.vencimentoInicial = edvInicial->data();
    f.vencimentoFinal = edvFinal->data();
    // The combo index is used directly as the enum value: DEVOLVIDO is entry 1 and becomes the
    // enumerator of value 1. Reordering or inserting entries without changing the enum would
    // silently select other loans. The same holds for modelo and ordem below.
    f.situacao = static_cast<SituacaoEmprestimo>(cbMovimento->currentIndex());
    f.empresas = cbEmpresa->VetSel;
    f.cobrador = int(edCobrador->codigo());
    f.produto = edProduto->codigo();
    f.modelo = static_cast<ModeloEmprestimos>(cbModelo->currentIndex());
    f.ordem = static_cast<OrdemEmprestimos>(cbOrdem->currentIndex());
    const auto linhas = ComAguarde(AguardeRelEmprestimos, [&] { return EmprestimosDoFiltro(Dm(), f); });
    if (!TemLinhas(int(linhas.size()), QStringLiteral("empréstimos"), edeInicial)) return;
    // Carries the filters to the report as text: the two periods and the Tipo entry. Company,
    // collector and product are not passed on.
    const EcoEmprestimos eco{TextoPeriodoEmprestimo(f.emissaoInicial, f.emissaoFinal),
                             TextoPeriodoEmprestimo(f.vencimentoInicial, f.vencimentoFinal), cbMovimento->currentText()};
    const auto r = RelatorioEmprestimos(linhas, f.modelo, eco);
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
