/*
 * Previews contracts by collector or by seller, with filters that depend on the chosen model. The
 * indexes of cbModelo and cbPor go to RegraFiltrosCobrador, and the two slots apply its answer by
 * clearing, enabling or fixing the other fields. The collector's and the seller's fields share one
 * grid row, and edColaborador() returns the one that counts, so GeraRelatorio reads a single staff
 * code.
 */
#include "reports/telas/frmrelcontratosporcobrador.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "reports/contratoscobrador.h"
#include "core/shell/aguarde.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmRelContratosporCobrador::TFrmRelContratosporCobrador(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelContratosporCobrador"));
    setWindowTitle(QStringLiteral("Contratos por cobrador / vendedor ( Data de cadastro )"));
    AdicionaPeriodo(true);
    AdicionaSituacao();
    cbModelo = CriaCombo(corpo, QStringLiteral("cbModelo"),
                         {QStringLiteral("SINTÉTICO"), QStringLiteral("ANALÍTICO AGRUPADO POR VENCIMENTO"),
                          QStringLiteral("ANALÍTICO AGRUPADO POR DT.CADASTRO"),
                          QStringLiteral("ANALÍTICO AGRUPADO POR EQUIPE (VENDEDOR)")});
    cbModelo->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Modelo :"), cbModelo);
    // Index 1 must remain the seller: edColaborador() tests for it, and the index is also cast to
    // PorColaborador.
    cbPor = CriaCombo(corpo, QStringLiteral("cbPor"), {QStringLiteral("POR COBRADOR "), QStringLiteral("POR VENDEDOR")});
    cbPor->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Por :"), cbPor);
    edCobrador = CampoColaborador(this, QStringLiteral("edColaborador"), QStringLiteral("Cobrador"), QStringLiteral("Cobrador :"));
    // The seller's field takes the collector's row when "Por" names the seller.
    edVendedor = new TCampoConsulta(corpo, QStringLiteral("edColaboradorVendedor"), QStringLiteral("Vendedor"), 5);
    // The collector's row has just been added, so it is the last one: with 6 rows in the grid it
    // is row 5. A filter added in between would put the seller's field on the wrong row.
    const int linha = gdFiltros->rowCount() - 1;
    gdFiltros->addWidget(edVendedor, linha, 1, 1, 5);
    // The caption in column 0 is kept because cbPorChange rewrites it. That cell must be filled,
    // since itemAtPosition() returns null for an empty one.
    lbColaborador = qobject_cast<QLabel *>(gdFiltros->itemAtPosition(linha, 0)->widget());
    edCidade = CampoCidade(this);
    cbEmpresa = AdicionaEmpresas();
    cbEquipe = ComboMarcavel(this, QStringLiteral("cbEquipe"), QStringLiteral("Equipe :"), CarregaEquipes);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
    // Connected only now, when all the fields the slots touch exist and the combos already have
    // their first index.
    connect(cbModelo, &QComboBox::currentIndexChanged, this, &TFrmRelContratosporCobrador::cbModeloChange);
    connect(cbPor, &QComboBox::currentIndexChanged, this, &TFrmRelContratosporCobrador::cbPorChange);
    // No index has changed since the connection, so the starting state, with one of the two staff
    // fields hidden, has to be applied by hand.
    cbPorChange();
}

TCampoConsulta *TFrmRelContratosporCobrador::edColaborador() const
{
    return cbPor->currentIndex() == 1 ? edVendedor : edCobrador;
}

void TFrmRelContratosporCobrador::cbModeloChange()
{
    const EstadoFiltrosCobrador e = RegraFiltrosCobrador(static_cast<ModeloCobrador>(cbModelo->currentIndex()),
                                                         static_cast<PorColaborador>(cbPor->currentIndex()));
    if (e.limpaCidade) edCidade->limpa();
    edCidade->setEnabled(e.cidadeHabilitada);
    // The signal fires only if the index really changes. The call to cbPorChange below covers the
    // case where it stays the same but the new model alters the team filter; when both happen, the
    // second run repeats the same settings.
    cbPor->setCurrentIndex(int(e.por));
    cbPor->setEnabled(e.porHabilitado);
    cbPorChange();
}

void TFrmRelContratosporCobrador::cbPorChange()
{
    // The rule is asked again here because this slot also runs when only cbPor changes.
    const EstadoFiltrosCobrador e = RegraFiltrosCobrador(static_cast<ModeloCobrador>(cbModelo->currentIndex()),
                                                         static_cast<PorColaborador>(cbPor->currentIndex()));
    const bool vendedor = e.por == PorColaborador::Vendedor;
    lbColaborador->setText(vendedor ? QStringLiteral("Vendedor :") : QStringLiteral("Cobrador :"));
    edCobrador->setVisible(!vendedor);
    edVendedor->setVisible(vendedor);
    // The selection is emptied first, so that the marks and the repaint follow from an empty list.
    if (e.limpaEquipe) {
        cbEquipe->VetSel.clear();
        cbEquipe->MarcaSelecionados();
        cbEquipe->update();
    }
    cbEquipe->setEnabled(e.equipeHabilitada);
}

void TFrmRelContratosporCobrador::GeraRelatorio()
{
    if (!ConfereFiltros() || !ConfereCodigos(this)) return;
    FiltroCobrador f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.situacao = Situacao();
    f.modelo = static_cast<ModeloCobrador>(cbModelo->currentIndex());
    f.por = static_cast<PorColaborador>(cbPor->currentIndex());
    f.colaborador = edColaborador()->codigo();
    f.cidade = edCidade->codigo();
    f.empresas = cbEmpresa->VetSel;
    // A disabled team filter counts as empty, whatever its selection holds.
    f.equipes = cbEquipe->isEnabled() ? cbEquipe->VetSel : QString();
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return ContratosPorCobrador(Dm(), f); });
    if (!TemLinhas(linhas.tamanho(), QStringLiteral("dados"), edInicial)) return;
    const auto r = RelatorioContratosCobrador(linhas, f,
                                              {TextoPeriodo(), cbTipo->currentText(),
                                               edColaborador()->edDescricao->text(), edCidade->edDescricao->text()});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
