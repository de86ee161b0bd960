/*
 * Lists the exports of service invoices already made, filtered by company, batch and month. The
 * constructor fills both combos and leaves them with nothing chosen; no query runs until
 * "Carregar" is clicked. That click checks the month, builds the filter from the marked codes and
 * writes the returned lines to a read-only grid. The dialog saves nothing, so the base's save
 * button is hidden and its cancel button becomes the exit.
 */
#include "partners/telas/frmmonitorexportacao.h"

#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/zncompetencia.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/consultas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// Turns the combo's comma-separated selection into codes: "3, 7,,12" gives 3, 7 and 12. Empty
// parts are skipped because toLongLong would turn them into a code 0, and an empty selection gives
// an empty list.
QList<qint64> marcados(const TZNCombo *c)
{
    QList<qint64> r;
    for (const QString &s : c->VetSel.split(u',', Qt::SkipEmptyParts)) r << s.trimmed().toLongLong();
    return r;
}
}  // namespace

TFrmMonitorExportacao::TFrmMonitorExportacao(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmMonitorExportacao"));
    setWindowTitle(QStringLiteral("Velkor - Gerenciamento para planos de assistência familiar"));
    resize(1000, 560);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(new QLabel(QStringLiteral("Monitor de exportação"), corpo));
    auto *filtros = new QHBoxLayout;
    auto *campos = new QFormLayout;
    cbEmpresa = new TZNCombo(corpo);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMostraCheckbox(true);
    cbLote = new TZNCombo(corpo);
    cbLote->setObjectName(QStringLiteral("cbLote"));
    cbLote->setMostraCheckbox(true);
    edReferente = new TZNCompetencia(corpo);
    edReferente->setObjectName(QStringLiteral("edReferente"));
    campos->addRow(QStringLiteral("Empresa"), cbEmpresa);
    campos->addRow(QStringLiteral("Lote"), cbLote);
    campos->addRow(QStringLiteral("Referente"), edReferente);
    filtros->addLayout(campos, 1);
    btCarregar = new QPushButton(QStringLiteral("Carregar"), corpo);
    btCarregar->setObjectName(QStringLiteral("btCarregar"));
    filtros->addWidget(btCarregar, 0, Qt::AlignBottom);
    v->addLayout(filtros);
    const QStringList titulos = {QStringLiteral("Dt.Hora"), QStringLiteral("Referente"), QStringLiteral("Qtde"),
                                 QStringLiteral("Valor"),   QStringLiteral("Quem fez"),  QStringLiteral("Local que salvou o arquivo"),
                                 QStringLiteral("Empresa"), QStringLiteral("Lote")};
    grdExportacoes = new TZNStg(corpo);
    grdExportacoes->setObjectName(QStringLiteral("grdExportacoes"));
    grdExportacoes->setColumnCount(int(titulos.size()));
    grdExportacoes->setHorizontalHeaderLabels(titulos);
    grdExportacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdExportacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdExportacoes->verticalHeader()->setVisible(false);
    v->addWidget(grdExportacoes, 1);

    btGravar->hide();
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setToolTip(QStringLiteral("Sair do monitor."));
    CarregaEmpresas(cbEmpresa);
    CarregaLotesNfs(cbLote);
    // The order counts: the combos are loaded first, then the selections are emptied, and
    // MarcaSelecionados runs last to bring the check boxes into line with them.
    cbEmpresa->VetSel.clear();
    cbLote->VetSel.clear();
    cbEmpresa->MarcaSelecionados();
    cbLote->MarcaSelecionados();

    connect(btCarregar, &QPushButton::clicked, this, &TFrmMonitorExportacao::btCarregarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmMonitorExportacao::btCarregarClick()
{
    // A month the field refuses is no month left empty: nothing is listed.
    if (!ConfereDigitacao({edReferente})) return;
    // Disabled while the query runs and the grid is filled, and enabled again before the message
    // or the change of focus.
    btCarregar->setEnabled(false);
    FiltroMonitorNfs f;
    f.empresas = marcados(cbEmpresa);
    f.lotes = marcados(cbLote);
    // Whether there is a month is judged by what was typed, but the filter receives the text as
    // displayed. With no month typed, f.referencia keeps its initial value.
    if (!TextoDigitado(edReferente).isEmpty()) f.referencia = edReferente->displayText();
    const QList<LinhaMonitorNfs> linhas = ExportacoesNfs(Dm(), f);
    grdExportacoes->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaMonitorNfs &l = linhas[i];
        // The eight texts follow the order of the eight titles in the constructor; the column is
        // the position in this list, so both change together.
        const QStringList c = {l.dataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                               l.referencia,
                               QString::number(l.quantidade),
                               l.valor.toBr(),
                               l.quemFez,
                               l.local,
                               l.empresa,
                               l.lote};
        for (int j = 0; j < c.size(); ++j) grdExportacoes->setItem(i, j, new QTableWidgetItem(c[j]));
    }
    btCarregar->setEnabled(true);
    if (linhas.isEmpty()) {
        Mensagem(QStringLiteral("Não foram encontradas exportações."), MsgInformacao);
        cbEmpresa->setFocus();
    } else {
        grdExportacoes->setFocus();
    }
}

}  // namespace velkor
