/*
 * Adds to the registry's batch list a detail page with the values of the current batch. The base
 * class brings the list, the detail tabs and their button; atualizaValores refills the grid when
 * that button is clicked and when the current row changes with the details in view. Moving through
 * the list with the details closed thus costs no query.
 */
#include "partners/telas/frmlotenfs.h"

#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "partners/lotesnfs.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

TFrmLoteNfs::TFrmLoteNfs(QWidget *owner)
    : TFrmListaRegistro(owner, Registro(QStringLiteral("LoteNfs")), EditorRegistro(QStringLiteral("LoteNfs")))
{
    auto *pagina = new QWidget(pcDetalhe);
    auto *v = new QVBoxLayout(pagina);
    grdValores = new TZNStg(pagina);
    grdValores->setObjectName(QStringLiteral("grdValores"));
    grdValores->setColumnCount(4);
    grdValores->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Lote"),
                                           QStringLiteral("Qtde de contratos"), QStringLiteral("Vlr.Total")});
    grdValores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdValores->verticalHeader()->setVisible(false);
    v->addWidget(grdValores);
    pcDetalhe->addTab(pagina, QStringLiteral("Valores"));
    btDetalhe->setVisible(true);
    connect(btDetalhe, &QToolButton::clicked, this, &TFrmLoteNfs::atualizaValores);
    // The connection is to the selection model the list has now; giving dbResultado another model
    // would replace it and these updates would stop.
    connect(dbResultado->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (pcDetalhe->isVisible()) atualizaValores();
    });
}

void TFrmLoteNfs::atualizaValores()
{
    // With no current row the batch is 0, the query is skipped and the grid is emptied.
    const qint64 lote = dbResultado->currentIndex().isValid()
                            ? valor(dbResultado->currentIndex().row(), QStringLiteral("LNF_CODIGO")).toLongLong()
                            : 0;
    const QList<ValorLoteNfs> valores = lote > 0 ? ValoresLoteNfs(Dm(), lote) : QList<ValorLoteNfs>{};
    grdValores->setRowCount(int(valores.size()));
    for (int i = 0; i < valores.size(); ++i) {
        grdValores->setItem(i, 0, new QTableWidgetItem(valores[i].empresa));
        grdValores->setItem(i, 1, new QTableWidgetItem(valores[i].lote));
        grdValores->setItem(i, 2, new QTableWidgetItem(QString::number(valores[i].contratos)));
        grdValores->setItem(i, 3, new QTableWidgetItem(valores[i].total.toBr()));
    }
}

}  // namespace velkor
