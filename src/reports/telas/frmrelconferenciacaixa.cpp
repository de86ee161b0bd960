/*
 * Reports cash desk checks for a period, an operator choice and a checking state. The constructor
 * fills the two combos, and GeraRelatorio turns their positions into a code and an enum value,
 * reads the rows behind the wait window and previews them. An empty result ends in a message with
 * the focus back on the first date.
 */
#include "reports/telas/frmrelconferenciacaixa.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/consultas.h"
#include "core/report/destino.h"
#include "core/shell/aguarde.h"
#include "reports/conferenciacaixa.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace velkor {

TFrmRelConferenciaCaixa::TFrmRelConferenciaCaixa(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelConferenciaCaixa"));
    setWindowTitle(QStringLiteral("Confêrencia de caixa"));
    AdicionaPeriodo(false);
    cbColaborador = new TZNCombo(corpo);
    cbColaborador->setObjectName(QStringLiteral("cbColaborador"));
    CarregaOperadoresCaixaTodos(cbColaborador, FiltroSql());
    cbColaborador->setCurrentIndex(cbColaborador->count() > 0 ? 0 : -1);
    LinhaFiltro(this, QStringLiteral("Colab. :"), cbColaborador);
    cbStatus = CriaCombo(corpo, QStringLiteral("cbStatus"), TextosEstadoConferencia());
    // The index and the enum value are used as one number, here and in GeraRelatorio, so
    // TextosEstadoConferencia must list its texts in enum order.
    cbStatus->setCurrentIndex(int(EstadoConferencia::NaoConferido));
    LinhaFiltro(this, QStringLiteral("status :"), cbStatus);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelConferenciaCaixa::GeraRelatorio()
{
    FiltroConferenciaCaixa f;
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    // value() gives an empty string for an index outside the list, -1 included, and toInt makes
    // that 0.
    f.colaborador = cbColaborador->Vetor.value(cbColaborador->currentIndex()).toInt();
    f.estado = static_cast<EstadoConferencia>(std::max(0, cbStatus->currentIndex()));
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return ConferenciaCaixa(Dm(), f); });
    if (linhas.vazio()) {
        Mensagem(QStringLiteral("Não foi encontrado conferência com esse filtro."), MsgInformacao);
        edInicial->setFocus();
        return;
    }
    const auto r = RelatorioConferenciaCaixa(linhas, TextoPeriodo(QStringLiteral(" até ")), cbColaborador->currentText());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
