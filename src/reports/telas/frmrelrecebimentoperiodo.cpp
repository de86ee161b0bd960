/*
 * Reports receipts of a period, either settled or pending, in one of five models. The constructor
 * builds the combos and sets their starting state before connecting the signals. From then on, a
 * change of situation or model runs HabilitaModelo and HabilitaNatureza, which enable or disable
 * the combos that depend on it. GeraRelatorio uses that enabled state to decide whether the nature
 * belongs in the filter.
 */
#include "reports/telas/frmrelrecebimentoperiodo.h"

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

#include "reports/recebimentos.h"

namespace velkor {

TFrmRelRecebimentoPeriodo::TFrmRelRecebimentoPeriodo(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelRecebimentoPeriodo"));
    setWindowTitle(QStringLiteral("Recebimentos por período"));
    AdicionaPeriodo(true);
    cbSituacao = CriaCombo(corpo, QStringLiteral("cbSituacao"), {QStringLiteral("PENDENTES"), QStringLiteral("BAIXADAS")});
    cbSituacao->setCurrentIndex(1);
    LinhaFiltro(this, QStringLiteral("Situação :"), cbSituacao);
    cbModelo = CriaCombo(corpo, QStringLiteral("cbModelo"),
                         {QStringLiteral("SINTÉTICO"), QStringLiteral("ANALÍTICO"),
                          QStringLiteral("SINTÉTICO COM DESMEMBRAMENTO DE VALORES"), QStringLiteral("ANALÍTICO POR CIDADE"),
                          QStringLiteral("SINTÉTICO POR CIDADE")});
    cbModelo->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Modelo :"), cbModelo);
    cbNatureza = CriaCombo(corpo, QStringLiteral("cbNatureza"),
                           {QStringLiteral("MENSALIDADE"), QStringLiteral("REMOÇÃO"), QStringLiteral("TAXA DE ADESÃO"),
                            QStringLiteral("EQUIPAMENTO"), QStringLiteral("TODAS")});
    cbNatureza->setCurrentIndex(4);
    // Set by hand because the signals are connected further down, so the index changes above do
    // not run HabilitaNatureza.
    cbNatureza->setEnabled(false);
    LinhaFiltro(this, QStringLiteral("Natureza :"), cbNatureza);
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
    // cbNatureza is left out because neither rule depends on it.
    for (QComboBox *c : {cbSituacao, cbModelo})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            HabilitaModelo();
            HabilitaNatureza();
        });
}

void TFrmRelRecebimentoPeriodo::HabilitaModelo()
{
    cbModelo->setEnabled(ModeloRecebimentoHabilitado(cbSituacao->currentIndex() == 0));
}

// Depends on both combos: choosing PENDENTES passes true as the first argument, BAIXADAS passes
// false, and the model position goes along in both cases.
void TFrmRelRecebimentoPeriodo::HabilitaNatureza()
{
    cbNatureza->setEnabled(NaturezaRecebimentoHabilitada(cbSituacao->currentIndex() == 0,
                                                         static_cast<ModeloRecebimento>(cbModelo->currentIndex())));
}

void TFrmRelRecebimentoPeriodo::GeraRelatorio()
{
    if (!ConfereFiltros()) return;
    FiltroRecebimentos f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.pendentes = cbSituacao->currentIndex() == 0;
    // Read even while cbModelo is disabled. The position is cast directly, so SINTÉTICO POR
    // CIDADE, the fifth item, gives 4; reordering the items would select another model.
    f.modelo = static_cast<ModeloRecebimento>(cbModelo->currentIndex());
    // A disabled combo still shows a text, TODAS at the start, but it must not filter; f.natureza
    // then keeps its default.
    if (cbNatureza->isEnabled()) f.natureza = static_cast<NaturezaRecebimento>(cbNatureza->currentIndex());
    f.empresas = cbEmpresa->VetSel;
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return RecebimentosPeriodo(Dm(), f); });
    if (!TemLinhasOuAvisa(linhas.tamanho(), QStringLiteral("Não foram encontrados recebimentos para esse período."),
                          edInicial))
        return;
    const auto r = RelatorioRecebimentosPeriodo(linhas, f, TextoPeriodo());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
