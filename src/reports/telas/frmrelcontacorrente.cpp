/*
 * Fills one FiltroContaCorrente from the screen and uses it for either of two outputs, the printed
 * preview or the spreadsheet. Both start with Filtro, and a false result ends the run. The preview
 * reads its data through LeContaCorrente and the spreadsheet through MovimentosContaCorrente, each
 * behind the wait notice. SemMovimento is the common way out when no movement is found, and it
 * brings the user back to the account.
 */
#include "reports/telas/frmrelcontacorrente.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "reports/contacorrente.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velkor {

TFrmRelContaCorrente::TFrmRelContaCorrente(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelContaCorrente"));
    setWindowTitle(QStringLiteral("Conta corrente"));
    cbconta = new TZNCombo(corpo);
    cbconta->setObjectName(QStringLiteral("cbconta"));
    // A simple cash desk sees its own account only; the others their banks.
    CarregaContas(cbconta, sessao().InfoUsuario.Usr_TpCaixa == 1 ? QStringLiteral("L") : QStringLiteral("B"),
                  QStringLiteral("N"), 1, false);
    // Taken once, before the new rows exist: rowCount() grows as widgets are added, while the
    // account must stay on row n and the whole period on n + 1.
    const int n = gdFiltros->rowCount();
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("Conta  :"), cbconta, true), n, 0);
    gdFiltros->addWidget(cbconta, n, 1, 1, 5);
    // Only the start of the period is mandatory.
    edBInicial = CriaData(corpo, QStringLiteral("edBInicial"));
    edBFinal = CriaData(corpo, QStringLiteral("edBFinal"));
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("Período :"), edBInicial, true), n + 1, 0);
    gdFiltros->addWidget(edBInicial, n + 1, 1);
    gdFiltros->addWidget(CriaRotulo(corpo, QStringLiteral("até"), edBFinal, false), n + 1, 2);
    gdFiltros->addWidget(edBFinal, n + 1, 3);
    // Both ends start on today, so an untouched form covers a single day.
    edBInicial->setText(formataData(TData::Hoje()));
    edBFinal->setText(formataData(TData::Hoje()));
    cbTpData = CriaCombo(corpo, QStringLiteral("cbTpData"), TextosDataContaCorrente());
    cbTpData->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Data :"), cbTpData);
    cbSituacao = CriaCombo(corpo, QStringLiteral("cbSituacao"), TextosSituacaoContaCorrente());
    cbSituacao->setCurrentIndex(0);
    LinhaFiltro(this, QStringLiteral("Situação :"), cbSituacao);
    // rowCount() is one past the last row in use, so the spare height goes to an empty row and the
    // filters stay together at the top.
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
    // The widgets are read when the export runs, not when it is registered. By the time nullopt is
    // returned the user has already had a message.
    AdicionaExcel(
        [this]() -> std::optional<TabelaExportacao> {
            FiltroContaCorrente f;
            if (!Filtro(f)) return std::nullopt;
            const Linhas l = ComAguarde(AguardeRelatorio, [&] { return MovimentosContaCorrente(Dm(), f); });
            if (l.vazio()) {
                SemMovimento();
                return std::nullopt;
            }
            return PlanilhaContaCorrente(l);
        },
        QStringLiteral("Conta corrente"));
    Button1->setToolTip(QStringLiteral("Exportar para excel."));
}

// On false, f is left as the caller created it and must not be used for a query.
bool TFrmRelContaCorrente::Filtro(FiltroContaCorrente &f)
{
    if (!ConfereFiltros()) {
        SemMovimento();
        return false;
    }
    // Vetor runs parallel to the items. With nothing selected the index is -1, value() gives an
    // empty string and the account becomes 0.
    f.conta = cbconta->Vetor.value(cbconta->currentIndex()).toInt();
    f.inicial = edBInicial->data();
    f.final = edBFinal->data();
    // An index of -1 is raised to 0, the first entry. The casts tie the order of the combo texts
    // to the values of the two enums.
    f.data = static_cast<DataContaCorrente>(std::max(0, cbTpData->currentIndex()));
    f.situacao = static_cast<SituacaoContaCorrente>(std::max(0, cbSituacao->currentIndex()));
    return true;
}

void TFrmRelContaCorrente::SemMovimento()
{
    Mensagem(QStringLiteral("Não foi encontrada movimentação nessa conta corrente com o filtro selecionado."),
             MsgInformacao);
    cbconta->setFocus();
}

void TFrmRelContaCorrente::GeraRelatorio()
{
    FiltroContaCorrente f;
    if (!Filtro(f)) return;
    const relatorios::ContaCorrente c = ComAguarde(AguardeRelatorio, [&] { return LeContaCorrente(Dm(), f); });
    if (c.movimentos.vazio()) {
        SemMovimento();
        return;
    }
    const auto r = RelatorioContaCorrente(c, f, cbconta->currentText());
    Visualiza(*r, r->titulo);
}

}  // namespace velkor
