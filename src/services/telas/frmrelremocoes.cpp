/*
 * Builds the filter area of the removals report and runs the report. The constructor puts a
 * collector lookup, a situation combo and the company combo on the base form's grid, and
 * GeraRelatorio later reads those same three fields. Control passes two checks first, then the
 * query behind a wait notice, then the layout and its preview; each failed step returns before the
 * next begins.
 */
#include "services/telas/frmrelremocoes.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/report/layout.h"
#include "core/shell/aguarde.h"
#include "services/relatorioremocoes.h"
#include "services/remocoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

namespace {
constexpr int AguardeRelatorio = 5;
}

TFrmRelRemocoes::TFrmRelRemocoes(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelRemocoes"));
    setWindowTitle(QStringLiteral("Remoções pendentes"));
    edColaborador = new TCampoConsulta(corpo, QStringLiteral("edColaborador"), QStringLiteral("Cobrador"), 5);
    // The item order is a contract: GeraRelatorio casts the index to SituacaoRemocao, so
    // reordering or inserting a text here changes what the query is asked for.
    cbMovimento = CriaCombo(corpo, QStringLiteral("cbMovimento"),
                            {QStringLiteral("PENDENTE"), QStringLiteral("PAGO"), QStringLiteral("TODOS")});
    cbMovimento->setCurrentIndex(2);
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("Colaborador :"), edColaborador->edCodigo), 0, 0);
    gdFiltros->addWidget(edColaborador, 0, 1, 1, 5);
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("Tipo :"), cbMovimento, false), 1, 0);
    gdFiltros->addWidget(cbMovimento, 1, 1);
    cbEmpresa = AdicionaEmpresas();
}

void TFrmRelRemocoes::GeraRelatorio()
{
    if (!ConfereFiltros()) return;
    const QString aviso = edColaborador->confere();
    // A non-empty answer means the collector field was not accepted; its lookup opens and nothing
    // is queried.
    if (!aviso.isEmpty()) {
        edColaborador->busca();
        return;
    }
    const auto situacao = static_cast<SituacaoRemocao>(cbMovimento->currentIndex());
    const auto linhas = ComAguarde(AguardeRelatorio, [&] {
        return RemocoesDoCobrador(Dm(), int(edColaborador->codigo()), situacao, cbEmpresa->VetSel);
    });
    if (linhas.isEmpty()) {
        Mensagem(QStringLiteral("Não foram encontradas remoções para esse cobrador."), MsgInformacao);
        edColaborador->edCodigo->setFocus();
        return;
    }
    const auto r = RelatorioRemocoes(linhas, edColaborador->edDescricao->text(), cbMovimento->currentText());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
