/*
 * Previews the members to hand over to collection, chosen by delay, document and company. The two
 * combos serve twice: their positions feed the query, and their texts describe the selection in
 * the report. An empty result ends with a message and returns the focus to the delay.
 */
#include "reports/telas/frmrelmenatraso.h"

#include "core/base/mensagem.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/shell/aguarde.h"
#include "reports/atrasos.h"
#include "reports/telas/filtroscobranca.h"
#include "reports/telas/filtrostela.h"

#include <QGridLayout>
#include <QLabel>

namespace velkor {

TFrmRelMenAtraso::TFrmRelMenAtraso(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelMenAtraso"));
    setWindowTitle(QStringLiteral("Envio para cobrança"));
    cbAtraso = ComboTextos(this, QStringLiteral("cbAtraso"), QStringLiteral("Atraso :"), TextosMeses());
    cbDocumento = ComboTextos(this, QStringLiteral("cbDocumento"), QStringLiteral("Documento :"),
                              {QStringLiteral("TODOS"), QStringLiteral("ARQUIVADO"), QStringLiteral("FUNERAL"),
                               QStringLiteral("SPC"), QStringLiteral("COBRADOR"), QStringLiteral("ESCRITORIO")});
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelMenAtraso::GeraRelatorio()
{
    FiltroEnvioCobranca f;
    f.atraso = MesesEscolhidos(cbAtraso);
    f.documento = cbDocumento->currentIndex() - 1;  // "TODOS" first, then the codes 0 to 4
    f.empresas = cbEmpresa->VetSel;
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return EnvioParaCobranca(Dm(), f); });
    if (linhas.vazio()) {
        Mensagem(QStringLiteral("Não foi encontrado cobranças com esse filtro."), MsgInformacao);
        cbAtraso->setFocus();
        return;
    }
    // The companies limit the rows but are not passed on to the report.
    const auto r = RelatorioEnvioCobranca(linhas, cbAtraso->currentText(), cbDocumento->currentText());
    Visualiza(*r, r->titulo);
}

}  // namespace velkor
